#include "ui/desk/DiceBoard.h"

#include "art/DieFaceSheet.h"
#include "ui/Palette.h"
#include "ui/desk/DeskLayout.h"
#include "ui/platform/ImageControl.h"

#include <QStringList>

namespace desk {

namespace {

const char16_t* faceName(int face)
{
    constexpr const char16_t* names[] = {u"blank", u"star", u"2", u"3", u"4", u"5", u"6"};
    return names[face];
}

} // namespace

DiceBoard::DiceBoard(QWidget* client)
    : DiceBrd{new platform::ImageControl(client)}
{
    DiceBrd->setObjectName(QStringLiteral("DiceBrd"));
    DiceBrd->setGeometry(layout::DiceBoardRect);
    DiceBrd->setAccessibleName(QStringLiteral("Dice"));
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
    const QPoint square(layout::faceLeft(slot), layout::FaceTop);
    platform::Canvas& canvas = DiceBrd->canvas();
    if (face == 0) {
        canvas.setBrushColor(palette::BoardColor);
        canvas.FillRect(QRect(square, QSize(layout::FaceSize, layout::FaceSize)));
        return;
    }
    canvas.copyRect(square, faceSheet(), QRect(art::faceOrigin(face), QSize(art::FaceSize, art::FaceSize)));
}

// The ring is four nested one-pixel frames, 2 to 5 pixels outside the face square.
void DiceBoard::drawRing(int slot, bool marked)
{
    const int x = layout::faceLeft(slot);
    const int y = layout::FaceTop;
    platform::Canvas& canvas = DiceBrd->canvas();
    canvas.setBrushColor(marked ? palette::MarkColor : palette::BoardColor);
    for (int k = 2; k <= 5; ++k)
        canvas.FrameRect(platform::boundsRect(x - k, y - k, x + layout::FaceSize + k, y + layout::FaceSize + k));
}

void DiceBoard::repaintSlotNow(int slot)
{
    DiceBrd->repaint(QRect(layout::faceLeft(slot), layout::FaceTop, layout::FaceSize, layout::FaceSize));
}

void DiceBoard::describe(const game::GameState& state)
{
    QStringList dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        QString die = QString::fromUtf16(faceName(state.DieFace[slot]));
        if (state.DieMarked[slot])
            die += QStringLiteral(" (marked)");
        dice << die;
    }
    DiceBrd->setAccessibleDescription(dice.join(QStringLiteral(", ")));
}

} // namespace desk
