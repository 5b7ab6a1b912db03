#include "ui/platform/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

QSize frameThickness(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

QRect availableArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

// The gap between two windows placed side by side.
constexpr int WindowGap = 8;

// The frame centred over the main window's, or on the work area.
QRect centredFrame(const QWidget& window, const QWidget* mainWindow, const QRect& available, const QSize& frame)
{
    const QPoint centre = mainWindow ? mainWindow->frameGeometry().center() : available.center();
    QRect placed(QPoint(), window.size() + frame);
    placed.moveCenter(centre);
    return placed;
}

// Makes the window, with its frame, no larger than the area, as far as its
// minimum size allows.
void shrinkToFit(QWidget& window, const QRect& available, const QSize& frame)
{
    const QSize room = available.size() - frame;
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
}

// The frame moved as little as it takes to lie within the area; where the
// area is too small for it, its left and top edges lie within.
QRect keptWithin(QRect frame, const QRect& area)
{
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

// The window with its frame kept whole on the work area.
void keepWhole(QWidget& window, const QSize& frame)
{
    const QRect available = availableArea(window);
    shrinkToFit(window, available, frame);
    const QRect placed(window.frameGeometry().topLeft(), window.size() + frame);
    if (const QRect kept = keptWithin(placed, available); kept != placed)
        window.move(kept.topLeft());
}

// A window placed before the window system framed it was placed with the
// frame it was guessed to have, none when the main window had none yet
// either, as at start-up: once its frame is known, it is kept whole on the
// work area with that frame. The window system frames a window before it
// is first painted, and tells of it by no event of its own; before then,
// while the window is made, its frame may be anywhere.
class FrameWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        if (const QSize frame = frameThickness(window); !frame.isNull()) {
            window.removeEventFilter(this);
            deleteLater();
            keepWhole(window, frame);
        }
        return false;
    }
};

void watchFrame(QWidget& window)
{
    window.installEventFilter(new FrameWatch(&window));
}

} // namespace

void centreWindow(QWidget& window, const QWidget* mainWindow)
{
    const QRect available = availableArea(mainWindow ? *mainWindow : window);
    const QRect placed = centredFrame(window, mainWindow, available, frameThickness(mainWindow ? *mainWindow : window));
    window.move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

void centreWholly(QWidget& window, const QWidget* mainWindow)
{
    const QRect available = availableArea(mainWindow ? *mainWindow : window);
    const QSize frame = frameThickness(mainWindow ? *mainWindow : window);
    shrinkToFit(window, available, frame);
    window.move(keptWithin(centredFrame(window, mainWindow, available, frame), available).topLeft());
    watchFrame(window);
}

void placeBeside(QWidget& window, const QWidget& mainWindow)
{
    const QRect available = availableArea(mainWindow);
    const QSize frame = frameThickness(mainWindow);
    shrinkToFit(window, available, frame);
    const QRect beside = mainWindow.frameGeometry();
    const int width = window.width() + frame.width();
    int left = beside.right() + 1 + WindowGap;
    if (left + width > available.right() + 1) {
        const int onTheLeft = beside.left() - WindowGap - width;
        left = onTheLeft >= available.left() ? onTheLeft : std::max(available.left(), available.right() + 1 - width);
    }
    const QRect placed(QPoint(left, beside.top()), window.size() + frame);
    window.move(keptWithin(placed, available).topLeft());
    watchFrame(window);
}

} // namespace platform
