#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/rules/Scoring.h"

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
