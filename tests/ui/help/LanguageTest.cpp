/*
 * Checks how the help's language is chosen from the locale settings and how its English texts are
 * switched on. The first suite feeds a table of settings to a single parameterized test, which
 * compares the language returned with the row's expected one. The second test looks up one heading
 * during and after the lifetime of an English translation object, then under a Japanese one. The
 * lookups go through the application-wide translator list, so a translation left installed would
 * change the later results.
 */
#include "ui/help/Language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using help::Language;
using help::LocaleSettings;

struct LanguageRow
{
    const char* why;
    // Filled by position: the rows below give LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that
    // order, with {} for one that is unset.
    LocaleSettings settings;
    Language expected;

    // GoogleTest finds this by argument-dependent lookup and names a failing row by its reason
    // instead of dumping its bytes.
    friend void PrintTo(const LanguageRow& row, std::ostream* out) { *out << row.why; }
};

class PreferredLanguageTest : public ::testing::TestWithParam<LanguageRow>
{};

// English for a desktop that prefers a language other than Japanese; Japanese
// for a Japanese desktop and for one that names no language at all.
TEST_P(PreferredLanguageTest, FollowsTheLocaleSettings)
{
    EXPECT_EQ(help::preferredLanguage(GetParam().settings), GetParam().expected);
}

// The first set value of LC_ALL, LC_MESSAGES and LANG decides whether LANGUAGE counts. With ":fr"
// over ja_JP.UTF-8, the empty entry is passed over and "fr" gives English; with "fr" over C.UTF-8,
// the result stays Japanese.
INSTANTIATE_TEST_SUITE_P(
    Settings, PreferredLanguageTest,
    ::testing::Values(
        LanguageRow{"nothing set", {}, Language::Japanese},
        LanguageRow{"LANG=C", {{}, {}, {}, "C"}, Language::Japanese},
        LanguageRow{"LANG=POSIX", {{}, {}, {}, "POSIX"}, Language::Japanese},
        LanguageRow{"LANG=C.UTF-8", {{}, {}, {}, "C.UTF-8"}, Language::Japanese},
        LanguageRow{"LANG=ja_JP.UTF-8", {{}, {}, {}, "ja_JP.UTF-8"}, Language::Japanese},
        LanguageRow{"LANG=ja", {{}, {}, {}, "ja"}, Language::Japanese},
        LanguageRow{"LANG=en_US.UTF-8", {{}, {}, {}, "en_US.UTF-8"}, Language::English},
        LanguageRow{"LANG=de_DE@euro", {{}, {}, {}, "de_DE@euro"}, Language::English},
        LanguageRow{"LANG=jv_ID, not Japanese", {{}, {}, {}, "jv_ID.UTF-8"}, Language::English},
        LanguageRow{"LC_ALL=C overrides LANG", {{}, "C", {}, "en_GB.UTF-8"}, Language::Japanese},
        LanguageRow{"LC_ALL overrides LC_MESSAGES", {{}, "en_GB.UTF-8", "ja_JP.UTF-8", {}}, Language::English},
        LanguageRow{"LC_MESSAGES overrides LANG", {{}, {}, "ja_JP.UTF-8", "fr_FR.UTF-8"}, Language::Japanese},
        LanguageRow{"LC_MESSAGES=C overrides LANG", {{}, {}, "C", "fr_FR.UTF-8"}, Language::Japanese},
        LanguageRow{"LANGUAGE comes first", {"ja:en", {}, {}, "en_US.UTF-8"}, Language::Japanese},
        LanguageRow{"LANGUAGE names English", {"en_GB:ja", {}, {}, "ja_JP.UTF-8"}, Language::English},
        LanguageRow{"LANGUAGE's first entry may be empty", {":fr", {}, {}, "ja_JP.UTF-8"}, Language::English},
        LanguageRow{"LANGUAGE counts for nothing under C", {"fr", {}, {}, "C.UTF-8"}, Language::Japanese},
        LanguageRow{"LANGUAGE counts for nothing unset", {"fr", {}, {}, {}}, Language::Japanese}));

// The English catalogue is in use while its translation lives, and only then.
TEST(TranslationTest, InstallsTheEnglishCatalogueWhileItLives)
{
    const char* const heading = "◆ 遊び方";
    // The Japanese source text doubles as the lookup key, and translate() returns it unchanged
    // when no installed catalogue has an entry.
    const QString japanese = QString::fromUtf8(heading);
    {
        // The inner block ends this object's life before the next lookup.
        const help::Translation english(Language::English);
        EXPECT_EQ(QCoreApplication::translate("TGameHelp", heading), QStringLiteral("◆ How to Play"));
    }
    EXPECT_EQ(QCoreApplication::translate("TGameHelp", heading), japanese);
    const help::Translation untranslated(Language::Japanese);
    EXPECT_EQ(QCoreApplication::translate("TGameHelp", heading), japanese);
}

} // namespace
