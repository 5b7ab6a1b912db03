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

} // namespace

void centreWindow(QWidget& window, const QWidget* mainWindow)
{
    const QScreen* screen = mainWindow ? mainWindow->screen() : window.screen();
    const QRect available = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    const QPoint centre = mainWindow ? mainWindow->frameGeometry().center() : available.center();
    const QSize frame = frameThickness(mainWindow ? *mainWindow : window);
    QRect placed(QPoint(), window.size() + frame);
    placed.moveCenter(centre);
    window.move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

} // namespace platform
