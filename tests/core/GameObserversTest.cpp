#include "core/game/Game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes every report it hears into a log shared with other observers.
class LoggingObserver : public game::GameObserver
{
public:
    LoggingObserver(std::string name, std::vector<std::string>& log)
        : m_name{std::move(name)}
        , m_log{log}
    {}

    void boxChanged(int section, int box) override { hear("box " + std::to_string(section) + "/" + std::to_string(box)); }
    void totalsChanged() override { hear("totals"); }
    void phaseChanged() override { hear("phase"); }
    void dieDrawn(int slot, int face) override { hear("die " + std::to_string(slot) + "=" + std::to_string(face)); }
    void markChanged(int slot) override { hear("mark " + std::to_string(slot)); }
    void rollWait() override { hear("wait"); }
    void sheetCleared() override { hear("cleared"); }
    void rollStarted(const rules::SlotSet&) override { hear("thrown"); }
    void rollFinished(const rules::Dice&) override { hear("settled"); }
    void boxFixed(int section, int box, int) override { hear("fixed " + std::to_string(section) + "/" + std::to_string(box)); }
    void gameOver() override { hear("over"); }

private:
    void hear(const std::string& report) { m_log.push_back(m_name + ": " + report); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// Every report reaches each observer, the game's first observer before the
// ones added later; a removed observer hears nothing more.
TEST(GameObservers, EachHearsEveryReportInTheOrderAdded)
{
    std::vector<std::string> log;
    LoggingObserver window("window", log);
    LoggingObserver coach("coach", log);
    game::Game game([](int) { return 3; }, window);
    game.addObserver(coach);

    game.Shoot();  // a new game: the sheet cleared, the first turn begun
    game.Shoot();  // the first roll, through its waits
    ASSERT_GT(log.size(), 2 * (15 + 5 + game::Game::RollFrames * game::Game::WaitsPerFrame));
    ASSERT_EQ(log.size() % 2, 0u);
    for (std::size_t i = 0; i < log.size(); i += 2) {
        ASSERT_EQ(log[i].rfind("window: ", 0), 0u) << log[i];
        EXPECT_EQ(log[i + 1], "coach: " + log[i].substr(8)) << "report " << i / 2;
    }

    game.removeObserver(coach);
    log.clear();
    game.NewGame();
    ASSERT_FALSE(log.empty());
    for (const std::string& report : log)
        EXPECT_EQ(report.rfind("window: ", 0), 0u) << report;
}

// An observer whose report of the game's end throws, as a window does when
// the high-score file cannot be read.
class FailingEnd : public game::GameObserver
{
public:
    void gameOver() override { throw std::runtime_error("cannot read the table"); }
};

// The error reaches the caller, and the game is over all the same: no die
// takes a mark on the finished sheet, and the next "Shoot" starts a game.
TEST(GameObservers, GameEndsEvenWhenItsEndReportThrows)
{
    FailingEnd window;
    game::Game game([](int) { return 3; }, window);
    game.Shoot();
    for (int section : {game::NumberSection, game::VelmoSection}) {
        for (int box = 1; box <= game::boxCount(section); ++box) {
            game.Shoot();
            game.ChooseBox(section, box);
            if (section == game::VelmoSection && box == game::boxCount(section)) {
                EXPECT_THROW(game.Shoot(), std::runtime_error);
            } else {
                game.Shoot();
            }
        }
    }
    EXPECT_EQ(game.state().Phase, game::PhaseReady);
    game.ToggleMark(1);
    EXPECT_EQ(game.state().DieMarked[1], 0);
    game.Shoot();
    EXPECT_EQ(game.state().Phase, game::PhaseRoll1);
    EXPECT_EQ(game.state().NumberBoxes[1].State, game::BoxOpen);
}

} // namespace
