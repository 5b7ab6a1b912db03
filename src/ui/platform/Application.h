#pragma once

#include <QApplication>
#include <QString>

#include <exception>

namespace platform {

// The application object. An exception that escapes an event handler is
// reported in a message box captioned with the application's title, and the
// event loop goes on: the handler that threw is simply abandoned.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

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
