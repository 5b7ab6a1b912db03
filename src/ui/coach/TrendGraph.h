#pragma once

#include "ui/platform/Accessible.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace coach_view {

// One step of a graph: the value the line passes through, and two bars
// under it, what the dice gave (luck, up or down) and what the player lost
// (cost, always down), the cost in the colour of its class; and where a
// second, smoother line passes, such as a rolling mean.
struct TrendPoint
{
    double value{};
    double luck{};
    double cost{};
    QColor costColor;
    std::optional<double> trend;
};

// A legend entry under a graph: a colour and what it means.
struct TrendKey
{
    QColor color;
    QString text;
};

// A graph of values over steps, the expected final total over a game's
// decisions or the totals of the games over time: the line with a
// reference line (the par) across it, and below it the luck and the cost
// of each step as bars about a zero line. One step is the current one.
//
// It only shows: a click reports the nearest step, Left and Right the
// steps beside the current one, and the owner decides what it means. Tab
// reaches it, and a screen reader reads it as a chart, whose description
// the owner keeps telling the current step. With more steps than pixels, the steps that fall on one
// column of pixels are drawn as one: their lowest and highest values, the
// luck and the cost that went furthest, the costliest step's colour.
class TrendGraph : public QWidget, public platform::AccessibleWidget
{
    Q_OBJECT

public:
    explicit TrendGraph(QWidget* parent = nullptr);

    // The reference line is drawn only when it is given.
    void setSeries(std::vector<TrendPoint> points, std::optional<double> reference);
    void setKeys(std::vector<TrendKey> keys);
    // No step is current while the index is out of range.
    void setCurrent(int index);
    int current() const { return m_current; }

    const std::vector<TrendPoint>& points() const { return m_points; }
    // The middle of a step's column, where a click chooses it.
    int stepX(int index) const;

    // A screen reader finds the graph as a chart; its description tells the
    // current step.
    QAccessibleInterface* createAccessibleInterface() override;

signals:
    void stepChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Layout;
    Layout layout() const;
    int stepAt(int x) const;

    std::vector<TrendPoint> m_points;
    std::optional<double> m_reference;
    std::vector<TrendKey> m_keys;
    int m_current{-1};
};

} // namespace coach_view
