// Loads arbitrary bytes as a high-score file. Every row must come out a valid
// entry whose texts are read from their own fields only, and saving the
// table must give exactly 400 bytes that load as the same table.
#include "core/scores/HiScoreTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

using scores::EntryBytes;
using scores::HiScoreEntry;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// Offsets of the fields within a record: [first, last).
struct Field
{
    qsizetype first;
    qsizetype last;
};

constexpr Field ScoreField{0, 4};
constexpr Field NameField{4, 29};
constexpr Field DateField{29, 40};

// The record with every byte outside the field inverted.
EntryBytes scrambledOutside(EntryBytes record, Field field)
{
    for (qsizetype index = 0; index < scores::EntrySize; ++index)
        if (index < field.first || index >= field.last)
            record[index] = static_cast<char>(~record[index]);
    return record;
}

void checkEntry(const HiScoreEntry& entry)
{
    check(entry.Name.length() <= scores::NameCapacity, "name length within 24");
    check(entry.Date.length() <= scores::DateCapacity, "date length within 10");
    check(scores::toCodePage(entry.Name.text(), scores::NameCapacity).size() <= scores::NameCapacity,
          "a shown name stores within 24 bytes");
}

// Each field reads the same whatever the bytes around it hold, and a record
// whose lengths are sound is written back byte for byte.
void checkRecord(const EntryBytes& record)
{
    const HiScoreEntry entry = scores::decodeEntry(record);
    checkEntry(entry);
    check(scores::decodeEntry(scrambledOutside(record, ScoreField)).Score == entry.Score, "score from its field");
    check(scores::decodeEntry(scrambledOutside(record, NameField)).Name == entry.Name, "name from its field");
    check(scores::decodeEntry(scrambledOutside(record, DateField)).Date == entry.Date, "date from its field");

    const bool soundLengths = static_cast<std::uint8_t>(record[NameField.first]) <= scores::NameCapacity
                              && static_cast<std::uint8_t>(record[DateField.first]) <= scores::DateCapacity;
    if (soundLengths)
        check(scores::encodeEntry(entry) == record, "a sound record round-trips");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const scores::HiScoreTable table = scores::decodeHiScores(bytes);
    std::for_each(table.begin(), table.end(), checkEntry);

    const qsizetype completeRows = std::min<qsizetype>(bytes.size() / scores::EntrySize, scores::HiScoreRows);
    for (qsizetype row = 0; row < completeRows; ++row) {
        EntryBytes record;
        std::copy_n(bytes.begin() + row * scores::EntrySize, scores::EntrySize, record.begin());
        check(table[row] == scores::decodeEntry(record), "a complete row is its record");
        checkRecord(record);
    }
    for (qsizetype row = completeRows; row < scores::HiScoreRows; ++row)
        check(table[row] == HiScoreEntry{}, "a row without a record is empty");

    const QByteArray saved = scores::encodeHiScores(table);
    check(saved.size() == scores::HiScoreFileSize, "a save writes 400 bytes");
    check(scores::decodeHiScores(saved) == table, "a saved table loads as itself");
    return 0;
}
