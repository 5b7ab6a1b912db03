// VELMO DICE: creates the windows, the desk first, and runs the event loop.
#include "art/AppIcon.h"
#include "game/Desk.h"
#include "platform/Application.h"

#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VELMO DICE"));
    QGuiApplication::setApplicationName(QStringLiteral("velmo"));
    QGuiApplication::setApplicationVersion(QStringLiteral("1.0.1.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.velmodice.VelmoDice"));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(art::drawAppIcon())));

    TGameDesk GameDesk;
    GameDesk.show();
    return QApplication::exec();
}
