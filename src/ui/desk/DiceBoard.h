#pragma once

#include "core/game/Game.h"

#include <QColor>
#include <QImage>

class QWidget;

namespace platform {
class ImageControl;
}

namespace desk {

// The dice board on the desk: five die slots whose faces are copied from the
// die-face sheet, and the rings that mark dice for the next roll.
class DiceBoard
{
public:
    // Creates the board's image control on the desk's client area.
    explicit DiceBoard(QWidget* client);

    platform::ImageControl* control() const { return DiceBrd; }
    // The die-face sheet. It is drawn when first asked for, at the first
    // roll: the board starts empty, so the program's start need not wait
    // for it.
    const QImage& faceSheet() const;

    // Gives the board a drawing surface of its own size, evenly green.
    void createSurface();

    // A face (1..6) is copied from the sheet without telling the control,
    // which shows it at its next repaint; face 0 empties the slot.
    void drawDie(int slot, int face);
    void drawRing(int slot, bool marked);

    // Shows the slot's face square on the screen at once. Only that square
    // is sent to the window system: a roll does this for every die of
    // every frame, and sending the whole board each time slows the roll.
    void repaintSlotNow(int slot);

    // Tells a screen reader what the dice show and which are marked: the
    // board's description sums them up, and each die is a part of the board
    // that its toggle marks or unmarks as a click does. A die reads the face
    // on view in its slot, which a new turn leaves in view.
    void describe(const game::Game& game);

    // The slot (1..5) whose face square holds the point, or 0 for none.
    static int slotAt(int x, int y);

private:
    platform::ImageControl* DiceBrd{};
    mutable QImage DicePic;
};

} // namespace desk
