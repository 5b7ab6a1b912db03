#pragma once

#include "ui/coach/RetryPanel.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// A player's hands on a retry panel: the dice, Throw and the open boxes,
// by clicks or by keys, as the controls take them.
class RetryControls
{
public:
    enum class By { Clicks, Keys };

    explicit RetryControls(coach_view::RetryPanel& panel) : m_panel{panel} {}

    QCheckBox* die(int slot) const { return m_panel.findChild<QCheckBox*>(QStringLiteral("Die%1").arg(slot)); }
    QPushButton* throwButton() const { return m_panel.findChild<QPushButton*>(QStringLiteral("Throw")); }
    QListWidget* boxes() const { return m_panel.findChild<QListWidget*>(QStringLiteral("OpenBoxes")); }

    // The list's row of the box, by sheet index; -1 when it is not listed.
    int rowOf(int box) const
    {
        for (int row = 0; row < boxes()->count(); ++row)
            if (boxes()->item(row)->data(Qt::UserRole).toInt() == box)
                return row;
        return -1;
    }

    // Takes the action: marks the dice it throws and throws them, or scores its box.
    void take(const strategy::Action& action, By by) const
    {
        if (action.kind == strategy::ActionKind::Fix)
            score(action.box, by);
        else
            throwAgain(action.rethrow, by);
    }

    void throwAgain(const rules::SlotSet& thrown, By by) const
    {
        for (int slot = 1; slot <= rules::DiceCount; ++slot) {
            if (!thrown[slot])
                continue;
            if (by == By::Keys)
                QTest::keyClick(focused(), static_cast<Qt::Key>(Qt::Key_0 + slot));
            else
                QTest::mouseClick(die(slot), Qt::LeftButton, {}, QPoint(10, 10));
        }
        if (by == By::Keys)
            QTest::keyClick(focused(), Qt::Key_Return);
        else
            QTest::mouseClick(throwButton(), Qt::LeftButton);
    }

    void score(int box, By by) const
    {
        const int row = rowOf(box);
        ASSERT_GE(row, 0) << "box " << box << " is not open";
        QListWidget* list = boxes();
        if (by == By::Clicks) {
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }

private:
    QWidget* focused() const
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : &m_panel;
    }

    coach_view::RetryPanel& m_panel;
};
