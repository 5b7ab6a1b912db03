#pragma once

#include "core/game/Game.h"
#include "core/runtime/RandomGenerator.h"
#include "core/scores/HiScores.h"
#include "ui/desk/DiceBoard.h"
#include "ui/desk/ScoreSheet.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QPushButton;
class TRankBrd;
class TVerDlg;
class TScoringHelp;
class TGameHelp;

// The other windows the desk's menu opens. They are created after the desk
// and live as long as it does.
struct DeskWindows
{
    TRankBrd* RankBrd{};
    TVerDlg* VerDlg{};
    TScoringHelp* ScoringHelp{};
    TGameHelp* GameHelp{};
};

// The desk: the main window on which the whole game is played. The game
// itself, and the best-ten table between the file and the rank board, live
// in the core; every handler forwards to them, and the desk shows what they
// report as changed.
class TGameDesk : public QMainWindow, private game::GameObserver
{
    Q_OBJECT

public:
    using RandomSource = game::Game::RandomSource;
    using SleepFunction = std::function<void(int milliseconds)>;
    using ShootCheck = std::function<bool()>;

    explicit TGameDesk(QWidget* parent = nullptr);
    ~TGameDesk() override;

    void attachWindows(const DeskWindows& windows) { m_windows = windows; }
    // An opt-in question asked before "Shoot" acts, the dice at rest: when
    // it answers false, the press is taken back and nothing happens to the
    // game. Without one, "Shoot" acts at once.
    void setShootCheck(ShootCheck check) { m_shootCheck = std::move(check); }
    // An opt-in command of the Game menu, above Quit.
    void addGameCommand(QAction* command);

    // The game played on the desk, for those who follow it.
    const game::Game& game() const { return m_game; }
    // The die-face sheet the board copies its faces from, for windows that
    // show dice as the board does.
    const QImage& dieFaceSheet() const { return m_board.faceSheet(); }

    // Test seams: a scripted random source, a sleep that does not wait, and
    // the high-score files in a place of the test's own. The program itself
    // always uses the clock-seeded generator, a real sleep and the files
    // beside it or in the user's data directory.
    void setRandomSource(RandomSource source) { m_game.setRandomSource(std::move(source)); }
    void setSleep(SleepFunction sleep) { m_sleep = std::move(sleep); }
    void setHiScoreLocator(scores::HiScores::FileLocator locator) { m_hiScores.setFileLocator(std::move(locator)); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Why the rank board opens: to show the best ten, or to rank the game
    // just ended and take the player's name.
    enum class RankBoardFor { Viewing, GameOver };

    const game::GameState& state() const { return m_game.state(); }

    // Event handlers.
    void FormCreate();
    void NumberLineClick(QObject* sender);
    void NumberScoreClick(QObject* sender);
    void VelmoLineClick(QObject* sender);
    void VelmoScoreClick(QObject* sender);
    void RollBtnClick();
    void HighScoreH1Click();
    void NewGameN2Click();
    void QuitQ2Click();
    void VersionV1Click();
    void ScoringHelpS1Click();
    void HelpH1Click();
    void DiceBrdMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void DiceBrdMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The game's operations; their steps are the game's own.
    void ClearSheet() { m_game.ClearSheet(); }
    void ChooseBox(int section, int box) { m_game.ChooseBox(section, box); }
    void DrawDie(int slot, int face) { m_board.drawDie(slot, face); }
    void Shoot() { m_game.Shoot(); }
    void ShowRankBoard(RankBoardFor reason);

    // What the game reports.
    void boxChanged(int section, int box) override;
    void totalsChanged() override;
    void phaseChanged() override;
    void dieDrawn(int slot, int face) override;
    void markChanged(int slot) override;
    void rollWait() override;
    void sheetCleared() override;
    void rollFinished(const rules::Dice& faces) override;
    void boxFixed(int section, int box, int score) override;
    void gameOver() override;

    void createMenu();
    void runMenuCommand(void (TGameDesk::*handler)(), bool opensModal);
    void connectSheet();
    bool playKey(const QKeyEvent& event);
    void chooseNeighbourBox(int step);
    void quitWhenIdle();

    // What the player does, as the game's operations with what a screen
    // reader says of it. While none listens they are the game's operations
    // alone: nothing is said, so no text is made.
    void toggleDie(int slot);
    void chooseBox(int section, int box);
    // Says what the "Shoot" just made did: the dice thrown, the box fixed,
    // the turn begun, or why nothing happened.
    void sayWhatShootDid(int phaseBefore);
    void say(const QString& text);

    QWidget* const m_client;
    desk::DiceBoard m_board;
    desk::ScoreSheet m_sheet;
    QPushButton* RollBtn{};

    runtime::RandomGenerator m_generator;
    game::Game m_game;
    scores::HiScores m_hiScores;
    DeskWindows m_windows;
    SleepFunction m_sleep;
    ShootCheck m_shootCheck;
    bool m_centred{};
    // Quit was asked for while the dice rolled: the roll's "Shoot" finishes first.
    bool m_quitAfterRoll{};

    // What the game told during the "Shoot" in progress.
    struct ShootHeard
    {
        bool cleared{};
        bool rolled{};
        std::optional<game::BoxRef> fixed;
        bool said{};  // the end of the game has said the box fixed
    };
    ShootHeard m_heard;
};
