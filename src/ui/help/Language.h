#pragma once

#include <QString>
#include <QTranslator>

namespace help {

// The languages the help and version windows are written in. Japanese is the
// language of their texts; English comes from a catalogue.
enum class Language { Japanese, English };

// The locale variables of the environment, as the C library reads them.
struct LocaleSettings
{
    QString language;    // LANGUAGE: preferred languages, separated by ':'
    QString lcAll;       // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;        // LANG

    static LocaleSettings fromEnvironment();
};

// English when the desktop prefers a language that is neither Japanese nor
// the unset C (or POSIX) locale; Japanese otherwise.
Language preferredLanguage(const LocaleSettings& settings);

// Shows the windows made while it lives in the given language: it installs
// the language's catalogue on the application and removes it again.
class Translation
{
public:
    explicit Translation(Language language);
    ~Translation();

    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

private:
    QTranslator m_catalogue;
    bool m_installed{};
};

} // namespace help
