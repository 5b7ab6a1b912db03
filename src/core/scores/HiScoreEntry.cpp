/*
 * Converts a high-score row to its 40 file bytes and back, and its texts to the code page and
 * back. On the way out, text passes through toCodePage, which cuts it to the capacity, then assign
 * and toField, and encodeEntry puts the fields at their offsets. On the way in, decodeEntry slices
 * the fields out and fromField bounds their lengths, so text() decodes only bytes of its own
 * field.
 */
#include "core/scores/HiScoreEntry.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cassert>

namespace scores {

namespace {

constexpr qsizetype ScoreOffset = 0;
constexpr qsizetype NameOffset = 4;
// A field is one length byte plus its capacity, so the date starts at 4 + 1 + 24 = 29 and ends at
// 29 + 1 + 10 = 40.
constexpr qsizetype DateOffset = NameOffset + 1 + NameCapacity;
static_assert(DateOffset + 1 + DateCapacity == EntrySize);

// No state is carried between calls, so a character that fails to convert cannot affect the next
// one.
constexpr auto Stateless = QStringConverter::Flag::Stateless;

// The length of the character that starts at index: two for a surrogate pair.
qsizetype characterLength(QStringView text, qsizetype index)
{
    // A surrogate without its partner, even at the very end of the text, counts as one, so the
    // loop in toCodePage still moves on.
    const bool pair = text[index].isHighSurrogate() && index + 1 < text.size()
                      && text[index + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

// Nothing checks the range: offset + N must stay within the 40 bytes, here and in place.
template <std::size_t N>
std::array<char, N> slice(const EntryBytes& bytes, qsizetype offset)
{
    std::array<char, N> part{};
    std::copy_n(bytes.begin() + offset, N, part.begin());
    return part;
}

template <std::size_t N>
void place(EntryBytes& bytes, qsizetype offset, const std::array<char, N>& part)
{
    std::copy(part.begin(), part.end(), bytes.begin() + offset);
}

// The code page keeps printable ASCII as it is, one byte a character (but
// not all the control characters). Such text, like every name of the default
// table, skips the converter, whose tables would otherwise be loaded at every
// start of the program.
constexpr bool isPrintableAscii(char16_t code)
{
    return code >= 0x20 && code <= 0x7E;
}

bool isPrintableAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isPrintableAscii(c.unicode()); });
}

bool isPrintableAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return isPrintableAscii(static_cast<unsigned char>(c)); });
}

} // namespace

// Works character by character, because a cut in the finished bytes could split a double-byte one.
// The printable ASCII path may cut by characters, since each is one byte there.
QByteArray toCodePage(QStringView text, qsizetype capacity)
{
    if (isPrintableAscii(text))
        return text.first(std::min(text.size(), capacity)).toLatin1();
    QStringEncoder encoder(CodePage, Stateless);
    QStringDecoder decoder(CodePage, Stateless);
    QByteArray result;
    for (qsizetype index = 0; index < text.size();) {
        const QStringView character = text.sliced(index, characterLength(text, index));
        index += character.size();
        QByteArray bytes = encoder.encode(character);
        // Only a character that reads back as itself is kept; the encoder's
        // own substitute would read back as something else.
        if (QString(decoder.decode(bytes)) != character)
            bytes = QByteArrayLiteral("?");
        // Stops at the first character that does not fit: with 23 of 24 bytes used, a two-byte one
        // ends the text at 23, and no shorter one after it is pulled forward.
        if (result.size() + bytes.size() > capacity)
            break;
        result += bytes;
    }
    return result;
}

template <int Capacity>
ShortString<Capacity> ShortString<Capacity>::fromField(const Field& field)
{
    ShortString string;
    // Read as unsigned, so a length byte of 0xFF means 255 and is cut to the capacity instead of
    // becoming -1.
    string.m_length = static_cast<std::uint8_t>(std::min<int>(static_cast<std::uint8_t>(field[0]), Capacity));
    std::copy(field.begin() + 1, field.end(), string.m_chars.begin());
    return string;
}

template <int Capacity>
auto ShortString<Capacity>::toField() const -> Field
{
    Field field{};
    field[0] = static_cast<char>(m_length);
    std::copy(m_chars.begin(), m_chars.end(), field.begin() + 1);
    return field;
}

template <int Capacity>
QString ShortString<Capacity>::text() const
{
    if (isPrintableAscii(bytes()))
        return QString::fromLatin1(bytes());
    return QStringDecoder(CodePage, Stateless).decode(bytes());
}

template <int Capacity>
void ShortString<Capacity>::assign(QByteArrayView encoded)
{
    // The caller must have cut the bytes already, as setText does through toCodePage.
    assert(encoded.size() <= Capacity);
    std::copy(encoded.begin(), encoded.end(), m_chars.begin());
    m_length = static_cast<std::uint8_t>(encoded.size());
}

// The template's bodies are in this source file, so another capacity needs its own instantiation
// here to link.
template class ShortString<NameCapacity>;
template class ShortString<DateCapacity>;

EntryBytes encodeEntry(const HiScoreEntry& entry)
{
    EntryBytes bytes{};
    // Shifting an unsigned copy gives the same byte order on every machine: 382 is 0x17E and is
    // stored as 7E 01 00 00.
    const auto score = static_cast<std::uint32_t>(entry.Score);
    for (int index = 0; index < 4; ++index)
        bytes[ScoreOffset + index] = static_cast<char>((score >> (8 * index)) & 0xFFu);
    place(bytes, NameOffset, entry.Name.toField());
    place(bytes, DateOffset, entry.Date.toField());
    return bytes;
}

HiScoreEntry decodeEntry(const EntryBytes& bytes)
{
    std::uint32_t score = 0;
    // Each byte goes through uint8_t first, or one of 0x80 and above could be sign-extended over
    // the higher bytes.
    for (int index = 0; index < 4; ++index)
        score |= std::uint32_t{static_cast<std::uint8_t>(bytes[ScoreOffset + index])} << (8 * index);
    using Name = ShortString<NameCapacity>;
    using Date = ShortString<DateCapacity>;
    return {static_cast<std::int32_t>(score),
            Name::fromField(slice<std::tuple_size_v<Name::Field>>(bytes, NameOffset)),
            Date::fromField(slice<std::tuple_size_v<Date::Field>>(bytes, DateOffset))};
}

} // namespace scores
