#include "ui/coach/TrendGraph.h"

#include "ui/Palette.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using coach_view::TrendGraph;
using coach_view::TrendPoint;

// A shown graph of the given steps, 600 x 300 pixels.
class TrendGraphTest : public ::testing::Test
{
public:
    void show(std::vector<TrendPoint> points, std::optional<double> reference = std::nullopt)
    {
        graph.setSeries(std::move(points), reference);
        graph.resize(600, 300);
        graph.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    }

    QImage picture() { return graph.grab().toImage(); }

    // Whether any pixel of the column at x, between the rows, has the colour.
    static bool columnHas(const QImage& image, int x, int top, int bottom, QColor color)
    {
        for (int y = top; y <= bottom; ++y)
            if (image.pixelColor(x, y) == color)
                return true;
        return false;
    }

    TrendGraph graph;
};

std::vector<TrendPoint> flatSteps(int count)
{
    return std::vector<TrendPoint>(static_cast<std::size_t>(count), TrendPoint{200.0, 0.0, 0.0, palette::ExactColor, {}});
}

struct ClickCase
{
    int steps;
    // With more steps than pixels a click can only tell the column.
    int tolerance;
};

class GraphClicks : public TrendGraphTest, public ::testing::WithParamInterface<ClickCase>
{};

// A click on a step's column reports that step, from the first to the
// last, whether a step is wide or many share a pixel.
TEST_P(GraphClicks, ReportTheStepUnderTheMouse)
{
    const int steps = GetParam().steps;
    show(flatSteps(steps));
    QSignalSpy clicked(&graph, &TrendGraph::stepChosen);
    const std::vector<int> samples{0, steps / 3, steps / 2, steps - 1};
    for (const int step : samples) {
        QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(graph.stepX(step), 60));
        ASSERT_EQ(clicked.size(), 1) << "step " << step;
        EXPECT_NEAR(clicked.takeFirst().at(0).toInt(), step, GetParam().tolerance) << "step " << step;
    }
    // Left of the first and right of the last step, the nearest end.
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(2, 60));
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(graph.width() - 2, 60));
    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 0);
    EXPECT_EQ(clicked.at(1).at(0).toInt(), steps - 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, GraphClicks,
                         ::testing::Values(ClickCase{1, 0}, ClickCase{15, 0}, ClickCase{45, 0},
                                           ClickCase{10'000, 10'000 / 500}));

// A graph with nothing to show reports no click.
TEST_F(TrendGraphTest, ReportsNoClickWithoutSteps)
{
    show({});
    QSignalSpy clicked(&graph, &TrendGraph::stepChosen);
    QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_TRUE(clicked.isEmpty());
}

// Tab reaches the graph, and Left and Right report the steps beside the
// current one, held at the ends; with no current step, Right reports the
// first and Left the last.
TEST_F(TrendGraphTest, ReportsTheStepsBesideTheCurrentOneByKeys)
{
    show(flatSteps(5));
    EXPECT_EQ(graph.focusPolicy(), Qt::StrongFocus);
    QSignalSpy chosen(&graph, &TrendGraph::stepChosen);
    const struct
    {
        int current;
        Qt::Key key;
        int reported;
    } cases[] = {{-1, Qt::Key_Right, 0}, {-1, Qt::Key_Left, 4}, {2, Qt::Key_Right, 3},
                 {2, Qt::Key_Left, 1},   {4, Qt::Key_Right, 4}, {0, Qt::Key_Left, 0}};
    for (const auto& c : cases) {
        graph.setCurrent(c.current);
        QTest::keyClick(&graph, c.key);
        ASSERT_EQ(chosen.size(), 1) << c.current;
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), c.reported) << c.current << " " << c.key;
    }
    QTest::keyClick(&graph, Qt::Key_Up);
    EXPECT_TRUE(chosen.isEmpty()) << "other keys choose nothing";
}

// Each step's cost is a bar in the colour its owner gave, and its luck a
// bar in the luck's colour: only on the steps that have them.
TEST_F(TrendGraphTest, DrawsCostInItsClassColourAndLuckOnlyWhereTheyAre)
{
    std::vector<TrendPoint> points = flatSteps(10);
    points[2] = {190.0, 0.0, 10.0, palette::BlunderColor, {}};
    points[5] = {196.0, -4.0, 2.0, palette::InaccuracyColor, {}};
    points[7] = {206.0, 8.0, 0.0, palette::ExactColor, {}};
    show(points, 200.0);
    const QImage image = picture();

    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const int x = graph.stepX(step);
        const TrendPoint& point = points[static_cast<std::size_t>(step)];
        // The cost lies right of the step's middle, the luck left of it.
        const bool blunder = columnHas(image, x + 2, 0, image.height() - 1, palette::BlunderColor);
        const bool inaccuracy = columnHas(image, x + 2, 0, image.height() - 1, palette::InaccuracyColor);
        const bool luck = columnHas(image, x - 3, 0, image.height() - 1, palette::LuckColor);
        EXPECT_EQ(blunder, point.costColor == palette::BlunderColor && point.cost > 0);
        EXPECT_EQ(inaccuracy, point.costColor == palette::InaccuracyColor && point.cost > 0);
        EXPECT_EQ(luck, point.luck != 0.0);
    }
}

