#include "ui/coach/CoachPage.h"

#include "ui/Palette.h"
#include "ui/coach/CoachTexts.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

namespace coach_view {

namespace {

constexpr int HeadingFontPixels = 19;
constexpr int TableFontPixels = 14;
constexpr int TextPixels = 16;
// What a window manager's frame takes round a window, at most.
constexpr int FrameRoom = 48;
constexpr int TroubleFontPixels = 15;

} // namespace

QVBoxLayout* makeCoachPage(QWidget& window, const QString& name, const QString& caption, int spacing)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setAutoFillBackground(true);
    platform::setColor(&window, QPalette::Window, palette::BoardColor);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* makeScrolledCoachPage(QWidget& window, const QString& name, const QString& caption, int spacing)
{
    QVBoxLayout* const outer = makeCoachPage(window, name, caption, 0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("Contents"));
    contents->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(contents);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(spacing);
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    // Whatever takes the focus comes into view, however it got it.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll, contents](QWidget*, QWidget* now) {
        if (now && contents->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 0, 0);
    });
    return layout;
}

void fitOnScreen(QWidget& window, const QWidget* over)
{
    window.adjustSize();
    QSize wanted = window.sizeHint();
    if (const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("Scroll"), Qt::FindDirectChildrenOnly))
        wanted = wanted.expandedTo(scroll->widget()->sizeHint());
    const QScreen* screen = (over ? over : &window)->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.resize(wanted.boundedTo(available.size() - QSize(FrameRoom, FrameRoom)));
    if (window.isVisible())
        return;
    platform::centreWindow(window, over);
    // Over a window that overhangs the screen, the centre may lie too far
    // right or down for the whole frame.
    const QPoint lastFit = available.bottomRight() - QPoint(window.width() + FrameRoom, window.height() + FrameRoom);
    window.move(std::max(available.left(), std::min(window.x(), lastFit.x())),
                std::max(available.top(), std::min(window.y(), lastFit.y())));
}

void styleTable(QTableView& table, const QString& name)
{
    table.setObjectName(name);
    table.setFont(platform::comicItalic(TableFontPixels));
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows go from cell to cell; Tab goes on to the next control.
    table.setTabKeyNavigation(false);
    table.setAlternatingRowColors(true);
    platform::setColor(&table, QPalette::Base, palette::OddRowColor);
    platform::setColor(&table, QPalette::AlternateBase, palette::EvenRowColor);
    platform::setColor(&table, QPalette::Text, palette::OpenFontColor);
    platform::setColor(&table, QPalette::Highlight, palette::ChosenRowColor);
    platform::setColor(&table, QPalette::HighlightedText, palette::OpenFontColor);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setStretchLastSection(true);
    // A row chosen by its selection alone, as a screen reader chooses one,
    // becomes the current row too, which the windows follow.
    QObject::connect(table.selectionModel(), &QItemSelectionModel::selectionChanged, &table,
                     [&table](const QItemSelection& selected) {
                         if (selected.isEmpty())
                             return;
                         const QModelIndex chosen = selected.indexes().front();
                         if (chosen.row() != table.currentIndex().row())
                             table.selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
                     });
}

void chooseRow(QTableView& table, int row)
{
    const QModelIndex index = table.model()->index(row, std::max(table.currentIndex().column(), 0));
    QItemSelectionModel* const selection = table.selectionModel();
    const QItemSelectionModel::SelectionFlags choose = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (table.hasFocus()) {
        selection->setCurrentIndex(index, choose);
    } else {
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(index, choose);
        table.viewport()->update();
    }
    table.scrollTo(index);
}

QLabel* headingLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(HeadingFontPixels));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    platform::setColor(label, QPalette::WindowText, Qt::white);
    label->setContentsMargins(0, 6, 0, 2);
    return label;
}

QLabel* textLabel(QWidget* parent, const QString& name, QColor colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(TextPixels));
    label->setWordWrap(true);
    platform::setColor(label, QPalette::WindowText, colour);
    return label;
}

QTableWidgetItem* tableCell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    item->setData(Qt::AccessibleTextRole, spokenText(text));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

FocusFramedPanel::FocusFramedPanel(QWidget* parent, const QString& name, const QString& accessibleName, int width)
    : QWidget(parent)
    , m_column{new QVBoxLayout(this)}
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    setFixedWidth(width);
    setFocusPolicy(Qt::StrongFocus);
    m_column->setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
}

void FocusFramedPanel::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), FrameWidth));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void FocusFramedPanel::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void FocusFramedPanel::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

QLabel* troubleLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(TroubleFontPixels));
    platform::setColor(label, QPalette::WindowText, Qt::white);
    label->hide();
    return label;
}

void tellTrouble(QLabel& label, const QString& told)
{
    label.setToolTip(told);
    label.setAccessibleDescription(told);
    label.setVisible(!told.isEmpty());
}

} // namespace coach_view
