#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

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
