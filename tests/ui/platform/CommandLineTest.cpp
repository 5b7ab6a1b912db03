/*
 * Checks how a list of arguments and a QtOptions reading turn into a CommandLine: either an exit
 * with a code and a text, or none, in which case the game runs. The fixture fixes the
 * application's name and version around each test, and the expected texts are written for those
 * values. A table of rows covers the choice between running and ending, while separate tests cover
 * the coach flag, the contents of the help and the closing line of an error.
 */
#include "ui/platform/CommandLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::QtOptions;
using platform::readCommandLine;

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name and version belong to the whole process, so the values found here are kept for
        // TearDown to put back; otherwise later tests in the same program would see the ones set
        // below.
        m_name = QCoreApplication::applicationName();
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("velmo"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6.7"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(m_name);
        QCoreApplication::setApplicationVersion(m_version);
    }

    QString m_name;
    QString m_version;
};

struct ArgumentsRow
{
    const char* why;
    QStringList arguments;  // after the program's name
    QtOptions qtOptions;
    std::optional<int> exitCode;  // nothing: the game runs
    // Compared only when the program ends, so the rows that run leave it empty.
    const char* output;           // the text begins with this

    // GoogleTest finds this by argument-dependent lookup and shows the row's reason when a test
    // fails.
    friend void PrintTo(const ArgumentsRow& row, std::ostream* out) { *out << row.why; }
};

// WithParamInterface adds only the parameter, because the fixture already derives from
// ::testing::Test through CommandLineTest.
class CommandLineRowTest : public CommandLineTest, public ::testing::WithParamInterface<ArgumentsRow>
{};

// Help and version end the program with success at either reading; what
// velmo does not understand ends it with code 2, but only once Qt has taken
// its own options out.
TEST_P(CommandLineRowTest, RunsOrEndsWithItsText)
{
    const ArgumentsRow& row = GetParam();
    const platform::CommandLine read = readCommandLine(QStringList{"velmo"} + row.arguments, row.qtOptions);
    // Has to be an ASSERT: past it, an exit that was read implies an expected code, so
    // dereferencing row.exitCode below is valid.
    ASSERT_EQ(read.exit.has_value(), row.exitCode.has_value());
    if (read.exit) {
        EXPECT_EQ(read.exit->code, *row.exitCode);
        EXPECT_TRUE(read.exit->text.startsWith(QString::fromUtf8(row.output))) << read.exit->text.toStdString();
        EXPECT_TRUE(read.exit->text.endsWith(u'\n'));
    }
}

// The same argument can stand under both readings: -reverse gives no exit with StillIn, but code 2
// with TakenOut, where the error must name the whole word 'reverse'.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRowTest,
    ::testing::Values(
        ArgumentsRow{"no arguments", {}, QtOptions::TakenOut, std::nullopt, ""},
        ArgumentsRow{"--version", {"--version"}, QtOptions::StillIn, 0, "velmo 4.5.6.7\n"},
        ArgumentsRow{"-v", {"-v"}, QtOptions::TakenOut, 0, "velmo 4.5.6.7\n"},
        ArgumentsRow{"--help", {"--help"}, QtOptions::StillIn, 0, "Usage: velmo [options]\n"},
        ArgumentsRow{"-h after Qt's option", {"-platform", "xcb", "-h"}, QtOptions::StillIn, 0, "Usage: velmo"},
        ArgumentsRow{"help wins over a mistake", {"--bogus", "--help"}, QtOptions::TakenOut, 0, "Usage: velmo"},
        ArgumentsRow{"Qt's options wait", {"-platform", "xcb", "-reverse"}, QtOptions::StillIn, std::nullopt, ""},
        ArgumentsRow{"-reverse is no -v", {"-reverse"}, QtOptions::TakenOut, 2, "velmo: Unknown option 'reverse'."},
        ArgumentsRow{"an unknown option", {"--bogus"}, QtOptions::TakenOut, 2, "velmo: Unknown option 'bogus'."},
        ArgumentsRow{"an argument", {"scores.dat"}, QtOptions::TakenOut, 2,
                     "velmo: Unexpected argument 'scores.dat'."}));

// --coach asks for the coach and for nothing else; without it there is none.
TEST_F(CommandLineTest, CoachOnlyWhenAskedFor)
{
    const platform::CommandLine plain = readCommandLine({"velmo"}, QtOptions::TakenOut);
    EXPECT_FALSE(plain.coach);
    // Before Qt has taken its options out, -platform and xcb must not end the program, even with
    // --coach beside them.
    const platform::CommandLine coached = readCommandLine({"velmo", "-platform", "xcb", "--coach"}, QtOptions::StillIn);
    EXPECT_FALSE(coached.exit.has_value());
    const platform::CommandLine taken = readCommandLine({"velmo", "--coach"}, QtOptions::TakenOut);
    EXPECT_FALSE(taken.exit.has_value());
    EXPECT_TRUE(taken.coach);
    EXPECT_EQ(readCommandLine({"velmo", "--coach=yes"}, QtOptions::TakenOut).exit->code, 2) << "it takes no value";
}

// The help names the options and what the program is.
TEST_F(CommandLineTest, HelpDescribesTheProgramAndItsOptions)
{
    const QString help = readCommandLine({"velmo", "--help"}, QtOptions::TakenOut).exit->text;
    // EXPECT lets the loop go on, so one run reports each missing text by name.
    for (const char* const expected : {"VELMO DICE", "-h, --help", "-v, --version", "--coach"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(expected))) << expected;
}

// A mistake tells where to find help.
TEST_F(CommandLineTest, AMistakePointsToTheHelp)
{
    // The table checks how the text for --bogus begins; this checks its last line, newline
    // included.
    const QString text = readCommandLine({"velmo", "--bogus"}, QtOptions::TakenOut).exit->text;
    EXPECT_TRUE(text.endsWith(QStringLiteral("Try 'velmo --help' for more information.\n"))) << text.toStdString();
}

} // namespace
