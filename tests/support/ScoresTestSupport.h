#pragma once

#include "core/runtime/SafeFile.h"
#include "core/scores/HiScores.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace scores_test {

// Names each case of a parameterised test after its label.
struct ByLabel
{
    template <typename Info>
    std::string operator()(const Info& testInfo) const
    {
        return testInfo.param.label;
    }
};

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

// The table with a named game ranked into it, as a save leaves it.
inline scores::HiScoreTable withGame(scores::HiScoreTable table, int score, const QString& name, QDate date)
{
    const int row = scores::RecordScore(table, score, date);
    if (row == -1)
        throw std::runtime_error("the game does not place");
    table[row].Name.setText(name);
    return table;
}

// A file replacer under which the first `failures` saves fail as on a full
// disk, leaving the file as it was; copies of it share the count.
inline scores::HiScoreFile::Replacer failingSaves(int failures)
{
    auto left = std::make_shared<int>(failures);
    return [left](const QString& path, QByteArrayView bytes) {
        if (*left > 0) {
            --*left;
            throw runtime::FileFailure(QStringLiteral("No space left on device"));
        }
        runtime::replaceFile(path, bytes);
    };
}

// Saves a finished game named name as another copy of the game would, into
// the same files.
inline void saveAsAnotherCopy(const scores::HiScoreLocation& location, int score, const QString& name)
{
    scores::HiScores other;
    other.setFileLocator([location](const QString&) { return location; });
    other.LoadHiScores(QString());
    other.RecordScore(score, QDate(2024, 3, 4));
    if (other.NewRank() == -1)
        throw std::runtime_error("the other copy's game does not place");
    other.setNewName(name);
    other.SaveHiScores([](const scores::FailedAccess& failure) -> bool {
        throw std::runtime_error("the other copy could not save: " + failure.error.toStdString());
    });
}

// Permissions do not stop root. While an instance lives, a test run as root
// acts as an ordinary user, real and effective, so read-only files and
// directories refuse writes as they would for a player; the saved root
// identity brings it back. Run as anyone else, it changes nothing.
class OrdinaryUser
{
public:
    OrdinaryUser()
        : m_wasRoot{geteuid() == 0}
        , m_active{!m_wasRoot || setresuid(NobodyId, NobodyId, 0) == 0}
    {}
    ~OrdinaryUser()
    {
        if (m_wasRoot && m_active && setresuid(0, 0, 0) != 0)
            std::terminate();
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when root could not give up its rights.
    bool active() const { return m_active; }

private:
    static constexpr uid_t NobodyId = 65534;
    bool m_wasRoot{};
    bool m_active{};
};

} // namespace scores_test
