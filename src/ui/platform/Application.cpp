/*
 * Sets up the Qt application: its names, font substitutes and accessibility factory, all in the
 * constructor and so before any widget can exist. Afterwards events pass through notify(), which
 * turns a standard exception from a handler into a message box.
 */
#include "ui/platform/Application.h"

#include "Version.h"
#include "ui/platform/Accessible.h"
#include "ui/platform/Look.h"

#include <QDir>
#include <QFont>
#include <QMessageBox>

namespace platform {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    nameApplication();
    installFontSubstitutes();
    installAccessibleInterfaces();
}

void Application::nameApplication()
{
    setApplicationName(QStringLiteral("velmo"));
    setApplicationVersion(QString::fromLatin1(version::Text));
    setDesktopFileName(QStringLiteral("io.velmodice.VelmoDice"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // Qt's event loop is not made for exceptions passing through it, so they stop here, and
        // the event counts as handled. Types not derived from std::exception still get through.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error);
    }
    return true;
}

void Application::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString Application::ExeDir()
{
    // Ends with a separator, so a file name can be appended directly.
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QDir::separator();
}

void Application::installFontSubstitutes()
{
    QFont::insertSubstitution(ComicFamily.toString(), QStringLiteral("Comic Neue"));
    QFont::insertSubstitutions(GothicFamily.toString(),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

void showException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle.toString(),
                    QString::fromLocal8Bit(error.what()), QMessageBox::Ok);
    // Blocks until the box is closed, while a nested event loop keeps delivering events.
    box.exec();
}

} // namespace platform
