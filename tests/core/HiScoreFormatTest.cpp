#include "support/ScoresTestSupport.h"

#include "core/scores/HiScoreTable.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using scores::decodeHiScores;
using scores::encodeHiScores;
using scores::HiScoreEntry;
using scores::HiScoreTable;

// One entry written out byte by byte, the way the file lays it down.
QByteArray entryBytes(quint32 score, quint8 nameLength, QByteArray nameChars, quint8 dateLength, QByteArray dateChars)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((score >> shift) & 0xFF));
    bytes.append(static_cast<char>(nameLength));
    bytes.append(nameChars.leftJustified(24, '\0', true));
    bytes.append(static_cast<char>(dateLength));
    bytes.append(dateChars.leftJustified(10, '\0', true));
    return bytes;
}

// A small file as the game writes it: names with left-overs of longer
// names behind them, a double-byte name, a negative and a large score.
QByteArray goldenFile()
{
    QByteArray file;
    file += entryBytes(382, 4, "RosaLeftoverOfALongName", 10, "2001/01/01");
    file += entryBytes(0x12345678, 4, "\x8e\x52\x93\x63", 10, "2024/03/05");
    file += entryBytes(0xFFFFFFFB, 0, "Ghost bytes", 10, "1999/12/31");
    for (int row = 3; row < 10; ++row)
        file += entryBytes(static_cast<quint32>(100 - row), 24, QByteArray(24, static_cast<char>('a' + row)), 0, "zzzz");
    return file;
}

// Each field of an entry comes from its own bytes: score little-endian,
// name and date up to their lengths.
TEST(HiScoreFormat, GoldenFileReadsFieldByField)
{
    const QByteArray file = goldenFile();
    ASSERT_EQ(file.size(), 400);
    const HiScoreTable table = decodeHiScores(file);

    EXPECT_EQ(table[0].Score, 382);
    EXPECT_EQ(table[0].Name.text(), QStringLiteral("Rosa"));
    EXPECT_EQ(table[0].Date.text(), QStringLiteral("2001/01/01"));
    EXPECT_EQ(table[1].Score, 0x12345678);
    EXPECT_EQ(table[1].Name.text(), QString::fromUtf8("山田"));
    EXPECT_EQ(table[2].Score, -5);
    EXPECT_EQ(table[2].Name.text(), QString());
    EXPECT_EQ(table[9].Score, 91);
    EXPECT_EQ(table[9].Name.text(), QString(24, QLatin1Char('j')));
    EXPECT_EQ(table[9].Date.text(), QString());
}

// A table read and written again gives the same bytes, meaningless bytes
// after the lengths included.
TEST(HiScoreFormat, GoldenFileRoundTripsByteForByte)
{
    const QByteArray file = goldenFile();
    EXPECT_EQ(encodeHiScores(decodeHiScores(file)).toHex(), file.toHex());
}

struct CodePageCase
{
    const char* label;
    QString text;
    int capacity;
    QByteArray expected;
};

void PrintTo(const CodePageCase& test, std::ostream* out)
{
    *out << test.label;
}

class CodePage : public ::testing::TestWithParam<CodePageCase>
{};

// Names are stored as bytes of the code page and never overflow their field.
TEST_P(CodePage, StoresTextAsCodePageBytes)
{
    const CodePageCase& test = GetParam();
    EXPECT_EQ(scores::toCodePage(test.text, test.capacity).toHex(), test.expected.toHex());
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreFormat, CodePage,
    ::testing::Values(
        CodePageCase{"Ascii", QStringLiteral("Kit Chance"), 24, "Kit Chance"},
        CodePageCase{"Backslash", QStringLiteral("a\\b~"), 24, "a\\b~"},
        CodePageCase{"ControlCharacterAsTheCodePageHasIt", QStringLiteral("a\x1a"), 24, "a\x7f"},
        CodePageCase{"Kanji", QString::fromUtf8("山田"), 24, "\x8e\x52\x93\x63"},
        CodePageCase{"HalfWidthKana", QString::fromUtf8("ｱｲ"), 24, "\xb1\xb2"},
        CodePageCase{"ThirtyCharactersKeepTwentyFour", QString(30, QLatin1Char('x')), 24, QByteArray(24, 'x')},
        CodePageCase{"NotInCodePage", QString::fromUtf8("Zoë €"), 24, "Zo? ?"},
        CodePageCase{"SurrogatePairIsOneCharacter", QString::fromUtf8("a😀b"), 24, "a?b"},
        CodePageCase{"LoneSurrogate", QString(QChar(0xD800)), 24, "?"},
        CodePageCase{"CutNeverSplitsDoubleByte", QString(23, QLatin1Char('x')) + QString::fromUtf8("山"), 24,
                     QByteArray(23, 'x')},
        CodePageCase{"TwelveKanjiFillTheField", QString::fromUtf8("山山山山山山山山山山山山山"), 24,
                     QByteArray("\x8e\x52").repeated(12)},
        CodePageCase{"DateField", QStringLiteral("2024/03/05 extra"), 10, "2024/03/05"}),
    scores_test::ByLabel());

