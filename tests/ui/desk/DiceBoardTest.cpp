#include "DeskFixture.h"

#include "art/DieFaceSheet.h"

using namespace game;
using namespace desk;
using namespace palette;

namespace {

// The ring of a slot on a picture of the board: four one-pixel frames, 2 to
// 5 pixels outside the face square, and the gap between ring and face
// never drawn.
void expectRing(const QImage& board, int slot, QColor color)
{
    const int x = layout::faceLeft(slot);
    for (int column = x - 5; column <= x - 2; ++column) {
        EXPECT_EQ(QColor(board.pixel(column, 40)), color) << "left band, column " << column;
        EXPECT_EQ(QColor(board.pixel(column + 70, 40)), color) << "right band";
    }
    for (int row = 11; row <= 14; ++row) {
        EXPECT_EQ(QColor(board.pixel(x + 30, row)), color) << "top band, row " << row;
        EXPECT_EQ(QColor(board.pixel(x + 30, row + 70)), color) << "bottom band";
    }
    EXPECT_EQ(QColor(board.pixel(x - 1, 40)), BoardColor);
    EXPECT_EQ(QColor(board.pixel(x + 64, 40)), BoardColor);
    EXPECT_EQ(QColor(board.pixel(x + 30, 15)), BoardColor);
    EXPECT_EQ(QColor(board.pixel(x + 30, 80)), BoardColor);
}

QImage faceSquareOf(const QImage& board, int slot)
{
    return board.copy(layout::faceLeft(slot), layout::FaceTop, 64, 64);
}

QImage sheetSquare(const QImage& sheet, int face)
{
    return sheet.copy(QRect(art::faceOrigin(face), QSize(64, 64))).convertToFormat(QImage::Format_RGB32);
}

struct HitCase
{
    int x, y, slot;
};

// Only the five face squares are dice; rings and gaps are not.
TEST(DiceBoardHitTest, FindsTheSlotUnderAPoint)
{
    const HitCase cases[] = {{16, 16, 1},  {79, 79, 1}, {15, 40, 0}, {80, 40, 0}, {95, 40, 0},  {400, 40, 0},
                             {40, 15, 0},  {40, 80, 0}, {96, 16, 2}, {176, 50, 3}, {319, 79, 4}, {399, 79, 5},
                             {336, 16, 5}, {12, 40, 0}, {-1, -1, 0}};
    for (const HitCase& c : cases)
        EXPECT_EQ(desk::DiceBoard::slotAt(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

// The board on its own, on an empty client area.
class DiceBoardAlone : public ::testing::Test
{
public:
    DiceBoardAlone() { board.createSurface(); }

    const QImage& picture() const { return board.control()->picture(); }

    QWidget client;
    desk::DiceBoard board{&client};
};

// Every face is a pixel-exact copy of the sheet's square, whatever the slot
// showed before.
TEST_F(DiceBoardAlone, DrawsFacesAsExactCopiesOfTheSheet)
{
    for (int face = 1; face <= 6; ++face) {
        const int slot = (face - 1) % 5 + 1;
        board.drawDie(slot, face);
        EXPECT_EQ(faceSquareOf(picture(), slot), sheetSquare(board.faceSheet(), face)) << face;
    }
    EXPECT_EQ(QColor(picture().pixel(16, 16)), QColor(95, 159, 47)) << "cut corner";
}

// Blanking a marked slot fills the face square and leaves the ring.
TEST_F(DiceBoardAlone, BlankingASlotKeepsItsRing)
{
    board.drawDie(2, 4);
    board.drawRing(2, true);
    board.drawDie(2, 0);
    QImage blank(64, 64, QImage::Format_RGB32);
    blank.fill(BoardColor);
    EXPECT_EQ(faceSquareOf(picture(), 2), blank);
    expectRing(picture(), 2, MarkColor);
}

class DiceBoard : public DeskTest
{
public:
    // Starts a game and reaches "2st Roll" with known dice.
    void reachSecondRoll(std::vector<int> faces = {2, 3, 4, 5, 6}) { startTurnWith(std::move(faces)); }

    void expectRing(int slot, QColor color) const { ::expectRing(diceBoard()->picture(), slot, color); }
    QImage faceSquare(int slot) const { return faceSquareOf(diceBoard()->picture(), slot); }
    QImage sheetSquare(int face) const { return ::sheetSquare(desk->dieFaceSheet(), face); }

    // What the window system shows of a slot's face square.
    QImage screenSquare(int slot) const
    {
        const QPoint at = diceBoard()->mapTo(desk.get(), QPoint(layout::faceLeft(slot), layout::FaceTop));
        return desk->screen()
            ->grabWindow(desk->winId(), at.x(), at.y(), 64, 64)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

// One click marks a die and draws its ring; a second click erases it.
TEST_F(DiceBoard, LeftClicksMarkAndUnmarkADie)
{
    reachSecondRoll();
    clickDie(3);
    EXPECT_EQ(markedSlots(), std::vector{3});
    expectRing(3, MarkColor);
    clickDie(3);
    EXPECT_TRUE(markedSlots().empty());
    expectRing(3, BoardColor);
}

// The faces a roll leaves are pixel-exact copies of the sheet's squares.
TEST_F(DiceBoard, ShowsTheRolledFacesAsExactCopiesOfTheSheet)
{
    reachSecondRoll({1, 2, 3, 4, 5});
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(faceSquare(slot), sheetSquare(slot)) << slot;
}

// A roll throws only the marked dice, sixteen frames of sixteen 3 ms waits.
TEST_F(DiceBoard, RollThrowsOnlyTheMarkedDice)
{
    reachSecondRoll({2, 3, 4, 5, 6});
    for (int slot : {1, 3, 5})
        clickDie(slot);
    const QImage untouched2 = faceSquare(2);
    const QImage untouched4 = faceSquare(4);
    sleeps.clear();
    rollTo({6, 1, 2});

    pressShoot();

    EXPECT_EQ(info(), "3rd Roll");
    EXPECT_EQ(sleeps, std::vector<int>(256, 3));
    EXPECT_EQ(drawIndex, 16u * 3u) << "one draw per marked die per frame";
    EXPECT_EQ(state().DieFace.items, (std::array<int, 5>{6, 3, 1, 5, 2}));
    EXPECT_TRUE(markedSlots().empty());
    for (int slot : {1, 3, 5})
        expectRing(slot, BoardColor);
    EXPECT_EQ(faceSquare(2), untouched2);
    EXPECT_EQ(faceSquare(4), untouched4);
    EXPECT_EQ(faceSquare(1), sheetSquare(6));
}

// With no die marked the roll still waits its full time and changes nothing.
TEST_F(DiceBoard, RollWithoutMarkedDiceOnlyWaits)
{
    reachSecondRoll();
    const SheetSnapshot before = snapshot();
    sleeps.clear();
    rollTo({2});
    pressShoot();
    EXPECT_EQ(sleeps, std::vector<int>(256, 3));
    EXPECT_EQ(drawIndex, 0u);
    EXPECT_EQ(snapshot(), before);
}

// Each die reaches the screen as soon as it is drawn: at the roll's first
// wait, with nothing else left to paint, the window shows every new face.
TEST_F(DiceBoard, ARollShowsEachFaceOnTheScreenAsSoonAsItIsDrawn)
{
    pressShoot();
    QApplication::processEvents();
    for (int slot = 1; slot <= 5; ++slot)
        ASSERT_NE(screenSquare(slot), sheetSquare(slot)) << "slot " << slot << " already shows the face";
    rollTo({1, 2, 3, 4, 5});
    std::vector<QImage> shown;
    duringRoll = [&] {
        for (int slot = static_cast<int>(shown.size()) + 1; slot <= 5; ++slot)
            shown.push_back(screenSquare(slot));
    };
    pressShoot();
    ASSERT_EQ(shown.size(), 5u);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(shown[slot - 1], sheetSquare(slot)) << slot;
}

// A die click while a box is chosen releases the box and marks the die; the
// totals keep counting the released box until the next choice.
TEST_F(DiceBoard, ClickOnADieReleasesTheChosenBox)
{
    reachSecondRoll({6, 6, 6, 2, 3});
    clickLabel(NumberSection, 6);
    ASSERT_EQ(totalText(layout::NTotal), "18 ");
    clickDie(4);
    EXPECT_EQ(markedSlots(), std::vector{4});
    EXPECT_EQ(state().NumberBoxes[6].State, BoxOpen);
    EXPECT_EQ(state().ChosenSection, 0);
    EXPECT_EQ(boxLabel(NumberSection, 6)->backgroundColor(), EvenRowColor);
    EXPECT_EQ(totalText(layout::NTotal), "18 ");
    EXPECT_EQ(state().GrandTotal, 18);
}

// The hand cursor shows over the dice in every phase, also during a roll.
TEST_F(DiceBoard, ShowsAHandCursorOverTheDiceOnly)
{
    const struct { QPoint at; Qt::CursorShape cursor; } cases[] = {
        {{40, 40}, Qt::PointingHandCursor}, {{88, 40}, Qt::ArrowCursor}, {{370, 79}, Qt::PointingHandCursor},
        {{410, 50}, Qt::ArrowCursor}};
    duringRoll = [&] {
        for (const auto& c : cases) {
            QTest::mouseMove(diceBoard(), c.at);
            EXPECT_EQ(diceBoard()->cursor().shape(), c.cursor) << c.at.x() << ", " << c.at.y();
        }
    };
    pressShoot();
    pressShoot();
    EXPECT_FALSE(sleeps.empty());
}

} // namespace
