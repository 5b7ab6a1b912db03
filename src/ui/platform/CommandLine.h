#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What the command line asks of the program.
struct CommandLine
{
    // The program ends at once: it prints the text (help, version or what is
    // wrong) on standard output, or on standard error when the code is not 0.
    struct Exit
    {
        QString text;
        int code{};
    };

    std::optional<Exit> exit;
    // --coach: the coach's window beside the desk.
    bool coach{};
};

// Whether the application object has taken Qt's own options (-platform,
// -style, ...) out of the arguments yet.
enum class QtOptions { StillIn, TakenOut };

// Reads the program's command line; the arguments begin with the program's
// name. While Qt's options are still in, only --help and --version are
// answered, so that they work without a window system, and everything else
// waits for the second reading.
CommandLine readCommandLine(const QStringList& arguments, QtOptions qtOptions);

// The arguments as main() receives them, in the locale's encoding.
QStringList argumentsOf(int argc, const char* const* argv);

// Prints the exit's text where it belongs and returns its code.
int finish(const CommandLine::Exit& exit);

} // namespace platform
