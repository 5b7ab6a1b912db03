#include "HelpTestSupport.h"

#include "core/rules/Scoring.h"
#include "ui/help/Language.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using MemoTest = ::testing::TestWithParam<const char*>;

// Each paragraph is indented by an ideographic space; blank lines only
// separate groups of paragraphs.
TEST_P(MemoTest, ParagraphsBeginWithAnIdeographicSpace)
{
    TGameHelp window;
    window.present();
    const QStringList paragraphs = child<QPlainTextEdit>(window, GetParam()).toPlainText().split(u'\n');
    ASSERT_FALSE(paragraphs.isEmpty());
    EXPECT_FALSE(paragraphs.front().isEmpty());
    EXPECT_FALSE(paragraphs.back().isEmpty());
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty())
            continue;
        EXPECT_TRUE(paragraph.startsWith(QChar(0x3000))) << paragraph.toStdString();
        EXPECT_GT(paragraph.size(), 1);
    }
    EXPECT_FALSE(paragraphs.join(u'\n').contains(u"\n\n\n"));
}

INSTANTIATE_TEST_SUITE_P(GameHelp, MemoTest, ::testing::Values("Memo1", "Memo2"));

// The memos are read-only.
TEST(GameHelpTest, TheMemosCannotBeEdited)
{
    TGameHelp window;
    window.present();
    auto& memo = child<QPlainTextEdit>(window, "Memo1");
    const QString before = memo.toPlainText();
    memo.setFocus();
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&memo, "abc");
    QTest::keyClick(&memo, Qt::Key_Delete);
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_EQ(memo.toPlainText(), before);
}

// The paging and arrow keys scroll the game help even while a memo holds
// the focus; the memo's text can still be selected and copied.
TEST(GameHelpTest, KeysScrollTheWindowWhileAMemoHasTheFocus)
{
    TGameHelp window;
    window.present();
    auto& memo = child<QPlainTextEdit>(window, "Memo1");
    memo.setFocus();
    QScrollBar& bar = *window.verticalScrollBar();
    QTest::keyClick(&memo, Qt::Key_PageDown);
    const int paged = bar.value();
    EXPECT_GT(paged, 0);
    QTest::keyClick(&memo, Qt::Key_Down);
    EXPECT_GT(bar.value(), paged);

    QTest::keySequence(&memo, QKeySequence::SelectAll);
    EXPECT_EQ(memo.textCursor().selectedText().size(), memo.toPlainText().size());
}

// How a language states what the scoring help explains.
struct LanguageCase
{
    const char* name;
    help::Language language;
    NamesCheck expectNamesWhole;
    // The bonus explanation's bands, by the groups low, high and amount, and
    // its last band, which has no high end.
    const char16_t* band;
    const char16_t* lastBand;
    // A hand explanation's score: a fixed score, the sum of the dice, or the
    // sum plus the amount the game adds.
    const char16_t* fixedScore;
    const char16_t* sum;
    const char16_t* sumPlus;

    friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }
};

// The windows in a language, beside the windows as designed.
class HelpInEachLanguage : public ::testing::TestWithParam<LanguageCase>
{
protected:
    ShownWindows designed;
    help::Translation translation{GetParam().language};
    ShownWindows shown;
};

TEST_P(HelpInEachLanguage, TheMemosShowTheirWholeTexts)
{
    for (const char* name : {"Memo1", "Memo2"}) {
        const auto& memo = child<QPlainTextEdit>(shown.gameHelp, name);
        expectWholeText(memo, GetParam().expectNamesWhole);
        EXPECT_GT(memoLines(memo).size(), memo.document()->blockCount()) << "some paragraph should need a second line";
    }
}

// The explanations of the sections and of the hands wrap within their boxes.
TEST_P(HelpInEachLanguage, EveryExplanationFitsItsBox)
{
    const auto texts = shown.scoringHelp.findChildren<help::StaticText*>();
    ASSERT_EQ(texts.size(), 3 + 9);
    for (const help::StaticText* text : texts) {
        EXPECT_FALSE(text->text().isEmpty());
        expectWholeText(*text, GetParam().expectNamesWhole);
        EXPECT_GT(text->lines().size(), 1) << text->objectName().toStdString() << " should wrap";
    }
}