// Ten thousand steps on 600 pixels still show the costliest step's colour
// in its column, not the colour of whichever step came last there.
TEST_F(TrendGraphTest, KeepsTheCostliestColourWhereStepsShareAColumn)
{
    std::vector<TrendPoint> points = flatSteps(10'000);
    for (auto& point : points)
        point = {200.0, 0.0, 1.0, palette::InaccuracyColor, {}};
    points[5'000] = {150.0, 0.0, 30.0, palette::BlunderColor, {}};
    show(points);
    const QImage image = picture();
    const int x = graph.stepX(5'000);
    EXPECT_TRUE(columnHas(image, x, 0, image.height() - 1, palette::BlunderColor));
    EXPECT_FALSE(columnHas(image, graph.stepX(1'000), 0, image.height() - 1, palette::BlunderColor));
}

// A smoother line runs through the steps that have a trend, at the height
// of each one's, and nowhere else.
TEST_F(TrendGraphTest, DrawsTheTrendWhereTheStepsHaveOne)
{
    std::vector<TrendPoint> points = flatSteps(10);
    for (std::size_t step = 3; step < points.size(); ++step)
        points[step].trend = 240.0;
    show(points, 200.0);
    const QImage image = picture();
    EXPECT_FALSE(columnHas(image, graph.stepX(1), 0, image.height() - 1, palette::TrendLineColor));
    for (const int step : {4, 6, 9}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(columnHas(image, graph.stepX(step), 0, image.height() - 1, palette::TrendLineColor));
        EXPECT_FALSE(columnHas(image, graph.stepX(step), graph.height() / 4, image.height() - 1, palette::TrendLineColor))
            << "above the flat line of the totals";
    }
}

// The line joins the steps: between two steps of different values it
// passes through the column halfway, at a height between theirs.
TEST_F(TrendGraphTest, JoinsTheStepsWithTheLine)
{
    std::vector<TrendPoint> points = flatSteps(4);
    points[1].value = 260.0;
    show(points);
    const QImage image = picture();
    const auto lineRows = [&](int x) {
        std::vector<int> rows;
        // The line's pane: the upper three fifths.
        for (int y = 0; y < image.height() * 3 / 5; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            const QColor ink = palette::GraphLineColor;
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green())
                    + std::abs(pixel.blue() - ink.blue())
                < 60)
                rows.push_back(y);
        }
        return rows;
    };
    const int halfway = (graph.stepX(0) + graph.stepX(1)) / 2;
    const std::vector<int> atHalfway = lineRows(halfway);
    ASSERT_FALSE(atHalfway.empty()) << "no line between the first two steps";
    const std::vector<int> atFirst = lineRows(graph.stepX(0) + 6);
    const std::vector<int> atSecond = lineRows(graph.stepX(1) - 6);
    ASSERT_FALSE(atFirst.empty());
    ASSERT_FALSE(atSecond.empty());
    EXPECT_LT(atHalfway.front(), atFirst.front()) << "the line climbs towards the higher step";
    EXPECT_GT(atHalfway.front(), atSecond.front());
}

// The current step is ringed; setting a step out of range clears it.
TEST_F(TrendGraphTest, RingsTheCurrentStepOnly)
{
    show(flatSteps(15));
    const QImage before = picture();
    graph.setCurrent(4);
    EXPECT_EQ(graph.current(), 4);
    const QImage ringed = picture();
    EXPECT_NE(ringed, before);
    graph.setCurrent(15);
    EXPECT_EQ(graph.current(), -1);
    EXPECT_EQ(picture(), before);
}

// A screen reader finds the graph as a chart, with the name and description its owner gives.
TEST_F(TrendGraphTest, IsAChartToScreenReaders)
{
    show(flatSteps(3));
    graph.setAccessibleName(QStringLiteral("Expected final total"));
    graph.setAccessibleDescription(QStringLiteral("Decision 1 of 3"));
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&graph);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Expected final total"));
    EXPECT_EQ(chart->text(QAccessible::Description), QStringLiteral("Decision 1 of 3"));
}

} // namespace
