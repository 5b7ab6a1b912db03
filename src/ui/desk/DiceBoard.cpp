/*
 * Draws the five dice and their marking rings into the picture of one image control, and turns a
 * point on that picture back into a slot. createSurface supplies the picture that drawDie and
 * drawRing paint on, so it has to run before them. Faces come from a sheet kept after its first
 * use, and slot positions come from the layout functions, which keeps drawing, hit testing and the
 * spoken parts in agreement.
 */
#include "ui/desk/DiceBoard.h"

#include "art/DieFaceSheet.h"
#include "ui/Palette.h"
#include "ui/desk/DeskLayout.h"
#include "ui/desk/Spoken.h"
#include "ui/platform/ImageControl.h"

#include <QStringList>

#include <vector>

namespace desk {

DiceBoard::DiceBoard(QWidget* client)
    : DiceBrd{new platform::ImageControl(client)}
{
    DiceBrd->setObjectName(QStringLiteral("DiceBrd"));
    DiceBrd->setGeometry(layout::DiceBoardRect);
    DiceBrd->setAccessibleName(QStringLiteral("Dice"));
    // Tab reaches each die in turn; a click leaves the focus on "Shoot".
    DiceBrd->setFocusPolicy(Qt::TabFocus);
}

const QImage& DiceBoard::faceSheet() const
{
    if (DicePic.isNull())
        DicePic = art::drawDieFaceSheet();
    return DicePic;
}

void DiceBoard::createSurface()
{
    DiceBrd->createPicture();
    DiceBrd->canvas().setBrushColor(palette::BoardColor);
    DiceBrd->canvas().FillRect(platform::boundsRect(0, 0, layout::DiceBoardRect.width(), layout::DiceBoardRect.height()));
}

// Left and top edges count as inside, right and bottom edges do not. Slot 2 starts at 16 + 80 =
// 96, so the point (96, 16) gives 2, while (95, 16) lies in the gap and gives 0.
int DiceBoard::slotAt(int x, int y)
{
    if (y < layout::FaceTop || y >= layout::FaceTop + layout::FaceSize)
        return 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (x >= layout::faceLeft(slot) && x < layout::faceLeft(slot) + layout::FaceSize)
            return slot;
    return 0;
}

void DiceBoard::drawDie(int slot, int face)
{
    if (!game::isSlot(slot))
        return;
    const QRect square = layout::faceSquare(slot);
    platform::Canvas& canvas = DiceBrd->canvas();
    if (face == 0) {
        canvas.setBrushColor(palette::BoardColor);
        canvas.FillRect(square);
        return;
    }
    canvas.copyRect(square.topLeft(), faceSheet(), QRect(art::faceOrigin(face), QSize(art::FaceSize, art::FaceSize)));
}

// The ring is four nested one-pixel frames, 2 to 5 pixels outside the face square.
void DiceBoard::drawRing(int slot, bool marked)
{
    const int x = layout::faceLeft(slot);
    const int y = layout::FaceTop;
    platform::Canvas& canvas = DiceBrd->canvas();
    // Unmarking paints the same four frames in the board's colour, which erases the ring without
    // touching the face. For slot 1 the outermost frame starts at (11, 11).
    canvas.setBrushColor(marked ? palette::MarkColor : palette::BoardColor);
    for (int k = 2; k <= 5; ++k)
        canvas.FrameRect(platform::boundsRect(x - k, y - k, x + layout::FaceSize + k, y + layout::FaceSize + k));
}

void DiceBoard::repaintSlotNow(int slot)
{
    DiceBrd->repaint(layout::faceSquare(slot));
}

void DiceBoard::describe(const game::Game& game)
{
    QStringList dice;
    std::vector<platform::ImageControl::AccessiblePart> parts;
    // Parts are added in slot order, so the part at index 0 is slot 1.
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        const int face = game.shownFaces()[slot];
        const bool marked = game.state().DieMarked[slot] != 0;
        dice << spoken::face(face) + (marked ? QStringLiteral(" (marked)") : QString());
        parts.push_back({spoken::die(face, u", "), layout::faceSquare(slot), marked});
    }
    DiceBrd->setAccessibleDescription(dice.join(QStringLiteral(", ")));
    DiceBrd->setAccessibleParts(std::move(parts));
}

} // namespace desk
