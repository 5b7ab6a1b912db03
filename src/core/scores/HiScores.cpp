#include "core/scores/HiScores.h"

namespace scores {

void HiScores::LoadHiScores(const HiScoreFile& file, const HiScoreTable& whenNoFile)
{
    m_table = file.load().value_or(whenNoFile);
}

void HiScores::RecordScore(int grandTotal, QDate today)
{
    m_newRank = scores::RecordScore(m_table, grandTotal, today);
}

void HiScores::setNewName(QStringView name)
{
    if (m_newRank != -1)
        m_table[m_newRank].Name.setText(name);
}

} // namespace scores
