#pragma once

#include <QApplication>
#include <QString>
#include <QStringView>

#include <exception>

namespace platform {

// The application's title: the caption of the error box. Window titles are
// their windows' own captions, so no display name is set: Qt would append it
// to every other title.
inline constexpr QStringView ApplicationTitle = u"VELMO DICE";

// The application object. An exception that escapes an event handler is
// reported in a message box captioned with the application's title, and the
// event loop goes on: the handler that threw is simply abandoned.
class Application : public QApplication
{
    Q_OBJECT

public:
    // Names the application for the desktop (nameApplication).
    Application(int& argc, char** argv);

    // "velmo", of the project's version, whose desktop entry is
    // io.velmodice.VelmoDice. Works before the application object exists.
    static void nameApplication();

    bool notify(QObject* receiver, QEvent* event) override;

    // Handles every event that is pending now, then returns.
    static void ProcessMessages();

    // The directory of the running executable, with its trailing separator.
    static QString ExeDir();

    // Asks for the fonts the windows were designed with and falls back to
    // free look-alikes where they are missing.
    static void installFontSubstitutes();
};

// Shows an escaped exception the way the application's default handler does.
void showException(const std::exception& error);

// Runs an event handler. An exception that escapes it abandons the handler
// and is reported by the default handler; Qt's signals cannot carry it.
template <typename Handler>
void runHandler(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showException(error);
    }
}

} // namespace platform
