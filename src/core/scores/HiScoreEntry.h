#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace scores {

inline constexpr int HiScoreRows = 10;
inline constexpr int NameCapacity = 24;
inline constexpr int DateCapacity = 10;
inline constexpr qsizetype EntrySize = 40;
inline constexpr qsizetype HiScoreFileSize = HiScoreRows * EntrySize;

// The code page in which names and dates are kept, one or two bytes a
// character.
inline constexpr char CodePage[] = "windows-31j";

// The bytes of text in the code page, cut so that they fit into capacity
// bytes without splitting a double-byte character. A character the code page
// cannot hold becomes "?".
QByteArray toCodePage(QStringView text, qsizetype capacity);

// A length-prefixed string with room for Capacity bytes. The bytes after the
// length carry no meaning but are kept, so that a row read from the file is
// written back exactly as it was.
template <int Capacity>
class ShortString
{
public:
    using Field = std::array<char, 1 + Capacity>;

    // Takes a field of the file: the length byte, then the characters. A
    // length beyond the capacity is cut to the capacity, so no byte from
    // outside the field ever belongs to the text.
    static ShortString fromField(const Field& field);
    Field toField() const;

    int length() const { return m_length; }
    QByteArrayView bytes() const { return {m_chars.data(), m_length}; }
    QString text() const;

    // Replaces the text; the bytes after the new length stay as they were.
    void assign(QByteArrayView encoded);
    void setText(QStringView text) { assign(toCodePage(text, Capacity)); }

    friend bool operator==(const ShortString&, const ShortString&) = default;

private:
    std::uint8_t m_length{};
    std::array<char, Capacity> m_chars{};
};

// One row of the best-ten table.
struct HiScoreEntry
{
    std::int32_t Score{};
    ShortString<NameCapacity> Name;
    ShortString<DateCapacity> Date;

    friend bool operator==(const HiScoreEntry&, const HiScoreEntry&) = default;
};

using EntryBytes = std::array<char, EntrySize>;

// The 40 bytes of a row: little-endian Score at 0, Name at 4, Date at 29.
EntryBytes encodeEntry(const HiScoreEntry& entry);
HiScoreEntry decodeEntry(const EntryBytes& bytes);

} // namespace scores
