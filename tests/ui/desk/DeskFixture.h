#pragma once

#include "ui/desk/Desk.h"
#include "ui/platform/ImageControl.h"
#include "ui/platform/TagLabel.h"
#include "ui/scores/HScore.h"
#include "ui/scores/RankBoardControls.h"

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
        desk->hiScores().setFileLocator([this](const QString& appDir) {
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

    void pressShoot() { QTest::mouseClick(desk->rollButton(), Qt::LeftButton); }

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

    void clickLabel(int section, int box) { QTest::mouseClick(desk->boxLabel(section, box), Qt::LeftButton); }
    void clickCell(int section, int box) { QTest::mouseClick(desk->boxCell(section, box), Qt::LeftButton); }

    void clickDie(int slot, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint centre(desk::layout::faceLeft(slot) + 32, desk::layout::FaceTop + 32);
        QTest::mouseClick(desk->diceBoard(), button, {}, centre);
    }

    // Starts a game and makes its first roll land on faces.
    void startTurnWith(std::vector<int> faces)
    {
        if (desk->state().Phase == game::PhaseReady)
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

    QString cellText(int section, int box) const { return desk->boxCell(section, box)->text(); }
    QString totalText(desk::layout::TotalCell cell) const { return desk->totalCell(cell)->text(); }
    QString info() const { return desk->infoLabel()->text(); }

    QRgb boardPixel(int x, int y) const { return desk->diceBoard()->picture().pixel(x, y); }

    std::vector<int> markedSlots() const
    {
        std::vector<int> marked;
        for (int slot = 1; slot <= rules::DiceCount; ++slot)
            if (desk->state().DieMarked[slot])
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
                for (const platform::TagLabel* control : {desk->boxLabel(section, box), desk->boxCell(section, box)})
                    shot.colors << control->backgroundColor() << control->textColor();
                shot.texts << cellText(section, box);
                const auto& scored = section == game::NumberSection ? desk->state().NumberBoxes[box]
                                                                    : desk->state().VelmoBoxes[box];
                shot.states.push_back(scored.State);
                shot.states.push_back(scored.Score);
            }
        }
        for (int cell = 0; cell < desk::layout::TotalCellCount; ++cell)
            shot.texts << totalText(static_cast<desk::layout::TotalCell>(cell));
        shot.texts << info();
        shot.states.push_back(desk->state().Phase);
        shot.chosenSection = desk->state().ChosenSection;
        shot.chosenBox = desk->state().ChosenBox;
        shot.grandTotal = desk->state().GrandTotal;
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            shot.marks.push_back(desk->state().DieMarked[slot]);
            shot.marks.push_back(desk->state().DieFace[slot]);
        }
        shot.board = desk->diceBoard()->picture();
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
