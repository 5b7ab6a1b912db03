#include "ui/help/Language.h"

#include <QCoreApplication>

#include <algorithm>

namespace help {

namespace {

// The language part of a locale name such as "ja_JP.UTF-8" or "C.UTF-8".
// Searched by hand: a regular expression would load its engine at every
// start of the program for this one look.
QString languageCode(const QString& locale)
{
    const auto end = std::find_if(locale.begin(), locale.end(),
                                  [](QChar c) { return c == u'_' || c == u'.' || c == u'@'; });
    return locale.first(end - locale.begin());
}

// "C" and "POSIX", whatever their code set, name no language.
bool namesNoLanguage(const QString& locale)
{
    const QString code = languageCode(locale);
    return code.isEmpty() || code == u"C" || code == u"POSIX";
}

} // namespace

LocaleSettings LocaleSettings::fromEnvironment()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

Language preferredLanguage(const LocaleSettings& settings)
{
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. LANGUAGE lists the
    // preferred languages, but the C library's message catalogues ignore it
    // while the locale is C, and so does the program.
    const QString& locale = !settings.lcAll.isEmpty()        ? settings.lcAll
                            : !settings.lcMessages.isEmpty() ? settings.lcMessages
                                                             : settings.lang;
    if (namesNoLanguage(locale))
        return Language::Japanese;
    const QStringList listed = settings.language.split(u':', Qt::SkipEmptyParts);
    const QString preferred = listed.isEmpty() ? locale : listed.front();
    if (namesNoLanguage(preferred) || languageCode(preferred) == u"ja")
        return Language::Japanese;
    return Language::English;
}

Translation::Translation(Language language)
{
    if (language == Language::Japanese)
        return;
    // The catalogue is built into the program; it is always there.
    if (!m_catalogue.load(QStringLiteral(":/i18n/velmo_en.qm")))
        qFatal("The English catalogue is missing from the program.");
    m_installed = QCoreApplication::installTranslator(&m_catalogue);
}

Translation::~Translation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_catalogue);
}

} // namespace help
