/*
 * Draws a series of steps as a line in an upper pane, with luck and cost bars around a zero line
 * in a lower one, and turns clicks and arrow keys into step indices. The setters store their data
 * and ask for a repaint; layout() then works out panes and scales anew from the points and the
 * widget's size, so painting and hit testing share one geometry. Input does not move the current
 * step: it emits stepChosen, and the marker moves once setCurrent is called. Since setSeries
 * clears the current step, setCurrent has to come after it.
 */
#include "ui/coach/TrendGraph.h"

#include "ui/Palette.h"
#include "ui/platform/Look.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace coach_view {

namespace {

// The left margin, which holds the tick labels, right-aligned and ending 4 pixels short of the
// pane.
constexpr int AxisWidth = 46;
constexpr int RightMargin = 12;
constexpr int TopMargin = 10;
constexpr int PaneGap = 10;
constexpr int KeyHeight = 20;
constexpr int LabelPixels = 12;
// The line's share of the height; the bars take the rest.
constexpr double LineShare = 0.62;
// Dots on the line only while each step has this many pixels.
constexpr double DotPitch = 6.0;

// A step of 1, 2 or 5 times a power of ten that cuts the span into about four.
double tickStep(double span)
{
    // The span must be above zero for the logarithm; layout() pads its range to at least 2. A span
    // of 116 gives rough 29 and power 10, so 10 and 20 are too small and the step is 50.
    const double rough = span / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    // Reached when rough is more than 5 times the power: a span of 34 gives 8.5, and so a step of
    // 10.
    return 10.0 * power;
}

QString tickText(double value)
{
    // Six significant digits hide the rounding error that adding up fractional steps leaves in a
    // tick.
    return QString::number(value, 'g', 6);
}

// The steps that fall on one column of pixels, drawn as one.
struct Column
{
    double x{};
    // The line enters the column at first and leaves it at last; low and high bound the stroke
    // between them.
    double first{};
    double last{};
    double low{};
    double high{};
    // Both luck fields are sizes, zero or more; the direction lies in which field is used.
    double luckUp{};
    double luckDown{};
    double cost{};
    QColor costColor;
    std::optional<double> trend;  // the last step's
};

} // namespace

struct TrendGraph::Layout
{
    QRectF line;  // the pane of the values
    QRectF bars;  // the pane of luck and cost
    double low{};
    double high{};
    double barsUp{};    // the highest luck, above the zero line
    double barsDown{};  // the worst loss, below it

    // Pixels grow downwards, so low falls on the bottom edge and high on the top. It divides by
    // high - low, which the padding in layout() keeps above zero.
    double valueY(double value) const { return line.bottom() - (value - low) / (high - low) * line.height(); }
    // Splits the pane in the ratio of the two extremes: barsUp 30 and barsDown 10 put zero three
    // quarters of the way down, so the tallest bar each way just fits.
    double zeroY() const { return bars.top() + bars.height() * barsUp / (barsUp + barsDown); }
    double barHeight(double amount) const { return amount / (barsUp + barsDown) * bars.height(); }
};

TrendGraph::TrendGraph(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent paints no background of its own, so the page colour set below shows only through
    // this fill.
    setAutoFillBackground(true);
    platform::setColor(this, QPalette::Window, palette::GraphPageColor);
    // The ink of the line, the axis and the legend.
    platform::setColor(this, QPalette::WindowText, palette::GraphLineColor);
    setFont(platform::comicItalic(LabelPixels));
    setMinimumSize(240, 160);
    setCursor(Qt::PointingHandCursor);
    // Takes the focus by click as well as by Tab, so the arrow keys work right after a click.
    setFocusPolicy(Qt::StrongFocus);
}

QAccessibleInterface* TrendGraph::createAccessibleInterface()
{
    return new QAccessibleWidget(this, QAccessible::Chart);
}

void TrendGraph::setSeries(std::vector<TrendPoint> points, std::optional<double> reference)
{
    m_points = std::move(points);
    m_reference = reference;
    // The old index belongs to the old series and could lie beyond the end of the new one.
    m_current = -1;
    update();
}

void TrendGraph::setKeys(std::vector<TrendKey> keys)
{
    m_keys = std::move(keys);
    update();
}

void TrendGraph::setCurrent(int index)
{
    m_current = index >= 0 && index < static_cast<int>(m_points.size()) ? index : -1;
    update();
}

