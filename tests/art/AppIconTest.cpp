/*
 * Draws the application icon once and checks the drawing pixel by pixel. Small predicates sort
 * colours into transparent, red, grey and olive by channel differences and ranges, so the tests do
 * not depend on exact shades. A flood fill joins neighbouring pixels that pass a predicate; the
 * transparency and pip tests run it with a visited grid of their own, which must span all the
 * fills of one scan so that no pixel is counted twice.
 */
#include "art/AppIcon.h"

#include <gtest/gtest.h>

#include <QSet>

#include <vector>

namespace {

const QImage& icon()
{
    static const QImage image = art::drawAppIcon();
    return image;
}

bool isTransparent(QPoint pixel)
{
    return qAlpha(icon().pixel(pixel)) == 0;
}

bool isRed(QRgb colour)
{
    return qAlpha(colour) == 255 && qRed(colour) > qGreen(colour) + 60 && qRed(colour) > qBlue(colour) + 60;
}

bool isGrey(QRgb colour)
{
    return qAbs(qRed(colour) - qGreen(colour)) < 16 && qAbs(qGreen(colour) - qBlue(colour)) < 24
        && qRed(colour) >= 96 && qRed(colour) <= 200;
}

bool isOlive(QRgb colour)
{
    // Blue must lie more than 60 below red, while a grey's blue stays within 40 of it, so no
    // colour passes both tests: (128, 128, 0) is olive and (128, 128, 128) is grey.
    return qAbs(qRed(colour) - qGreen(colour)) < 16 && qBlue(colour) < qRed(colour) - 60
        && qRed(colour) >= 100 && qRed(colour) <= 200;
}

// The pixels reachable from start through neighbours that pass the test.
std::vector<QPoint> region(QPoint start, const auto& belongs, std::vector<bool>& visited)
{
    std::vector<QPoint> found;
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint point = pending.back();
        pending.pop_back();
        const auto index = static_cast<std::size_t>(point.y() * 32 + point.x());
        // The bounds test must come first: (32, 0) gives index 32, which belongs to pixel (0, 1),
        // and a negative coordinate can give an index outside the grid.
        if (!icon().rect().contains(point) || visited[index] || !belongs(point))
            continue;
        // Pixels are marked when taken, not when pushed, so one may wait in pending several times;
        // the visited test drops the repeats. A start already visited yields an empty region.
        visited[index] = true;
        found.push_back(point);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            pending.push_back(point + step);
    }
    return found;
}

// A 32 x 32 picture with an alpha channel and at most 16 colours.
TEST(AppIcon, IsA32By32PictureInAtMostSixteenColours)
{
    EXPECT_EQ(icon().size(), QSize(32, 32));
    EXPECT_EQ(icon().format(), QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon().pixel(x, y);
            EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << x << ", " << y;
            // Transparent pixels go in too, so transparency uses up part of the sixteen.
            colours.insert(pixel);
        }
    }
    EXPECT_LE(colours.size(), 16);
}

// Transparency lies all round the die and nowhere inside it: every
// transparent pixel is reached from the border.
TEST(AppIcon, IsTransparentOutsideTheDieOnly)
{
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_TRUE(isTransparent(corner));
    EXPECT_FALSE(isTransparent({16, 16}));

    std::vector<bool> visited(32 * 32);
    std::size_t outside = 0;
    for (int i = 0; i < 32; ++i) {
        // Each corner comes up twice, but its second fill finds it visited and adds nothing.
        for (const QPoint border : {QPoint(i, 0), QPoint(i, 31), QPoint(0, i), QPoint(31, i)})
            outside += region(border, isTransparent, visited).size();
    }
    std::size_t allTransparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            allTransparent += isTransparent({x, y});
    }
    EXPECT_EQ(outside, allTransparent);
    // Without this, an icon with no transparent pixels would pass the comparison as 0 == 0.
    EXPECT_GT(outside, 0U);
}

// Six red pips stand in two columns of three on a pale yellow face.
TEST(AppIcon, ShowsSixRedPipsInTwoColumnsOfThreeOnAPaleYellowFace)
{
    std::vector<bool> visited(32 * 32);
    QSet<int> columns;
    QSet<int> rows;
    int pips = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A pip is filled whole from the first of its pixels the scan meets; its other pixels
            // then return empty regions.
            const auto pip = region({x, y}, [](QPoint p) { return isRed(icon().pixel(p)); }, visited);
            if (pip.empty())
                continue;
            ++pips;
            EXPECT_GE(pip.size(), 9U);
            QPoint sum;
            for (const QPoint p : pip)
                sum += p;
            // The whole-number mean is the pip's centre: columns 8 to 10 of a 3 x 3 pip sum to 81,
            // giving 9. Pips in line must agree exactly, or the sets grow.
            columns.insert(sum.x() / static_cast<int>(pip.size()));
            rows.insert(sum.y() / static_cast<int>(pip.size()));
        }
    }
    EXPECT_EQ(pips, 6);
    EXPECT_EQ(columns.size(), 2);
    EXPECT_EQ(rows.size(), 3);

    const QRgb face = icon().pixel(14, 14);
    EXPECT_GT(qRed(face), 230);
    EXPECT_GT(qGreen(face), 230);
    EXPECT_LT(qBlue(face), qGreen(face) - 20);
}

// Grey and olive shade the die's right and lower edges, not its top and left.
TEST(AppIcon, ShadesTheRightAndLowerEdgesInGreyAndOlive)
{
    struct Edge
    {
        QPoint inside;
        QPoint outward;
        bool shaded;
    };
    for (const Edge& edge : {Edge{{16, 16}, {1, 0}, true}, Edge{{16, 16}, {0, 1}, true},
                             Edge{{16, 16}, {-1, 0}, false}, Edge{{16, 16}, {0, -1}, false}}) {
        bool grey = false;
        bool olive = false;
        // The walk runs from the centre to the picture's border, so one grey or olive pixel
        // anywhere on the way up or left fails the test.
        for (QPoint p = edge.inside; icon().rect().contains(p); p += edge.outward) {
            grey = grey || isGrey(icon().pixel(p));
            olive = olive || isOlive(icon().pixel(p));
        }
        EXPECT_EQ(grey, edge.shaded) << edge.outward.x() << ", " << edge.outward.y();
        EXPECT_EQ(olive, edge.shaded) << edge.outward.x() << ", " << edge.outward.y();
    }
}

} // namespace
