#pragma once

#include <QSize>
#include <QString>

class QHBoxLayout;
class QLabel;
class QTableView;
class QVBoxLayout;
class QWidget;

// What the coach's windows share of their look: the page, its headings and
// its tables.
namespace coach_view {

// Makes a window one of the coach's: named by its caption, in white on the
// coach's green, with a column of the given spacing inside the usual margins.
// The column scrolls where the window is smaller than it, as on a small
// screen; the focus brings what it reaches into view.
QVBoxLayout* makeCoachPage(QWidget& window, const QString& name, const QString& caption, int spacing);

// A row of controls at the foot of a coach's page, in view below what scrolls.
QHBoxLayout* addPageFoot(QWidget& window);

// How large the window must be to show its whole page, and its foot, without
// scrolling, at least as wide as given.
QSize wholePageSize(const QWidget& window, int width);

// A table of the coach's windows: whole rows chosen one at a time, read
// only, in the sheet's row colours and lettering. The table's model must be
// set already.
void styleTable(QTableView& table, const QString& name);

// Makes the table's row the current and chosen one, in view. While the
// table has not the focus, nothing of it is told: Qt would tell a screen
// reader that the focus moved into the table, away from the control the
// player is using, and the view's own followers are not called either.
void chooseRow(QTableView& table, int row);

// A heading over rows, in the page's lettering.
QLabel* headingLabel(QWidget* parent, const QString& name);

// A short warning at a window's foot, hidden until there is trouble to tell.
QLabel* troubleLabel(QWidget* parent, const QString& name, const QString& text);
// Shows the warning with what is wrong as its tool tip and for a screen
// reader, or hides it when told nothing.
void tellTrouble(QLabel& label, const QString& told);

} // namespace coach_view
