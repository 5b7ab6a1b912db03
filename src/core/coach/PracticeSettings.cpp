/*
 * Keeps the practice switches in a small JSON file and lets several running copies change them
 * without undoing each other. Reading, writing and merging all walk one table of switches, so a
 * switch missing from it would be neither stored nor merged. Reading falls back to both switches
 * off where writing and merging throw. A merge takes the lock first, then reads the file afresh,
 * lays the local changes over it and writes the result.
 */
#include "core/coach/PracticeSettings.h"

#include "core/coach/RecordStore.h"
#include "core/runtime/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace coach {

namespace {

constexpr QLatin1StringView FormatName{"velmo-dice coach settings"};
// The file holds two switches; anything far larger is not it.
constexpr qint64 LargestSettingsBytes = 4096;
// Another copy holds the lock for the time of a write of a few bytes.
constexpr int LockWaitMilliseconds = 1000;

// The switches by their names in the file.
struct Switch
{
    QLatin1StringView name;
    bool PracticeSettings::*value;
};

constexpr Switch Switches[] = {
    {QLatin1StringView{"hideAdvice"}, &PracticeSettings::hideAdvice},
    {QLatin1StringView{"warnBeforeBlunder"}, &PracticeSettings::warnBeforeBlunder},
};

// All or nothing: a file with the right format and "hideAdvice" true but no "warnBeforeBlunder",
// or a number in its place, gives nothing, and the reader then turns both switches off.
std::optional<PracticeSettings> settingsOf(const QByteArray& json)
{
    // Text that is no JSON object gives an empty object here, which the format check then turns
    // away.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    if (object.value(QLatin1String("format")).toString() != FormatName)
        return std::nullopt;
    PracticeSettings settings;
    for (const Switch& entry : Switches) {
        const QJsonValue value = object.value(entry.name);
        if (!value.isBool())
            return std::nullopt;
        settings.*entry.value = value.toBool();
    }
    return settings;
}

} // namespace

QString defaultPracticeSettingsFile()
{
    // The records directory ends in "velmo/games", so its absoluteDir is "velmo", and the file
    // lands beside "games" rather than in it.
    return QFileInfo(defaultRecordsDirectory()).absoluteDir().filePath(QStringLiteral("coach.json"));
}

PracticeSettings readPracticeSettings(const QString& file)
{
    try {
        // One byte more than the file may have tells one that has more.
        const std::optional<QByteArray> json = runtime::readRegularFile(file, LargestSettingsBytes + 1);
        if (json && json->size() <= LargestSettingsBytes)
            return settingsOf(*json).value_or(PracticeSettings{});
    } catch (const runtime::FileFailure&) {
    }
    return {};
}

void writePracticeSettings(const QString& file, const PracticeSettings& settings)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw runtime::FileFailure(QStringLiteral("its folder cannot be made"));
    QJsonObject json{{QLatin1String("format"), QString(FormatName)}};
    for (const Switch& entry : Switches)
        json.insert(entry.name, settings.*entry.value);
    runtime::replaceFile(file, QJsonDocument(json).toJson());
}

PracticeSettings mergePracticeSettings(const QString& file, const PracticeSettings& saved,
                                       const PracticeSettings& now)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw runtime::FileFailure(QStringLiteral("its folder cannot be made"));
    // The lock file lies in the same folder as the settings, so the folder has to be made before
    // this.
    runtime::FileLock lock(file + QStringLiteral(".lock"));
    if (lock.lock(LockWaitMilliseconds) != runtime::FileLock::Outcome::Locked)
        throw runtime::FileFailure(QStringLiteral("another copy of the game keeps it locked"));
    // Read only once the lock is held: a read before it could miss what another copy writes while
    // this one waits, and the write below would then undo it.
    PracticeSettings merged = readPracticeSettings(file);
    // With saved both off, now hideAdvice on, and warnBeforeBlunder turned on in the file by
    // another copy, the result has both on. A switch that is equal in saved and now keeps the
    // file's value.
    for (const Switch& entry : Switches)
        if (now.*entry.value != saved.*entry.value)
            merged.*entry.value = now.*entry.value;
    writePracticeSettings(file, merged);
    return merged;
}

} // namespace coach
