#include "HelpTestSupport.h"

#include "ui/help/Language.h"
#include "ui/platform/Announce.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString accessibleText(QObject* object, QAccessible::Text kind = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(object)->text(kind);
}

// While a screen reader listens (the platform's test listener stands for
// one), the windows are made for it.
class WithAScreenReader : public ::testing::Test
{
protected:
    void SetUp() override { platform::setAnnouncementListener([](QWidget*, const QString&) {}); }
    void TearDown() override { platform::setAnnouncementListener({}); }
};

// Escape closes either help window, as its close box does.
TEST(HelpWindowKeys, EscapeClosesBothHelpWindows)
{
    TGameHelp gameHelp;
    TScoringHelp scoringHelp;
    for (help::HelpWindow* window : {static_cast<help::HelpWindow*>(&gameHelp), static_cast<help::HelpWindow*>(&scoringHelp)}) {
        window->present();
        ASSERT_TRUE(window->isVisible());
        QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    }
}

// Without a screen reader the game help is the page it was designed: two
// memos, and nothing below the operating text.
TEST(HelpWithoutAScreenReader, TheGameHelpKeepsItsDesignedPage)
{
    ASSERT_FALSE(platform::screenReaderListens());
    TGameHelp window;
    window.present();
    EXPECT_EQ(window.page()->findChild<QPlainTextEdit*>(QStringLiteral("Memo3")), nullptr);
    EXPECT_EQ(window.page()->height(), 1337);
}

// The game help ends with a section on keys and screen readers, under its
// heading, below the operating text; the memos are named by their headings.
TEST_F(WithAScreenReader, TheGameHelpEndsWithKeysAndScreenReaders)
{
    TGameHelp window;
    window.present();
    auto& above = child<QPlainTextEdit>(window, QStringLiteral("Memo2"));
    auto& memo = child<QPlainTextEdit>(window, QStringLiteral("Memo3"));
    auto& heading = child<QLabel>(window, QStringLiteral("Label3"));
    EXPECT_EQ(heading.text(), QStringLiteral("◆ キーボードとスクリーンリーダー"));
    EXPECT_EQ(heading.y(), above.geometry().bottom() + 1 + 7);
    EXPECT_EQ(memo.y(), heading.y() + 24);
    EXPECT_EQ(window.page()->height(), memo.geometry().bottom() + 1);
    expectWholeText(memo, expectNoNameSplit);
    for (const QString& paragraph : memo.toPlainText().split(u'\n'))
        EXPECT_TRUE(paragraph.isEmpty() || paragraph.startsWith(QChar(0x3000))) << paragraph.toStdString();
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("Tab"))) << memo.toPlainText().toStdString();
    EXPECT_EQ(accessibleText(&child<QPlainTextEdit>(window, QStringLiteral("Memo1"))), QStringLiteral("遊び方"));
    EXPECT_EQ(accessibleText(&above), QStringLiteral("操作方法"));
    EXPECT_EQ(accessibleText(&memo), QStringLiteral("キーボードとスクリーンリーダー"));
}

TEST_F(WithAScreenReader, InEnglishTooTheGameHelpEndsWithKeysAndScreenReaders)
{
    const help::Translation english(help::Language::English);
    TGameHelp window;
    window.present();
    auto& memo = child<QPlainTextEdit>(window, QStringLiteral("Memo3"));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("Label3")).text(), QStringLiteral("◆ Keys and screen readers"));
    expectWholeText(memo);
    EXPECT_TRUE(memo.toPlainText().contains(QStringLiteral("The space bar or Enter presses \"Shoot\"")))
        << memo.toPlainText().toStdString();
    for (QChar c : memo.toPlainText())
        EXPECT_LT(c.unicode(), 0x3000) << "Japanese in the English text";
    EXPECT_GE(memo.y(), child<QPlainTextEdit>(window, QStringLiteral("Memo2")).geometry().bottom());
    EXPECT_EQ(window.page()->height(), memo.geometry().bottom() + 1);
}

