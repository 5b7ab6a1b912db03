#pragma once

#include "ui/desk/DeskLayout.h"
#include "core/game/GameState.h"
#include "ui/platform/ImageControl.h"
#include "core/runtime/RandomGenerator.h"
#include "ui/platform/TagLabel.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>

class QLabel;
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

// The desk: the main window on which the whole game is played. It owns the
// one game state; every player action is one handler, and the game
// operations are methods that read like the rules.
class TGameDesk : public QMainWindow
{
    Q_OBJECT

public:
    using RandomSource = std::function<int(int range)>;
    using SleepFunction = std::function<void(int milliseconds)>;

    explicit TGameDesk(QWidget* parent = nullptr);
    ~TGameDesk() override;

    void attachWindows(const DeskWindows& windows) { m_windows = windows; }

    // Test seams: a scripted random source and a sleep that does not wait.
    // The program itself always uses the clock-seeded generator and a real sleep.
    void setRandomSource(RandomSource source) { m_random = std::move(source); }
    void setSleep(SleepFunction sleep) { m_sleep = std::move(sleep); }

    const game::GameState& state() const { return m_game; }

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
    void DiceBrdMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DiceBrdMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void DiceBrdMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The score sheet.
    void ClearSheet();
    void ReleaseBox(int section, int box);
    void FixBox(int section, int box);
    void EvaluateDice();
    void ShowTotals();
    void ChooseBox(int section, int box);

    // The dice board.
    void DrawDie(int slot, int face);
    void SetMark(int slot, int on);
    int RollMarkedDice();

    // The turn controller.
    void Shoot();
    void NextTurn();

    // The end of a game and the rank board.
    void ShowRankBoard(int recordNew);
    void EndGame();

    // Controls, for the rank board's code and for tests.
    platform::TagLabel* boxLabel(int section, int box) const;
    platform::TagLabel* boxCell(int section, int box) const;
    platform::TagLabel* totalCell(game::layout::TotalCell cell) const { return m_totalCells[cell]; }
    QLabel* infoLabel() const { return Info; }
    QPushButton* rollButton() const { return RollBtn; }
    platform::ImageControl* diceBoard() const { return DiceBrd; }
    const QImage& dieFaceSheet() const { return DicePic; }

    // The slot (1..5) whose face square holds the point, or 0 for none.
    static int slotAt(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls(QWidget* client);
    void createBoxRows(QWidget* client);
    void createTotalRows(QWidget* client);
    void createPlainLabels(QWidget* client);
    void createMenu();
    void setPhase(int phase);
    void setBoxFontColor(int section, int box, QColor color);
    void setBoxBackground(int section, int box, QColor color);
    game::ScoreBox& scoreBox(int section, int box);
    bool anyBoxOpen() const;
    void describeDice();
    void drawRing(int slot, QColor color);
    void eraseRings();

    game::GameState m_game;
    DeskWindows m_windows;
    platform::RandomGenerator m_generator;
    RandomSource m_random;
    SleepFunction m_sleep;
    bool m_centred{};

    // Controls; the window owns them, these only point at them.
    platform::ImageControl* DiceBrd{};
    QImage DicePic;
    rules::OneBased<platform::TagLabel*, rules::NumberBoxCount> NumberLabels;
    rules::OneBased<platform::TagLabel*, rules::NumberBoxCount> NumberCells;
    rules::OneBased<platform::TagLabel*, rules::VelmoBoxCount> VelmoLabels;
    rules::OneBased<platform::TagLabel*, rules::VelmoBoxCount> VelmoCells;
    std::array<platform::TagLabel*, game::layout::TotalCellCount> m_totalCells{};
    QLabel* Info{};
    QPushButton* RollBtn{};
};
