#include "core/scores/HiScores.h"

namespace scores {

void HiScores::LoadHiScores(const QString& appDir)
{
    if (std::optional<HiScoreTable> stored = m_locateFile(appDir).load())
        m_table = *stored;
}

void HiScores::RecordScore(int grandTotal, QDate today)
{
    m_newRank = scores::RecordScore(m_table, grandTotal, today);
}

void HiScores::SaveHiScores(const QString& appDir) const
{
    m_locateFile(appDir).save(m_table);
}

void HiScores::setNewName(QStringView name)
{
    if (m_newRank != -1)
        m_table[m_newRank].Name.setText(name);
}

} // namespace scores