// A screen reader that starts after the game help was first shown finds the
// section the next time the window shows.
TEST(HelpWithALateScreenReader, TheSectionComesWhenTheWindowShowsAgain)
{
    TGameHelp window;
    window.present();
    window.close();
    EXPECT_EQ(window.page()->findChild<QPlainTextEdit*>(QStringLiteral("Memo3")), nullptr);
    platform::setAnnouncementListener([](QWidget*, const QString&) {});
    window.present();
    EXPECT_NE(window.page()->findChild<QPlainTextEdit*>(QStringLiteral("Memo3")), nullptr);
    platform::setAnnouncementListener({});
}

// The arrow keys move a caret line by line through the memo, and the
// window scrolls to keep the caret in view.
TEST_F(WithAScreenReader, TheArrowKeysMoveACaretLineByLine)
{
    TGameHelp window;
    window.present();
    auto& memo = child<QPlainTextEdit>(window, QStringLiteral("Memo2"));
    memo.setFocus();
    const int lines = static_cast<int>(memoLines(memo).size());
    int previousLine = memo.textCursor().block().layout()->lineForTextPosition(memo.textCursor().positionInBlock()).lineNumber();
    int previousBlock = memo.textCursor().blockNumber();
    for (int line = 1; line < lines; ++line) {
        QTest::keyClick(&memo, Qt::Key_Down);
        const QTextCursor caret = memo.textCursor();
        const int lineInBlock = caret.block().layout()->lineForTextPosition(caret.positionInBlock()).lineNumber();
        EXPECT_TRUE(caret.blockNumber() != previousBlock || lineInBlock != previousLine) << line;
        previousBlock = caret.blockNumber();
        previousLine = lineInBlock;
        const QPoint inView = memo.viewport()->mapTo(window.viewport(), memo.cursorRect().center());
        EXPECT_TRUE(window.viewport()->rect().contains(inView)) << line;
    }
    EXPECT_GT(window.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(memo.textInteractionFlags() & Qt::TextSelectableByKeyboard) << "a caret is shown";
}

// The scoring help's texts read as labels named by their texts, and each
// example picture is named by its hand and described by its dice.
TEST_F(WithAScreenReader, TheScoringHelpsTextsAndPicturesRead)
{
    TScoringHelp window;
    window.present();
    const QList<help::StaticText*> texts = window.page()->findChildren<help::StaticText*>();
    EXPECT_EQ(texts.size(), 12);
    for (help::StaticText* text : texts) {
        QAccessibleInterface* const readable = QAccessible::queryAccessibleInterface(text);
        EXPECT_EQ(readable->role(), QAccessible::StaticText);
        EXPECT_EQ(readable->text(QAccessible::Name), text->text());
    }
    auto& first = child<QLabel>(window, QStringLiteral("Image1"));
    EXPECT_EQ(accessibleText(&first), QStringLiteral("Two Pair Same Color, example"));
    EXPECT_EQ(accessibleText(&first, QAccessible::Description), QStringLiteral("2 blue, 2 blue, 5 blue, 5 blue, 3 green"));
    auto& last = child<QLabel>(window, QStringLiteral("Image9"));
    EXPECT_EQ(accessibleText(&last), QStringLiteral("VELMOS, example"));
    EXPECT_EQ(accessibleText(&last, QAccessible::Description),
              QStringLiteral("6 orange, 6 orange, 6 orange, 6 orange, 6 orange"));
}

// A screen reader reads a dialog's labels of three words and more as it
// opens: the title says the program and its version.
TEST(VersionDialogForAScreenReader, TheTitleNamesTheVersion)
{
    TVerDlg dialog;
    showOnce(dialog);
    auto& title = child<QLabel>(dialog, QStringLiteral("Label1"));
    const QString version = child<QLabel>(dialog, QStringLiteral("Label4")).text().mid(4);
    EXPECT_EQ(title.text(), QStringLiteral("VELMO Dice"));
    EXPECT_EQ(accessibleText(&title), QStringLiteral("VELMO Dice, version ") + version);
}

} // namespace