TrendGraph::Layout TrendGraph::layout() const
{
    Layout layout;
    const QRectF plot = QRectF(rect()).adjusted(AxisWidth, TopMargin, -RightMargin, m_keys.empty() ? -6 : -KeyHeight);
    const double lineHeight = (plot.height() - PaneGap) * LineShare;
    layout.line = QRectF(plot.left(), plot.top(), plot.width(), lineHeight);
    layout.bars = QRectF(plot.left(), layout.line.bottom() + PaneGap, plot.width(),
                         plot.height() - lineHeight - PaneGap);

    // Starting from the reference keeps its line inside the pane. Without one the first value is
    // the start, as a plain 0 would stretch the axis down to zero.
    layout.low = m_reference.value_or(m_points.empty() ? 0.0 : m_points.front().value);
    layout.high = layout.low;
    for (const TrendPoint& point : m_points) {
        layout.low = std::min({layout.low, point.value, point.trend.value_or(point.value)});
        layout.high = std::max({layout.high, point.value, point.trend.value_or(point.value)});
        layout.barsUp = std::max(layout.barsUp, point.luck);
        // Cost and bad luck both hang below the zero line, so they share one extreme; luck is
        // negated to compare its size.
        layout.barsDown = std::max({layout.barsDown, point.cost, -point.luck});
    }
    // Some room above and below the line; a flat line sits in the middle.
    const double pad = std::max((layout.high - layout.low) * 0.08, 1.0);
    // Values from 200 to 300 give a pad of 8 and an axis from 192 to 308; a flat 200 gives 199 to
    // 201.
    layout.low -= pad;
    layout.high += pad;
    // With no luck and no cost, equal halves put zero in the middle and keep zeroY() and
    // barHeight() from dividing by zero.
    if (layout.barsUp + layout.barsDown <= 0.0)
        layout.barsUp = layout.barsDown = 1.0;
    return layout;
}

int TrendGraph::stepX(int index) const
{
    // Must round as paintEvent does for its columns, or the current step's marker would stand
    // beside its point. Ten steps over 200 pixels put step 0 at 10 pixels from the left edge of
    // the pane.
    const QRectF line = layout().line;
    const double count = static_cast<double>(std::max<std::size_t>(m_points.size(), 1));
    return static_cast<int>(std::floor(line.left() + (index + 0.5) * line.width() / count));
}

int TrendGraph::stepAt(int x) const
{
    const QRectF line = layout().line;
    const double count = static_cast<double>(m_points.size());
    // Ten steps over 200 pixels: a click 95 pixels in gives 4.75, so step 4. Clicks in the margins
    // are clamped to the first or last step. The series must not be empty, which mousePressEvent
    // checks, since the clamp would have its bounds reversed.
    const int index = static_cast<int>(std::floor((x - line.left()) / line.width() * count));
    return std::clamp(index, 0, static_cast<int>(m_points.size()) - 1);
}

void TrendGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_points.empty())
        emit stepChosen(stepAt(event->position().toPoint().x()));
}

void TrendGraph::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(m_points.size()) - 1;
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    // Other keys, and arrows on an empty graph, go to the base class so that a parent widget can
    // still handle them.
    if (step == 0 || last < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With no current step, Right begins at the first and Left at the last. At either end the same
    // index is reported again.
    emit stepChosen(m_current < 0 ? (step > 0 ? 0 : last) : std::clamp(m_current + step, 0, last));
}

void TrendGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout layout = this->layout();
    const QColor ink = palette().color(QPalette::WindowText);

    // The value axis: a tick line every round step.
    const double step = tickStep(layout.high - layout.low);
    // Starts at the first multiple of the step inside the range: from 192 to 308 by 50, the ticks
    // are 200, 250 and 300.
    for (double tick = std::ceil(layout.low / step) * step; tick <= layout.high; tick += step) {
        const double y = layout.valueY(tick);
        // Too close to the bars' zero below to be told apart from it.
        if (y > layout.line.bottom() - LabelPixels)
            continue;
        painter.setPen(palette::GridColor);
        painter.drawLine(QPointF(layout.line.left(), y), QPointF(layout.line.right(), y));
        painter.setPen(ink);
        painter.drawText(QRectF(0, y - 8, AxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter, tickText(tick));
    }
    painter.setPen(palette::GridColor);
    painter.drawRect(layout.line);
    painter.drawRect(layout.bars);
    const double zeroY = layout.zeroY();
    painter.setPen(ink);
    painter.drawLine(QPointF(layout.bars.left(), zeroY), QPointF(layout.bars.right(), zeroY));
    painter.drawText(QRectF(0, zeroY - 8, AxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));

    if (m_reference) {
        QPen dashed(palette::ParLineColor, 1.5, Qt::DashLine);
        painter.setPen(dashed);
        const double y = layout.valueY(*m_reference);
        painter.drawLine(QPointF(layout.line.left(), y), QPointF(layout.line.right(), y));
    }

    // The steps, gathered by the column of pixels they fall on.
    std::vector<Column> columns;
    const double pitch = layout.line.width() / static_cast<double>(std::max<std::size_t>(m_points.size(), 1));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const TrendPoint& point = m_points[i];
        // Rounded down to whole pixels, so the exact comparison below is sound. As x never
        // decreases, comparing with the last column is enough.
        const double x = std::floor(layout.line.left() + (static_cast<double>(i) + 0.5) * pitch);
        if (columns.empty() || columns.back().x != x)
            columns.push_back({x, point.value, point.value, point.value, point.value, 0, 0, -1, point.costColor, {}});
        Column& column = columns.back();
        column.last = point.value;
        column.trend = point.trend;
        column.low = std::min(column.low, point.value);
        column.high = std::max(column.high, point.value);
        column.luckUp = std::max(column.luckUp, point.luck);
        column.luckDown = std::max(column.luckDown, -point.luck);
        // A new column starts at cost -1, so even a first step costing 0 replaces it. On equal
        // costs the earlier step keeps its colour.
        if (point.cost > column.cost) {
            column.cost = point.cost;
            column.costColor = point.costColor;
        }
    }

    // Luck on the left half of a step, cost on the right.
    const double barWidth = std::max(1.0, std::min(pitch * 0.4, 14.0));
    // A bar takes 0.4 of a step, within 1 to 14 pixels: a pitch of 20 gives 8, a pitch of 50 gives
    // 14.
    painter.setPen(Qt::NoPen);
    for (const Column& column : columns) {
        if (column.luckUp > 0)
            painter.fillRect(QRectF(column.x - barWidth, zeroY - layout.barHeight(column.luckUp), barWidth,
                                    layout.barHeight(column.luckUp)),
                             palette::LuckColor);
        if (column.luckDown > 0)
            painter.fillRect(QRectF(column.x - barWidth, zeroY, barWidth, layout.barHeight(column.luckDown)),
                             palette::LuckColor);
        if (column.cost > 0)
            painter.fillRect(QRectF(column.x, zeroY, barWidth, layout.barHeight(column.cost)), column.costColor);
    }

    QPainterPath line;
    for (const Column& column : columns) {
        const QPointF first(column.x, layout.valueY(column.first));
        &column == &columns.front() ? line.moveTo(first) : line.lineTo(first);
        // Several values share this column: a vertical stroke covers their range, then the pen
        // jumps to the last value so that the line to the next column leaves from there.
        if (column.low != column.high) {
            line.moveTo(column.x, layout.valueY(column.low));
            line.lineTo(column.x, layout.valueY(column.high));
            line.moveTo(column.x, layout.valueY(column.last));
        }
    }
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    QPainterPath trend;
    bool trendGoes = false;
    for (const Column& column : columns) {
        // A column without a trend breaks the curve, and the next one that has it starts a new
        // piece instead of bridging the gap.
        if (!column.trend) {
            trendGoes = false;
            continue;
        }
        const QPointF at(column.x, layout.valueY(*column.trend));
        trendGoes ? trend.lineTo(at) : trend.moveTo(at);
        trendGoes = true;
    }
    painter.setPen(QPen(palette::TrendLineColor, 2.5));
    painter.drawPath(trend);
    // At this pitch each column holds a single step, so first is that step's own value.
    if (pitch >= DotPitch) {
        for (const Column& column : columns) {
            painter.setPen(QPen(ink, 1));
            painter.setBrush(column.costColor);
            painter.drawEllipse(QPointF(column.x, layout.valueY(column.first)), 3.5, 3.5);
        }
    }

    // setCurrent and setSeries keep m_current at -1 or within the points, which makes the lookup
    // below valid.
    if (m_current >= 0) {
        const double x = stepX(m_current);
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawLine(QPointF(x, layout.line.top()), QPointF(x, layout.bars.bottom()));
        painter.setPen(QPen(ink, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(x, layout.valueY(m_points[static_cast<std::size_t>(m_current)].value)), 7, 7);
    }

    // The focus, in the system's colour for it, which the graph draws nothing in.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by one pixel so that the 2 pixel pen stays wholly inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

    // The legend, left to right under the bars.
    double left = layout.bars.left();
    const double keyTop = layout.bars.bottom() + 5;
    painter.setPen(ink);
    for (const TrendKey& key : m_keys) {
        painter.fillRect(QRectF(left, keyTop + 2, 10, 10), key.color);
        const double width = painter.fontMetrics().horizontalAdvance(key.text) + 4;
        painter.drawText(QRectF(left + 14, keyTop - 2, width, 16), Qt::AlignLeft | Qt::AlignVCenter, key.text);
        // Swatch and gap take 14, then the text, then 12 before the next entry: a text 40 wide
        // moves left on by 70.
        left += 14 + width + 12;
    }
}

} // namespace coach_view
