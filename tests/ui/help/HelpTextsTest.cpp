#include "HelpTestSupport.h"

#include "core/rules/Scoring.h"
#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/StaticText.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <array>

namespace {

using MemoTest = ::testing::TestWithParam<const char*>;

// A memo shows its whole text without scroll bars of its own: every line
// fits its width, all lines fit its height, and no English name is split.
TEST_P(MemoTest, ShowsItsWholeTextWrappedWithinItsBox)
{
    TGameHelp window;
    window.present();
    auto& memo = child<QPlainTextEdit>(window, GetParam());
    EXPECT_FALSE(memo.verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);

    const qreal width = memo.viewport()->width() - 2 * memo.document()->documentMargin();
    int lines = 0;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        const QString text = block.text();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            EXPECT_LE(line.naturalTextWidth(), width) << text.toStdString();
            if (i > 0) {
                EXPECT_FALSE(splitsAName(QStringView(text).first(line.textStart()),
                                         QStringView(text).sliced(line.textStart())))
                    << text.toStdString();
            }
        }
        lines += layout.lineCount();
    }
    EXPECT_GT(lines, memo.document()->blockCount()) << "some paragraph should need a second line";
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    EXPECT_LT(memo.cursorRect(end).bottom(), memo.viewport()->height());
}

// Each paragraph is indented by an ideographic space; blank lines only
// separate groups of paragraphs.
TEST_P(MemoTest, ParagraphsBeginWithAnIdeographicSpace)
{
    TGameHelp window;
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

using ExplanationTest = ::testing::TestWithParam<const char*>;

// An explanation wraps within its box and shows its whole text there,
// without splitting an English name.
TEST_P(ExplanationTest, FitsItsBox)
{
    TScoringHelp window;
    const auto& text = child<help::StaticText>(window, GetParam());
    ASSERT_FALSE(text.text().isEmpty());
    const QSize used = text.textSize();
    EXPECT_LE(used.width(), text.width());
    EXPECT_LE(used.height(), text.height());
    const QStringList lines = text.lines();
    EXPECT_GT(lines.size(), 1) << "the text should wrap";
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(splitsAName(lines[i - 1], lines[i])) << text.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ScoringHelp, ExplanationTest,
                         ::testing::Values("StaticText4", "StaticText5", "StaticText6", "ScComm1", "ScComm2",
                                           "ScComm3", "ScComm4", "ScComm5", "ScComm6", "ScComm7", "ScComm8",
                                           "ScComm9"));

// The bonus explanation names the bands the game pays, and the game pays
// nothing below the first.
TEST(ScoringHelpTest, TheBonusExplanationStatesTheBandsTheGamePays)
{
    TScoringHelp window;
    const QString text = child<help::StaticText>(window, "StaticText4").text();
    const QRegularExpression band(QStringLiteral("(\\d+)～(\\d+)点なら(\\d+)点"));
    std::vector<StatedBand> bands;
    for (const QRegularExpressionMatch& match : band.globalMatch(text))
        bands.push_back({match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()});
    const QRegularExpressionMatch last = QRegularExpression(QStringLiteral("(\\d+)点以上なら(\\d+)点")).match(text);
    ASSERT_TRUE(last.hasMatch()) << text.toStdString();
    expectTheBandsTheGamePays(bands, last.captured(1).toInt(), last.captured(2).toInt());
}

// Each explanation tells what the game pays for its example: a fixed score,
// the sum of the dice, or the sum plus the amount the game adds.
TEST(ScoringHelpTest, EachHandExplanationStatesWhatTheGamePaysForItsExample)
{
    TScoringHelp window;
    for (const HandExample& example : HandExamples) {
        const QString name = QStringLiteral("ScComm%1").arg(example.box);
        SCOPED_TRACE(name.toStdString());
        const QString text = child<help::StaticText>(window, name).text();
        const int score = rules::evaluateHand(example.dice).velmo[example.box];
        const int sum = rules::handValue(example.dice, rules::countFaces(example.dice));
        ASSERT_GT(score, 0) << "the example does not make its hand";
        if (example.box == rules::Straight || example.box == rules::Flush)
            EXPECT_TRUE(text.contains(QStringLiteral("%1点").arg(score))) << text.toStdString();
        else if (score == sum)
            EXPECT_TRUE(text.contains(u"合計です") && !text.contains(u'＋')) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral("合計＋%1点").arg(score - sum))) << text.toStdString();
    }
}

} // namespace