// The bonus explanation names the bands the game pays, and the game pays
// nothing below the first.
TEST_P(HelpInEachLanguage, TheBonusExplanationStatesTheBandsTheGamePays)
{
    const QString text = child<help::StaticText>(shown.scoringHelp, "StaticText4").text();
    std::vector<StatedBand> bands;
    for (const QRegularExpressionMatch& match : QRegularExpression(QString::fromUtf16(GetParam().band)).globalMatch(text))
        bands.push_back({match.captured(u"low").toInt(), match.captured(u"high").toInt(), match.captured(u"amount").toInt()});
    const QRegularExpressionMatch last = QRegularExpression(QString::fromUtf16(GetParam().lastBand)).match(text);
    ASSERT_TRUE(last.hasMatch()) << text.toStdString();
    expectTheBandsTheGamePays(bands, last.captured(u"low").toInt(), last.captured(u"amount").toInt());
}

// Each hand's explanation tells what the game pays for its example.
TEST_P(HelpInEachLanguage, EachHandExplanationStatesWhatTheGamePaysForItsExample)
{
    const LanguageCase& language = GetParam();
    const QString sumPlus = QString::fromUtf16(language.sumPlus);
    for (const HandExample& example : HandExamples) {
        const QString name = QStringLiteral("ScComm%1").arg(example.box);
        SCOPED_TRACE(name.toStdString());
        const QString text = child<help::StaticText>(shown.scoringHelp, name).text();
        const int score = rules::evaluateHand(example.dice).velmo[example.box];
        const int sum = rules::handValue(example.dice, rules::countFaces(example.dice));
        ASSERT_GT(score, 0) << "the example does not make its hand";
        if (example.box == rules::Straight || example.box == rules::Flush) {
            EXPECT_TRUE(text.contains(QString::fromUtf16(language.fixedScore).arg(score))) << text.toStdString();
        } else if (score == sum) {
            EXPECT_TRUE(text.contains(QString::fromUtf16(language.sum))) << text.toStdString();
            EXPECT_FALSE(text.contains(sumPlus.first(sumPlus.indexOf(u"%1")))) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(sumPlus.arg(score - sum))) << text.toStdString();
        }
    }
}

// The version dialog's lines say something, fit in it uncut where they were
// designed, and keep the game's name and version.
TEST_P(HelpInEachLanguage, TheVersionDialogsLinesFit)
{
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        const auto& label = child<QLabel>(shown.verDlg, name);
        EXPECT_FALSE(label.text().trimmed().isEmpty());
        EXPECT_TRUE(shown.verDlg.rect().contains(label.geometry()));
        EXPECT_GE(label.width(), label.sizeHint().width()) << "the text is cut";
        EXPECT_EQ(label.geometry().topLeft(), child<QLabel>(designed.verDlg, name).geometry().topLeft());
    }
    EXPECT_EQ(child<QLabel>(shown.verDlg, "Label1").text(), QStringLiteral("VELMO Dice"));
    EXPECT_EQ(child<QLabel>(shown.verDlg, "Label4").text(), QStringLiteral("Ver 1.01"));
}

INSTANTIATE_TEST_SUITE_P(
    Help, HelpInEachLanguage,
    ::testing::Values(LanguageCase{"Japanese", help::Language::Japanese, expectNoNameSplit,
                                   u"(?<low>\\d+)～(?<high>\\d+)点なら(?<amount>\\d+)点",
                                   u"(?<low>\\d+)点以上なら(?<amount>\\d+)点", u"%1点", u"合計です", u"合計＋%1点"},
                      LanguageCase{"English", help::Language::English, expectNoQuotedNameSplit,
                                   u"(?<amount>\\d+) points for (?<low>\\d+) to (?<high>\\d+)",
                                   u"(?<amount>\\d+) points for (?<low>\\d+) or more", u"score is %1",
                                   u"sum of the dice.", u"sum of the dice plus %1."}),
    [](const ::testing::TestParamInfo<LanguageCase>& row) { return std::string(row.param.name); });

} // namespace
