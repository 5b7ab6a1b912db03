#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidgetItem;
class QTableView;
class QVBoxLayout;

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

// How large the window must be to show its whole page as it would be laid
// out, and its foot, without scrolling, at least as wide as given.
QSize wholePageSize(const QWidget& window, int width);

// Sizes the window to show its whole page, as far as its screen's work
// area allows; one not shown yet is centred over the given window, or on
// the screen, and kept whole on its work area.
void fitOnScreen(QWidget& window, const QWidget* over);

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
// A label of a row of figures, in the page's italic of the given size.
QLabel* rowLabel(QWidget* row, const QString& name, Qt::Alignment alignment, int pixels);
// Lines of text that wrap, in the colour given, white by default.
QLabel* textLabel(QWidget* parent, const QString& name, QColor colour = Qt::white);

// A button of a coach's page, lettered in the page's italic of the given size.
QPushButton* pageButton(QWidget* parent, const QString& name, const QString& text, int pixels);

// A widget shown now and then keeps its room while hidden, so that its
// window keeps its size as it comes and goes.
void keepRoomWhenHidden(QWidget& widget);

// Lines of problems to show: the first few, and how many more there are.
QStringList firstProblems(const QStringList& problems);

// A cell of a table that is only read, with its text as its tool tip (a cut
// text is whole there) and said as meant to a screen reader.
QTableWidgetItem* tableCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);

// A panel of the given width that Tab reaches and a screen reader reads
// whole by its name and description, framed in the system's focus colour
// while it has the focus; its contents keep clear of the frame's margin.
class FocusFramedPanel : public QWidget
{
public:
    static constexpr int FrameWidth = 2;

    FocusFramedPanel(QWidget* parent, const QString& name, const QString& accessibleName, int width);

    // The panel's contents, top to bottom.
    QVBoxLayout& column() const { return *m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QVBoxLayout* m_column{};
};

// The width that shows every column of the table whole.
int wholeWidth(const QTableView& table);

// Widgets side by side where the row is wide enough for what each needs,
// one above the other where it is not, as on a small screen or at a large
// scale. Side by side, each takes room in proportion to what it needs, so
// that each has at least that.
class SideBySideOrStacked : public QWidget
{
    Q_OBJECT

public:
    // What a widget needs of the row's width, as its contents stand.
    using NeededWidth = std::function<int()>;

    SideBySideOrStacked(QWidget* parent, int spacing);

    void add(QWidget* widget, NeededWidth needed, Qt::Alignment alignment = {});
    // Again, as the widgets' contents change.
    void rearrange();
    bool isStacked() const;

    // As wide as side by side asks.
    QSize sizeHint() const override;
    // As narrow as the widest widget, stacked.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width that shows the widgets side by side, as their contents stand.
    int sideBySideWidth() const;

    QBoxLayout* m_layout{};
    std::vector<std::pair<QWidget*, NeededWidth>> m_parts;
    int m_sideBySideWidth{};  // as last told to the layout
};

// A short warning at a window's foot, hidden until there is trouble to tell.
QLabel* troubleLabel(QWidget* parent, const QString& name, const QString& text);
// Shows the warning with what is wrong as its tool tip and for a screen
// reader, or hides it when told nothing.
void tellTrouble(QLabel& label, const QString& told);

} // namespace coach_view
