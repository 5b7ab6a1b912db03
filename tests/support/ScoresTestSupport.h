#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <exception>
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
