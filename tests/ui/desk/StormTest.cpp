#include "DeskFixture.h"

#include "core/sim/Invariants.h"
#include "core/sim/Random.h"
#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"

#include <QAction>

#include <random>

using namespace game;
using namespace desk;

namespace {

// What the desk shows, read off its widgets: the cells' texts and colours,
// the totals, the faces and rings on the dice board, and the information
// line. A face that is no face of the sheet reads as -1.
sim::GameView deskView(const TGameDesk& desk)
{
    sim::GameView view;
    for (int section : {NumberSection, VelmoSection}) {
        for (int box = 1; box <= boxCount(section); ++box) {
            const platform::TagLabel* label = desk_controls::boxLabel(desk, section, box);
            const platform::TagLabel* cell = desk_controls::boxCell(desk, section, box);
            game::ScoreBox& shown = view.boxes[game::sheetIndex({section, box})];
            shown.Score = cell->text().trimmed().toInt();
            shown.State = label->backgroundColor() == palette::ChosenRowColor ? BoxChosen
                        : label->textColor() == palette::FixedFontColor    ? BoxFixed
                                                                           : BoxOpen;
            if (cell->backgroundColor() != label->backgroundColor() || cell->textColor() != label->textColor())
                shown.State = static_cast<BoxState>(-1);
        }
    }
    auto total = [&](layout::TotalCell cell) { return desk_controls::totalCell(desk, cell)->text().trimmed().toInt(); };
    view.totals = {total(layout::NTotal),
                   {total(layout::BnScore1), total(layout::BnScore2), total(layout::BnScore3)},
                   total(layout::NSTotal),
                   total(layout::VSTotal),
                   total(layout::GTScore)};

    const QImage& board = desk_controls::diceBoard(desk)->picture();
    const QImage& sheet = desk.dieFaceSheet();
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        const QImage square = board.copy(layout::faceLeft(slot), layout::FaceTop, layout::FaceSize, layout::FaceSize);
        int face = -1;
        QImage blank(square.size(), square.format());
        blank.fill(palette::BoardColor);
        if (square == blank)
            face = 0;
        for (int candidate = 1; candidate <= rules::FaceKinds && face < 0; ++candidate)
            if (square == sheet.copy(QRect(art::faceOrigin(candidate), QSize(64, 64))).convertToFormat(square.format()))
                face = candidate;
        view.faces[slot - 1] = face;
        view.marked[slot - 1] = QColor(board.pixel(layout::faceLeft(slot) - 3, 40)) == palette::MarkColor;
    }
    const QString info = desk_controls::info(desk)->text();
    const QStringList phases = {QStringLiteral("Ready."), QStringLiteral("1st Roll"), QStringLiteral("2st Roll"),
                                QStringLiteral("3rd Roll"), QStringLiteral("Select")};
    view.phase = info == u"Ready" ? PhaseReady : static_cast<int>(phases.indexOf(info));
    view.rolling = desk.game().state().Rolling != 0;
    return view;
}

// A storm of random clicks and keys at the real desk, also while the dice
// roll, with New Game, the help windows and the high scores from the menu
// among them. After every action the desk shows what the game holds, and
// what it shows keeps the game's invariants.
class DeskStorm : public DeskTest, public ::testing::WithParamInterface<std::uint64_t>
{
public:
    void SetUp() override
    {
        DeskTest::SetUp();
        desk->attachWindows({rankBoard, nullptr, &scoringHelp, &gameHelp});
        desk->setRandomSource([this](int range) { return std::uniform_int_distribution<int>{0, range - 1}(dice); });
        duringRoll = [this] {
            if (depth < 2 && oneIn(600)) {
                ++depth;
                for (int count = uniform(1, 3); count > 0; --count)
                    stormOnce();
                --depth;
            }
        };
    }

    void TearDown() override
    {
        duringRoll = nullptr;
        DeskTest::TearDown();
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>{low, high}(choices); }
    bool oneIn(int chances) { return uniform(1, chances) == 1; }

    // One random action, then the checks.
    void stormOnce()
    {
        if (failed)
            return;
        const auto [kind, what] = randomAction();
        const sim::GameView shown = deskView(*desk);
        const std::optional<std::string> broken = checker.check(shown, kind);
        if (broken) {
            ADD_FAILURE() << "seed " << GetParam() << ", action " << actions << " (" << what << "): " << *broken;
            failed = true;
        } else if (!displayMatchesTheGame(shown)) {
            ADD_FAILURE() << "seed " << GetParam() << ", action " << actions << " (" << what
                          << "): the desk does not show what the game holds";
            failed = true;
        }
    }

    // Performs a random action; tells what kind of action the checker
    // should take it for, and what it was.
    std::pair<sim::PlayerAction, std::string> randomAction()
    {
        ++actions;
        using sim::ActionKind;
        switch (uniform(0, 15)) {
        case 0: case 1: case 2:
            pressShoot();
            return {{ActionKind::Shoot}, "Shoot"};
        case 3:
            QTest::keyClick(rollButton(), oneIn(2) ? Qt::Key_Space : Qt::Key_Return);
            return {{ActionKind::Shoot}, "space or Enter"};
        case 4: case 5: case 6: case 7: {
            const int section = uniform(1, 2);
            const int box = uniform(1, boxCount(section));
            if (oneIn(2))
                clickLabel(section, box);
            else
                clickCell(section, box);
            return {{ActionKind::ChooseBox, section, box}, "click box " + std::to_string(section) + "/" + std::to_string(box)};
        }
        case 8: case 9: case 10: {
            // Anywhere on the board: dice, rings and gaps alike.
            const QPoint at(uniform(0, 416), uniform(0, 96));
            QTest::mouseClick(diceBoard(), oneIn(8) ? Qt::RightButton : Qt::LeftButton, {}, at);
            return {{ActionKind::ToggleMark, 0, 0, desk::DiceBoard::slotAt(at.x(), at.y())},
                    "click the board at " + std::to_string(at.x()) + "," + std::to_string(at.y())};
        }
        case 11: {
            const int slot = uniform(1, 5);
            QTest::keyClick(rollButton(), static_cast<Qt::Key>(Qt::Key_0 + slot));
            return {{ActionKind::ToggleMark, 0, 0, slot}, "key " + std::to_string(slot)};
        }
        case 12:
            QTest::keyClick(rollButton(), oneIn(2) ? Qt::Key_Up : Qt::Key_Down);
            return {{ActionKind::ChooseBox}, "Up or Down"};
        case 13:
            if (!oneIn(12))
                return {{ActionKind::Shoot}, "nothing"};
            choose("NewGameN2");
            return {{ActionKind::NewGame}, "New Game"};
        case 14:
            choose(oneIn(2) ? "HelpH1" : "ScoringHelpS1");
            return {{ActionKind::Shoot}, "a help window"};
        default:
            choose("HighScoreH1");
            return {{ActionKind::Shoot}, "High Score"};
        }
    }

    // The desk shows the game's boxes, totals, marks and phase as they are,
    // and the faces the game has on view.
    bool displayMatchesTheGame(const sim::GameView& shown) const { return shown == sim::viewOf(desk->game()); }

    TGameHelp gameHelp;
    TScoringHelp scoringHelp;
    sim::Random dice{GetParam()};
    sim::Random choices{~GetParam()};
    sim::InvariantChecker checker;
    int depth{};
    int actions{};
    bool failed{};
};

TEST_P(DeskStorm, KeepsTheInvariantsOnScreen)
{
    while (actions < 400 && !failed)
        stormOnce();
    EXPECT_FALSE(failed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeskStorm, ::testing::Range<std::uint64_t>(1, 13));

} // namespace
