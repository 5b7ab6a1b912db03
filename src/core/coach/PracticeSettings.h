#pragma once

#include <QString>

namespace coach {

// The coach's two switches for practice, as the player left them: the
// advice hidden until the player has chosen, and a question before a
// choice that would be a blunder. Both are off until the player turns
// them on.
struct PracticeSettings
{
    bool hideAdvice{};
    bool warnBeforeBlunder{};

    friend bool operator==(const PracticeSettings&, const PracticeSettings&) = default;
};

// "coach.json" in the game's data directory, beside the folder of records.
QString defaultPracticeSettingsFile();

// The switches kept in the file. A missing file, one that is damaged or too
// large to be one, and anything but a regular file in its place (a link to
// one is followed) give both switches off; nothing is opened that could
// block.
PracticeSettings readPracticeSettings(const QString& file);

// Replaces the file with the switches in one step, making its folder when
// it is missing. A symbolic link or anything but a regular file in its
// place is refused. Throws a runtime::FileFailure saying why, the file
// left as it was.
void writePracticeSettings(const QString& file, const PracticeSettings& settings);

// The switches the player turned here since the file last held what this
// copy of the game read or wrote (saved), set as they are now, merged into
// the file as it stands under a lock beside it: another copy may have
// turned the others meanwhile, and they keep what it left. Returns what
// the file holds then. Throws a runtime::FileFailure saying why the file
// could not be locked or written, the file left as it was.
PracticeSettings mergePracticeSettings(const QString& file, const PracticeSettings& saved,
                                       const PracticeSettings& now);

} // namespace coach
