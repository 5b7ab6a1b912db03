/*
 * Supplies the starting best-ten table, converts a table to and from the bytes of the score file,
 * and inserts new results. Encoding and decoding both walk the rows in order in steps of
 * EntrySize, leaving each row's layout to encodeEntry and decodeEntry. RecordScore changes only
 * the table in memory, so its caller must still save it.
 */
#include "core/scores/HiScoreTable.h"

#include <algorithm>

namespace scores {

namespace {

struct DefaultRow
{
    int score;
    const char* name;
};

// Keep the scores descending: RecordScore stops at the first row it can displace and never sorts.
constexpr std::array<DefaultRow, HiScoreRows> DefaultRows{{
    {382, "Rolling Rosa"},
    {363, "Star Theo"},
    {312, "Lucky Lin"},
    {286, "Marta Sixes"},
    {270, "Old Barty"},
    {231, "Penny Pips"},
    {183, "Quiet Quill"},
    {176, "Dot Dreamer"},
    {131, "Kit Chance"},
    {20, "Beginner Bo"},
}};

constexpr char DefaultDate[] = "2001/01/01";

HiScoreTable makeDefaults()
{
    HiScoreTable table;
    std::transform(DefaultRows.begin(), DefaultRows.end(), table.begin(), [](const DefaultRow& row) {
        HiScoreEntry entry{row.score, {}, {}};
        entry.Name.setText(QString::fromLatin1(row.name));
        entry.Date.setText(QString::fromLatin1(DefaultDate));
        return entry;
    });
    return table;
}

} // namespace

const HiScoreTable& defaultHiScores()
{
    static const HiScoreTable defaults = makeDefaults();
    return defaults;
}

QByteArray encodeHiScores(const HiScoreTable& table)
{
    QByteArray bytes;
    bytes.reserve(HiScoreFileSize);
    for (const HiScoreEntry& entry : table) {
        const EntryBytes encoded = encodeEntry(entry);
        bytes.append(encoded.data(), EntrySize);
    }
    return bytes;
}

HiScoreTable decodeHiScores(QByteArrayView bytes)
{
    HiScoreTable table{};
    // The division drops an incomplete last row: 130 bytes give 3 rows, and the rest stay zeroed.
    // Bytes past the tenth row are ignored.
    const qsizetype completeRows = std::min<qsizetype>(bytes.size() / EntrySize, HiScoreRows);
    for (qsizetype row = 0; row < completeRows; ++row) {
        EntryBytes entry;
        std::copy_n(bytes.begin() + row * EntrySize, EntrySize, entry.begin());
        table[row] = decodeEntry(entry);
    }
    return table;
}

// A four-digit year gives ten characters, exactly DateCapacity.
QString hiScoreDate(QDate date)
{
    return date.toString(u"yyyy/MM/dd");
}

int RecordScore(HiScoreTable& table, int grandTotal, QDate today)
{
    // A tie goes above the older row: 286 on the default table takes index 3.
    const auto placed = std::find_if(table.begin(), table.end(),
                                     [grandTotal](const HiScoreEntry& entry) { return entry.Score <= grandTotal; });
    if (placed == table.end())
        return -1;
    // Whole rows move, left-over name bytes included; the new row starts as a
    // copy of the one it pushed down and keeps those bytes behind its empty name.
    std::move_backward(placed, table.end() - 1, table.end());
    placed->Score = grandTotal;
    placed->Name.assign({});
    placed->Date.setText(hiScoreDate(today));
    // Zero-based, so the caller can find the row whose name is still empty.
    return static_cast<int>(placed - table.begin());
}

} // namespace scores