// Printable ASCII is stored without the converter, which is right only while
// the code page keeps each such character as the same one byte, both ways.
// (It does not for all control characters: 0x1A, 0x1C and 0x7F trade places.)
TEST(HiScoreFormat, TheCodePageKeepsPrintableAsciiByteForByte)
{
    QStringEncoder encoder(scores::CodePage, QStringConverter::Flag::Stateless);
    QStringDecoder decoder(scores::CodePage, QStringConverter::Flag::Stateless);
    ASSERT_TRUE(encoder.isValid() && decoder.isValid());
    for (char16_t code = 0x20; code < 0x7F; ++code) {
        const QString character(QChar{code});
        const QByteArray byte(1, static_cast<char>(code));
        EXPECT_EQ(QByteArray(encoder.encode(character)).toHex(), byte.toHex());
        EXPECT_EQ(QString(decoder.decode(byte)), character) << static_cast<int>(code);
        scores::ShortString<scores::NameCapacity> name;
        name.assign(byte);
        EXPECT_EQ(name.text(), character) << static_cast<int>(code);
    }
}

// A damaged file: what each row must show.
struct DamagedCase
{
    const char* label;
    QByteArray bytes;
    int completeRows;  // rows that hold the sound table's entry
};

void PrintTo(const DamagedCase& test, std::ostream* out)
{
    *out << test.label;
}

// A sound table to damage: ten distinct rows.
HiScoreTable soundTable()
{
    HiScoreTable table = scores::defaultHiScores();
    table[4].Name.setText(QString::fromUtf8("山田"));
    return table;
}

QByteArray withByte(QByteArray bytes, qsizetype index, char value)
{
    bytes[index] = value;
    return bytes;
}

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator generator(20240305);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase>
{};

// Every row of a damaged file is a valid entry: whole entries as they
// were, the rest empty rows, and nothing read from beyond a field.
TEST_P(DamagedFile, LoadsOnlyValidEntries)
{
    const DamagedCase& test = GetParam();
    const HiScoreTable table = decodeHiScores(test.bytes);
    const HiScoreTable sound = soundTable();

    for (int row = 0; row < scores::HiScoreRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_LE(table[row].Name.length(), scores::NameCapacity);
        EXPECT_LE(table[row].Date.length(), scores::DateCapacity);
        if (row < test.completeRows)
            EXPECT_EQ(table[row], sound[row]);
        else
            EXPECT_EQ(table[row], HiScoreEntry{});
    }
    EXPECT_EQ(encodeHiScores(table).size(), scores::HiScoreFileSize);
}

INSTANTIATE_TEST_SUITE_P(
    HiScoreFormat, DamagedFile,
    ::testing::Values(DamagedCase{"Empty", {}, 0},
                      DamagedCase{"Bytes39", encodeHiScores(soundTable()).left(39), 0},
                      DamagedCase{"Bytes41", encodeHiScores(soundTable()).left(41), 1},
                      DamagedCase{"Bytes399", encodeHiScores(soundTable()).left(399), 9},
                      DamagedCase{"Bytes1000", encodeHiScores(soundTable()) + randomBytes(600), 10}),
    scores_test::ByLabel());

// A length byte of 255 shows the whole field and not one byte after it.
TEST(HiScoreFormat, OverlongLengthsAreCutToTheField)
{
    QByteArray file = goldenFile();
    file = withByte(file, 4, '\xff');   // row 0, name
    file = withByte(file, 29, '\xff');  // row 0, date
    const HiScoreTable table = decodeHiScores(file);

    EXPECT_EQ(table[0].Name.length(), 24);
    EXPECT_EQ(table[0].Name.text(), QStringLiteral("RosaLeftoverOfALongName") + QChar(0));
    EXPECT_EQ(table[0].Date.text(), QStringLiteral("2001/01/01"));
    EXPECT_EQ(table[1], decodeHiScores(goldenFile())[1]);
}

// Random bytes give ten valid rows, and saving them gives 400 bytes that
// read back as the same table.
TEST(HiScoreFormat, RandomBytesLoadAsValidRows)
{
    const HiScoreTable table = decodeHiScores(randomBytes(400));
    for (const HiScoreEntry& entry : table) {
        EXPECT_LE(entry.Name.length(), scores::NameCapacity);
        EXPECT_LE(entry.Date.length(), scores::DateCapacity);
    }
    const QByteArray saved = encodeHiScores(table);
    EXPECT_EQ(saved.size(), 400);
    EXPECT_EQ(decodeHiScores(saved), table);
}

} // namespace
