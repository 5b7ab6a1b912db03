#pragma once

#include "core/rules/Scoring.h"
#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/StaticText.h"
#include "ui/help/Ver.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

// The control of the given name and kind inside a window; fails the test
// (and throws, so the test stops) when there is none.
template <typename Control = QWidget>
Control& child(const QWidget& window, const QString& name)
{
    auto* const found = window.findChild<Control*>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name.toStdString() << " of that kind";
        throw std::runtime_error("missing control");
    }
    return *found;
}

// The help and version windows make their controls just before they are
// first shown. A test that reaches the controls of a window it does not
// otherwise show shows it once; the version dialog, which is modal, is
// hidden again at once.
inline void showOnce(QDialog& dialog)
{
    dialog.show();
    dialog.hide();
}

// The three windows, built as the program builds them. They make their
// controls when first shown, in the language in use then, so each is shown
// as soon as it is built.
struct ShownWindows
{
    ShownWindows()
    {
        showOnce(verDlg);
        scoringHelp.present();
        gameHelp.present();
    }

    TVerDlg verDlg;
    TScoringHelp scoringHelp;
    TGameHelp gameHelp;
};

// The middle of a scroll bar's arrow that steps forward (down or right).
inline QPoint forwardArrow(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar).center();
}

// Clicks the way the window system delivers a click, to the window under the
// mouse, so that a modal dialog can refuse it.
inline void clickAsTheUser(QWidget& target, QPoint at)
{
    QTest::mouseClick(target.window()->windowHandle(), Qt::LeftButton, {}, target.mapTo(target.window(), at));
}

// Whether a line ending in before and going on with after splits an English
// name such as "1st Roll" or "Three of A Kind" in two.
inline bool splitsAName(QStringView before, QStringView after)
{
    const auto isNamePart = [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); };
    const QStringView ending = before.trimmed();
    return !ending.isEmpty() && !after.isEmpty() && isNamePart(ending.back()) && isNamePart(after.front());
}

// No line ends inside an English name written in a Japanese text.
inline void expectNoNameSplit(const QStringList& lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(splitsAName(lines[i - 1], lines[i])) << lines[i - 1].toStdString();
}

// The quoted names of an English text ("Full House Same Color") stay whole.
inline void expectNoQuotedNameSplit(const QStringList& lines)
{
    qsizetype quotes = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        quotes += lines[i].count(u'"');
        EXPECT_EQ(quotes % 2, 0) << "a name is split after: " << lines[i].toStdString();
    }
}

using NamesCheck = void (*)(const QStringList& lines);

// The lines a memo sets its text in.
inline QStringList memoLines(const QPlainTextEdit& memo)
{
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i)
            lines.append(block.text().mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
    }
    return lines;
}

// The height a memo's lines take, from the top of its viewport.
inline int usedHeight(const QPlainTextEdit& memo)
{
    QTextCursor end(memo.document());
    end.movePosition(QTextCursor::End);
    return memo.cursorRect(end).bottom() + 1;
}

// A memo shows its whole text without scroll bars of its own: every line
// fits its width, all lines fit its height, and no name is split.
inline void expectWholeText(const QPlainTextEdit& memo, NamesCheck expectNamesWhole = expectNoQuotedNameSplit)
{
    SCOPED_TRACE(memo.objectName().toStdString());
    EXPECT_FALSE(memo.verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);
    const qreal width = memo.viewport()->width() - 2 * memo.document()->documentMargin();
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), width) << block.text().toStdString();
    }
    EXPECT_LE(usedHeight(memo), memo.viewport()->height());
    expectNamesWhole(memoLines(memo));
}

// An explanation shows its whole text within its box, and no name is split.
inline void expectWholeText(const help::StaticText& text, NamesCheck expectNamesWhole = expectNoQuotedNameSplit)
{
    SCOPED_TRACE(text.objectName().toStdString());
    const QSize used = text.textSize();
    EXPECT_LE(used.width(), text.width());
    EXPECT_LE(used.height(), text.height());
    expectNamesWhole(text.lines());
}

// A band that a bonus explanation names: raw totals from low to high earn
// the amount; the last band has no high end.
struct StatedBand
{
    int low;
    int high;
    int amount;
};

// The bands stated are the two bands the game pays and then the last, and
// the game pays nothing below the first.
inline void expectTheBandsTheGamePays(const std::vector<StatedBand>& bands, int lastLow, int lastAmount)
{
    EXPECT_EQ(bands.size(), 2u);
    int lowest = lastLow;
    for (const StatedBand& band : bands) {
        SCOPED_TRACE(band.low);
        for (int total = band.low; total <= band.high; ++total)
            EXPECT_EQ(rules::numberBonus(total).total(), band.amount) << total;
        EXPECT_NE(rules::numberBonus(band.high + 1).total(), band.amount);
        lowest = std::min(lowest, band.low);
    }
    for (int total = lastLow; total <= 105; ++total)
        EXPECT_EQ(rules::numberBonus(total).total(), lastAmount) << total;
    EXPECT_EQ(rules::numberBonus(lowest - 1).total(), 0);
}

struct HandExample
{
    int box;
    rules::Dice dice;
};

// The dice of the example pictures, by box of the Velmo Section.
inline constexpr std::array HandExamples = {
    HandExample{rules::TwoPairSameColor, {{2, 2, 5, 5, 3}}}, HandExample{rules::ThreeOfAKind, {{3, 3, 3, 2, 5}}},
    HandExample{rules::Straight, {{2, 3, 4, 5, 6}}},         HandExample{rules::Flush, {{2, 2, 5, 5, 2}}},
    HandExample{rules::FullHouse, {{2, 2, 6, 6, 6}}},        HandExample{rules::FullHouseSameColor, {{2, 2, 5, 5, 5}}},
    HandExample{rules::FourOfAKind, {{3, 3, 3, 3, 5}}},      HandExample{rules::Chaos, {{3, 3, 2, 6, 5}}},
    HandExample{rules::Velmos, {{6, 6, 6, 6, 6}}},
};
