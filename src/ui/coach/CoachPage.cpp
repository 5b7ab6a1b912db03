#include "ui/coach/CoachPage.h"

#include "ui/Palette.h"
#include "ui/coach/CoachTexts.h"
#include "ui/platform/Button.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <algorithm>

namespace coach_view {

namespace {

constexpr int PageMargin = 8;
constexpr int HeadingFontPixels = 19;
constexpr int TableFontPixels = 14;
constexpr int TextPixels = 16;
constexpr int TroubleFontPixels = 15;
// How many problems are named; the rest are counted.
constexpr qsizetype ProblemsNamed = 5;

} // namespace

QVBoxLayout* makeCoachPage(QWidget& window, const QString& name, const QString& caption, int spacing)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.setAutoFillBackground(true);
    platform::setColor(&window, QPalette::Window, palette::CoachPageColor);
    // The headings and notes on the page; rows and tables letter their own.
    platform::setColor(&window, QPalette::WindowText, palette::CoachHeadingColor);
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("Scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // Tab goes through the page's controls, never to the scroller itself.
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(PageMargin, PageMargin, PageMargin, PageMargin);
    layout->setSpacing(spacing);
    scroller->setWidget(page);
    frame->addWidget(scroller, 1);
    // Whatever takes the focus comes into view, however it got it.
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, page](QWidget*, QWidget* now) {
        if (now && page->isAncestorOf(now))
            scroller->ensureWidgetVisible(now, 0, 0);
    });
    return layout;
}

QHBoxLayout* addPageFoot(QWidget& window)
{
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(PageMargin, 0, PageMargin, PageMargin);
    qobject_cast<QVBoxLayout*>(window.layout())->addLayout(foot);
    return foot;
}

QSize wholePageSize(const QWidget& window, int width)
{
    const QWidget* page = window.findChild<QWidget*>(QStringLiteral("Page"));
    const QSize least = page->minimumSizeHint();
    // As wide as the page would be, which may be wider than it must be.
    width = std::max({width, least.width(), page->sizeHint().width()});
    // Lines that wrap take more height than the least the page asks for.
    int height = page->hasHeightForWidth() ? page->heightForWidth(width) : least.height();
    // The foot, below the scroller.
    const QLayout* frame = window.layout();
    for (int item = 1; item < frame->count(); ++item)
        height += frame->itemAt(item)->sizeHint().height();
    // Room for the scroll bar that the page takes where the screen is too
    // short for it, its frame and all, which is known only once it is shown.
    width += window.findChild<QScrollArea*>(QStringLiteral("Scroller"))->verticalScrollBar()->sizeHint().width();
    return {width, height};
}

void fitOnScreen(QWidget& window, const QWidget* over)
{
    window.resize(wholePageSize(window, window.sizeHint().width()));
    if (!window.isVisible())
        platform::centreWholly(window, over);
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
    platform::setColor(&table, QPalette::Text, palette::CoachInkColor);
    platform::setColor(&table, QPalette::Highlight, palette::ChosenRowColor);
    platform::setColor(&table, QPalette::HighlightedText, palette::CoachInkColor);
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
    // With no current cell the column is -1, which becomes 0; otherwise the current column is
    // kept.
    const QModelIndex index = table.model()->index(row, std::max(table.currentIndex().column(), 0));
    QItemSelectionModel* const selection = table.selectionModel();
    const QItemSelectionModel::SelectionFlags choose = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (table.hasFocus()) {
        selection->setCurrentIndex(index, choose);
    } else {
        // Blocks the selection model's signals until the end of this branch, those to the view
        // included.
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(index, choose);
        // The view has not heard of the change, so it must be told to repaint, or the old row
        // would still look chosen.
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
    label->setContentsMargins(0, 6, 0, 2);
    return label;
}

QLabel* rowLabel(QWidget* row, const QString& name, Qt::Alignment alignment, int pixels)
{
    auto* label = new QLabel(row);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(pixels));
    label->setAlignment(alignment | Qt::AlignVCenter);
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

QPushButton* pageButton(QWidget* parent, const QString& name, const QString& text, int pixels)
{
    auto* button = new platform::Button(text, parent);
    button->setObjectName(name);
    button->setFont(platform::comicItalic(pixels));
    return button;
}

void keepRoomWhenHidden(QWidget& widget)
{
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

QStringList firstProblems(const QStringList& problems)
{
    QStringList first = problems.mid(0, ProblemsNamed);
    if (problems.size() > ProblemsNamed)
        first << QStringLiteral("and %1 more.").arg(problems.size() - ProblemsNamed);
    return first;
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

int wholeWidth(const QTableView& table)
{
    // The view's hint is public where the table's override is not.
    const QAbstractItemView& view = table;
    // Room for the scroll bar too, which its rows may need as it is laid out.
    int width = 2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table.model()->columnCount(); ++column)
        width += std::max(view.sizeHintForColumn(column), table.horizontalHeader()->sectionSizeHint(column));
    return width;
}

SideBySideOrStacked::SideBySideOrStacked(QWidget* parent, int spacing)
    : QWidget(parent)
    , m_layout{new QBoxLayout(QBoxLayout::LeftToRight, this)}
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // The layout's minimum side by side is no minimum: narrower, they stack.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
}

void SideBySideOrStacked::add(QWidget* widget, NeededWidth needed, Qt::Alignment alignment)
{
    m_layout->addWidget(widget, 0, alignment);
    m_parts.emplace_back(widget, std::move(needed));
}

int SideBySideOrStacked::sideBySideWidth() const
{
    int width = m_layout->spacing() * static_cast<int>(m_parts.size() - 1);
    for (const auto& [widget, needed] : m_parts)
        width += needed();
    return width;
}

void SideBySideOrStacked::rearrange()
{
    // The page's layout keeps the hints it was given: a new need is told.
    if (const int needed = sideBySideWidth(); needed != m_sideBySideWidth) {
        m_sideBySideWidth = needed;
        updateGeometry();
    }
    const bool stacked = width() < m_sideBySideWidth;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, the widgets share the height as their size policies ask.
    for (const auto& [widget, needed] : m_parts)
        m_layout->setStretchFactor(widget, stacked ? 0 : needed());
}

bool SideBySideOrStacked::isStacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

QSize SideBySideOrStacked::sizeHint() const
{
    return {sideBySideWidth(), m_layout->sizeHint().height()};
}

QSize SideBySideOrStacked::minimumSizeHint() const
{
    int width = 0;
    for (const auto& [widget, needed] : m_parts)
        width = std::max({width, widget->minimumWidth(), widget->minimumSizeHint().width()});
    return {width, m_layout->minimumSize().height()};
}

void SideBySideOrStacked::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rearrange();
}

} // namespace coach_view
