// The dice board: drawing faces and marking rings, rolling the marked dice,
// and marking dice with the mouse.
#include "ui/desk/Desk.h"

#include "art/DieFaceSheet.h"
#include "ui/platform/Application.h"

using namespace game;

namespace {

constexpr int RollFrames = 16;
constexpr int WaitsPerFrame = 16;
constexpr int WaitMilliseconds = 3;

bool isSlot(int slot)
{
    return slot >= 1 && slot <= rules::DiceCount;
}

const char16_t* faceName(int face)
{
    constexpr const char16_t* names[] = {u"blank", u"star", u"2", u"3", u"4", u"5", u"6"};
    return names[face];
}

} // namespace

int TGameDesk::slotAt(int x, int y)
{
    if (y < layout::FaceTop || y >= layout::FaceTop + layout::FaceSize)
        return 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        if (x >= layout::faceLeft(slot) && x < layout::faceLeft(slot) + layout::FaceSize)
            return slot;
    return 0;
}

void TGameDesk::DrawDie(int slot, int face)
{
    if (!isSlot(slot))
        return;
    const QPoint square(layout::faceLeft(slot), layout::FaceTop);
    platform::Canvas& canvas = DiceBrd->canvas();
    if (face == 0) {
        canvas.setBrushColor(BoardColor);
        canvas.FillRect(QRect(square, QSize(layout::FaceSize, layout::FaceSize)));
        return;
    }
    canvas.copyRect(square, DicePic, QRect(art::faceOrigin(face), QSize(art::FaceSize, art::FaceSize)));
}

// The ring is four nested one-pixel frames, 2 to 5 pixels outside the face square.
void TGameDesk::drawRing(int slot, QColor color)
{
    const int x = layout::faceLeft(slot);
    const int y = layout::FaceTop;
    platform::Canvas& canvas = DiceBrd->canvas();
    canvas.setBrushColor(color);
    for (int k = 2; k <= 5; ++k)
        canvas.FrameRect(platform::boundsRect(x - k, y - k, x + layout::FaceSize + k, y + layout::FaceSize + k));
}

void TGameDesk::eraseRings()
{
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        drawRing(slot, BoardColor);
}

void TGameDesk::SetMark(int slot, int on)
{
    if (m_game.Rolling || !isSlot(slot))
        return;
    m_game.DieMarked[slot] = on ? 1 : 0;
    drawRing(slot, on ? MarkColor : BoardColor);
    describeDice();
}

int TGameDesk::RollMarkedDice()
{
    m_game.Rolling = 1;
    for (int frame = 0; frame < RollFrames; ++frame) {
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            if (m_game.DieMarked[slot] == 0)
                continue;
            const int face = m_random(rules::FaceKinds) + 1;
            DrawDie(slot, face);
            m_game.DieFace[slot] = face;
            DiceBrd->repaint();
        }
        for (int wait = 0; wait < WaitsPerFrame; ++wait) {
            platform::Application::ProcessMessages();
            m_sleep(WaitMilliseconds);
        }
    }
    m_game.Rolling = 0;

    int count = 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        if (m_game.DieMarked[slot] > 0) {
            ++count;
            m_game.DieMarked[slot] = 0;
            SetMark(slot, 0);
        }
    }
    describeDice();
    return count;
}

void TGameDesk::DiceBrdMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if ((m_game.Phase != PhaseRoll2 && m_game.Phase != PhaseRoll3) || m_game.Rolling)
        return;
    if (button != Qt::LeftButton)
        return;
    const int slot = slotAt(x, y);
    if (slot == 0)
        return;
    if (m_game.ChosenSection > 0 && m_game.ChosenBox > 0) {
        ReleaseBox(m_game.ChosenSection, m_game.ChosenBox);
        m_game.ChosenSection = 0;
        m_game.ChosenBox = 0;
    }
    SetMark(slot, (m_game.DieMarked[slot] + 1) % 2);
}

void TGameDesk::DiceBrdMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    DiceBrd->setCursor(slotAt(x, y) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TGameDesk::DiceBrdMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}

// Tells a screen reader what the dice show and which are marked.
void TGameDesk::describeDice()
{
    QStringList dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        QString die = QString::fromUtf16(faceName(m_game.DieFace[slot]));
        if (m_game.DieMarked[slot])
            die += QStringLiteral(" (marked)");
        dice << die;
    }
    DiceBrd->setAccessibleDescription(dice.join(QStringLiteral(", ")));
}
