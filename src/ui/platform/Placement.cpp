/*
 * Works out where a window's frame goes and moves it there; QWidget::move() takes the frame's
 * corner, so sizes here include the frame. Both functions limit the result to the work area of the
 * main window's screen, if there is a main window.
 */
#include "ui/platform/Placement.h"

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

} // namespace

void centreWindow(QWidget& window, const QWidget* mainWindow)
{
    const QRect available = availableArea(mainWindow ? *mainWindow : window);
    const QPoint centre = mainWindow ? mainWindow->frameGeometry().center() : available.center();
    const QSize frame = frameThickness(mainWindow ? *mainWindow : window);
    QRect placed(QPoint(), window.size() + frame);
    placed.moveCenter(centre);
    // The maximum comes last, so a window larger than the work area spills over at the right and
    // bottom.
    window.move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

void placeBeside(QWidget& window, const QWidget& mainWindow)
{
    const QRect available = availableArea(mainWindow);
    const QRect beside = mainWindow.frameGeometry();
    const int width = window.width() + frameThickness(mainWindow).width();
    // QRect::right() is the last column inside: a frame at 100, 400 wide, gives 499, so the
    // neighbour starts at 508.
    int left = beside.right() + 1 + WindowGap;
    if (left + width > available.right() + 1) {
        const int onTheLeft = beside.left() - WindowGap - width;
        // In a work area of 0 to 1023, a 300 wide window beside a frame from 100 to 899 fits
        // neither at 908 nor at -208, so it goes to 724 and overlaps.
        left = onTheLeft >= available.left() ? onTheLeft : std::max(available.left(), available.right() + 1 - width);
    }
    window.move(left, std::max(beside.top(), available.top()));
}

} // namespace platform
