#pragma once

#include "DeskControls.h"

#include "ui/desk/Desk.h"
#include "ui/scores/HScore.h"
#include "ui/scores/RankBoardControls.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// One turn of a scripted game: the dice of its first roll, and the box to fix.
struct GameTurn
{
    std::vector<int> dice;
    int section;
    int box;
};

// A shown desk whose dice obey the test: rollTo() names the faces the marked
// dice will settle on, and the animation's sleep only records its waits. Its
// rank board keeps the high-score file in a temporary directory; at the end
// of a game it closes by itself, after naming a placing game "Tester", unless
// a test takes the board over (closeRankBoardByItself = false).
// Its helpers are public so that tables of cases can drive them.
class DeskTest : public ::testing::Test
{
public:
    DeskTest() { QObject::connect(&rankBoardCloser, &QTimer::timeout, [this] { closeRankBoard(); }); }

    void SetUp() override
    {
        ASSERT_TRUE(scoresDir.isValid());
        rankBoardCloser.start(5);
        startDesk();
    }

    // A fresh desk and rank board, as when the program starts.
    void startDesk()
    {
        desk = std::make_unique<TGameDesk>();
        rankBoard = new TRankBrd(desk.get());
        desk->attachWindows({rankBoard, nullptr, nullptr, nullptr});
        desk->setHiScoreLocator([this](const QString& appDir) {
            askedAppDir = appDir;
            return scoresLocation;
        });
        desk->setRandomSource([this](int range) { return nextDraw(range); });
        desk->setSleep([this](int milliseconds) {
            sleeps.push_back(milliseconds);
            if (duringRoll)
                duringRoll();
        });
        desk->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desk.get()));
    }

    void TearDown() override
    {
        rankBoardCloser.stop();
        desk.reset();
    }

    QString scoresFilePath() const { return scoresDir.filePath(QStringLiteral("HISCORE.DAT")); }
    QString dataDirectoryFilePath() const { return scoresDir.filePath(QStringLiteral("data/HISCORE.DAT")); }

    void closeRankBoard()
    {
        auto* board = qobject_cast<TRankBrd*>(QApplication::activeModalWidget());
        if (!closeRankBoardByItself || !board)
            return;
        QLineEdit& edit = rank_board::nameEdit(*board);
        if (!edit.isHidden())
            QTest::keyClicks(&edit, QStringLiteral("Tester"));
        QTest::mouseClick(&rank_board::okButton(*board), Qt::LeftButton);
    }

    // Every frame of the next roll gives the marked dice these faces, in slot order.
    void rollTo(std::vector<int> faces)
    {
        plannedFaces = std::move(faces);
        drawIndex = 0;
    }

    int nextDraw(int range)
    {
        EXPECT_EQ(range, 6);
        if (plannedFaces.empty())
            return 0;
        return plannedFaces[drawIndex++ % plannedFaces.size()] - 1;
    }

    const game::GameState& state() const { return desk->game().state(); }

    platform::TagLabel* boxLabel(int section, int box) const { return desk_controls::boxLabel(*desk, section, box); }
    platform::TagLabel* boxCell(int section, int box) const { return desk_controls::boxCell(*desk, section, box); }
    platform::TagLabel* totalCell(desk::layout::TotalCell cell) const { return desk_controls::totalCell(*desk, cell); }
    QLabel* infoLabel() const { return desk_controls::info(*desk); }
    QPushButton* rollButton() const { return desk_controls::rollButton(*desk); }
    platform::ImageControl* diceBoard() const { return desk_controls::diceBoard(*desk); }

    // Chooses the menu item of that name, as a click on it does.
    void choose(const char* item) const
    {
        auto* action = desk->findChild<QAction*>(QString::fromLatin1(item));
        if (!action)
            throw std::runtime_error(std::string("the desk has no menu item ") + item);
        action->trigger();
    }
    void chooseNewGame() const { choose("NewGameN2"); }

    void pressShoot() { QTest::mouseClick(rollButton(), Qt::LeftButton); }

    // Makes the desk the active window, so that keys reach its focus.
    void activate()
    {
        desk->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk.get()));
    }

    // A key as a player presses it: to the widget that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    void clickLabel(int section, int box) { QTest::mouseClick(boxLabel(section, box), Qt::LeftButton); }
    void clickCell(int section, int box) { QTest::mouseClick(boxCell(section, box), Qt::LeftButton); }

    void clickDie(int slot, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint centre(desk::layout::faceLeft(slot) + 32, desk::layout::FaceTop + 32);
        QTest::mouseClick(diceBoard(), button, {}, centre);
    }

    // Starts a game and makes its first roll land on faces.
    void startTurnWith(std::vector<int> faces)
    {
        if (state().Phase == game::PhaseReady)
            pressShoot();
        rollTo(std::move(faces));
        pressShoot();
    }

    // Rolls a turn's dice and chooses its box; "Shoot" then fixes it.
    void rollAndChoose(const GameTurn& turn)
    {
        rollTo(turn.dice);
        pressShoot();
        ASSERT_EQ(info(), "2st Roll");
        clickLabel(turn.section, turn.box);
    }

    // Plays a whole game through clicks; its last "Shoot" ends it.
    void playGame(const std::vector<GameTurn>& turns)
    {
        pressShoot();
        for (const GameTurn& turn : turns) {
            rollAndChoose(turn);
            pressShoot();
        }
    }

    QString cellText(int section, int box) const { return boxCell(section, box)->text(); }
    QString totalText(desk::layout::TotalCell cell) const { return totalCell(cell)->text(); }
    QString info() const { return infoLabel()->text(); }

    // The slots whose ring the board shows.
    std::vector<int> ringedSlots() const
    {
        const QImage& board = diceBoard()->picture();
        std::vector<int> ringed;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (QColor(board.pixel(desk::layout::faceLeft(slot) - 3, 40)) == palette::MarkColor)
                ringed.push_back(slot);
        return ringed;
    }

    std::vector<int> markedSlots() const
    {
        std::vector<int> marked;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (state().DieMarked[slot])
                marked.push_back(slot);
        return marked;
    }

    // Everything the sheet shows and holds, to prove that an action changed nothing.
    struct SheetSnapshot
    {
        QStringList texts;
        QList<QColor> colors;
        std::vector<int> states;
        int chosenSection{};
        int chosenBox{};
        int grandTotal{};
        std::vector<int> marks;
        QImage board;

        bool operator==(const SheetSnapshot&) const = default;
    };

    SheetSnapshot snapshot() const
    {
        SheetSnapshot shot;
        for (int section : {game::NumberSection, game::VelmoSection}) {
            for (int box = 1; box <= game::boxCount(section); ++box) {
                for (const platform::TagLabel* control : {boxLabel(section, box), boxCell(section, box)})
                    shot.colors << control->backgroundColor() << control->textColor();
                shot.texts << cellText(section, box);
                const auto& scored = section == game::NumberSection ? state().NumberBoxes[box]
                                                                    : state().VelmoBoxes[box];
                shot.states.push_back(scored.State);
                shot.states.push_back(scored.Score);
            }
        }
        for (int cell = 0; cell < desk::layout::TotalCellCount; ++cell)
            shot.texts << totalText(static_cast<desk::layout::TotalCell>(cell));
        shot.texts << info();
        shot.states.push_back(state().Phase);
        shot.chosenSection = state().ChosenSection;
        shot.chosenBox = state().ChosenBox;
        shot.grandTotal = state().GrandTotal;
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            shot.marks.push_back(state().DieMarked[slot]);
            shot.marks.push_back(state().DieFace[slot]);
        }
        shot.board = diceBoard()->picture();
        return shot;
    }

    QTemporaryDir scoresDir;
    // Where the desk's store keeps the table: beside the program, with the
    // user's data directory beside it too.
    scores::HiScoreLocation scoresLocation{scores::HiScoreFile(scoresFilePath()), std::nullopt,
                                           scores::HiScoreFile(dataDirectoryFilePath())};
    QString askedAppDir;
    QTimer rankBoardCloser;
    bool closeRankBoardByItself{true};
    std::unique_ptr<TGameDesk> desk;
    TRankBrd* rankBoard{};
    std::vector<int> plannedFaces;
    std::size_t drawIndex{};
    std::vector<int> sleeps;
    std::function<void()> duringRoll;
};
