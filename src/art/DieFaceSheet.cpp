#include "art/DieFaceSheet.h"

#include "art/Pixels.h"

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace art {
namespace {

using pixels::RoundedRect;

// The blank tile, in tile coordinates 0..63.

constexpr int LastPixel = FaceSize - 1;
constexpr QRect TileRect{0, 0, FaceSize, FaceSize};
constexpr int BevelWidth = 4;

constexpr QRgb Body = qRgb(250, 230, 190);
constexpr QRgb BevelLight = qRgb(255, 243, 226);
constexpr QRgb BevelDark = qRgb(210, 193, 156);

// Background pixels left at each end of the five outermost rows, top and bottom.
constexpr std::array CutCorner{5, 3, 2, 1, 1};

// The rounded highlight in the top-left corner, 53 pixels. It keeps off the
// outermost row and column; its rows 1 to 10 each run from the cut corner to
// the column given. The other corners mirror it.
constexpr int PatchInset = 1;
constexpr std::array PatchRowEnds{10, 10, 10, 6, 4, 4, 3, 3, 3, 3};

// Patch colours, indexed [lower half][right half].
constexpr std::array<std::array<QRgb, 2>, 2> PatchColours{{
    {qRgb(255, 255, 243), qRgb(230, 218, 189)},
    {qRgb(230, 218, 189), qRgb(194, 180, 153)},
}};

// The markings.

struct ColourPair
{
    QRgb dark;
    QRgb light;
};

constexpr ColourPair Orange{qRgb(217, 95, 33), qRgb(255, 119, 25)};
constexpr ColourPair Blue{qRgb(89, 132, 200), qRgb(115, 156, 255)};
constexpr ColourPair Green{qRgb(33, 148, 95), qRgb(41, 177, 107)};

// A pip's rows, top to bottom, centred in its 12 x 12 box: dark pixels on the
// left, then light ones, so the shine sits at the lower right.
struct PipRow
{
    int dark;
    int light;
};

constexpr int PipSize = 12;
constexpr std::array<PipRow, PipSize> PipRows{{
    {6, 0}, {8, 0}, {9, 1}, {10, 2}, {9, 3}, {9, 3},
    {8, 4}, {7, 5}, {6, 6}, {3, 7}, {0, 8}, {0, 6},
}};

// Top-left corners of the pips' boxes.
constexpr QPoint TopLeft{12, 12};
constexpr QPoint TopRight{40, 12};
constexpr QPoint Centre{26, 26};
constexpr QPoint BottomLeft{12, 40};
constexpr QPoint BottomRight{40, 40};

constexpr std::array TwoPips{TopLeft, BottomRight};
constexpr std::array ThreePips{TopLeft, Centre, BottomRight};
constexpr std::array FourPips{TopLeft, TopRight, BottomLeft, BottomRight};
constexpr std::array FivePips{TopLeft, TopRight, Centre, BottomLeft, BottomRight};
constexpr std::array SixPips{QPoint{12, 10}, QPoint{12, 26}, QPoint{12, 42},
                             QPoint{40, 10}, QPoint{40, 26}, QPoint{40, 42}};

struct Marking
{
    ColourPair colours;
    bool star;
    std::span<const QPoint> pips;
};

constexpr std::array<Marking, FaceCount> Markings{{
    {Orange, true, {}},
    {Blue, false, TwoPips},
    {Green, false, ThreePips},
    {Green, false, FourPips},
    {Blue, false, FivePips},
    {Orange, false, SixPips},
}};

// The star is its centre line stroked with a round pen about four pixels
// wide. The tips sit one pen radius inside their outermost pixels (row 9 at
// the top, columns 11 and 52 at the sides, row 51 below); the inner corners
// are pixel centres. Clockwise from the top tip.
constexpr double StarPenRadius = 2.06;
constexpr std::array<QPointF, 10> StarPath{{
    {32.0, 9 + StarPenRadius},
    {37.5, 24.5},
    {53 - StarPenRadius, 26.0},
    {40.5, 36.5},
    {43.5, 52 - StarPenRadius},
    {32.0, 39.5},
    {20.5, 52 - StarPenRadius},
    {23.5, 36.5},
    {11 + StarPenRadius, 26.0},
    {26.5, 24.5},
}};

// Pixels at least this far from the centre line on its upper-left side form
// the dark edge of a stroke; the rest of the stroke is light.
constexpr double StarDarkFrom = 0.55;

QRgb bevelColour(QPoint pixel)
{
    // The bevels meet on the diagonals: each pixel takes the edge it is
    // nearest to, the light edges winning ties.
    const int toLightEdge = std::min(pixel.x(), pixel.y());
    const int toDarkEdge = std::min(LastPixel - pixel.x(), LastPixel - pixel.y());
    return toLightEdge <= toDarkEdge ? BevelLight : BevelDark;
}

bool inCornerPatch(QPoint folded)
{
    if (folded.x() < PatchInset || folded.y() < PatchInset)
        return false;
    const auto patchRow = static_cast<std::size_t>(folded.y() - PatchInset);
    return patchRow < PatchRowEnds.size() && folded.x() <= PatchRowEnds[patchRow];
}

QRgb blankTilePixel(QPoint pixel)
{
    if (!RoundedRect{TileRect, CutCorner}.contains(pixel))
        return SheetBackground;
    const QPoint folded = pixels::foldToTopLeft(pixel, TileRect);
    if (inCornerPatch(folded))
        return PatchColours[pixel.y() > LastPixel / 2][pixel.x() > LastPixel / 2];
    if (std::min(folded.x(), folded.y()) < BevelWidth)
        return bevelColour(pixel);
    return Body;
}

QImage drawBlankTile()
{
    QImage tile(TileRect.size(), QImage::Format_RGB32);
    for (int y = 0; y < FaceSize; ++y) {
        QRgb* const line = pixels::row(tile, y);
        for (int x = 0; x < FaceSize; ++x)
            line[x] = blankTilePixel({x, y});
    }
    return tile;
}

void drawPip(QImage& sheet, QPoint box, ColourPair colours)
{
    for (int y = 0; y < PipSize; ++y) {
        const auto [dark, light] = PipRows[y];
        const int left = box.x() + (PipSize - dark - light) / 2;
        pixels::fillRun(sheet, left, box.y() + y, dark, colours.dark);
        pixels::fillRun(sheet, left + dark, box.y() + y, light, colours.light);
    }
}

// A stroke of the star's centre line, prepared for nearest-point queries.
struct Segment
{
    QPointF from;
    QPointF along;
    double inverseLengthSquared;
};

constexpr std::array<Segment, StarPath.size()> starSegments()
{
    std::array<Segment, StarPath.size()> segments{};
    for (std::size_t i = 0; i < StarPath.size(); ++i) {
        const QPointF along = StarPath[(i + 1) % StarPath.size()] - StarPath[i];
        segments[i] = {StarPath[i], along, 1.0 / QPointF::dotProduct(along, along)};
    }
    return segments;
}

constexpr auto StarSegments = starSegments();

// The offset of point from the nearest point of the star's centre line.
QPointF offsetFromStarPath(QPointF point)
{
    QPointF shortest;
    double shortestSquared = std::numeric_limits<double>::infinity();
    for (const Segment& segment : StarSegments) {
        const QPointF fromStart = point - segment.from;
        const double t = QPointF::dotProduct(fromStart, segment.along) * segment.inverseLengthSquared;
        const QPointF offset = fromStart - std::clamp(t, 0.0, 1.0) * segment.along;
        if (const double squared = QPointF::dotProduct(offset, offset); squared < shortestSquared) {
            shortest = offset;
            shortestSquared = squared;
        }
    }
    return shortest;
}

QRect starBounds()
{
    const auto [left, right] = std::minmax_element(StarPath.begin(), StarPath.end(),
        [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(StarPath.begin(), StarPath.end(),
        [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()))
        .adjusted(-StarPenRadius, -StarPenRadius, StarPenRadius, StarPenRadius)
        .toAlignedRect();
}

void drawStar(QImage& sheet, QPoint origin, ColourPair colours)
{
    static const QRect bounds = starBounds();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        QRgb* const line = pixels::row(sheet, origin.y() + y) + origin.x();
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const QPointF offset = offsetFromStarPath({x + 0.5, y + 0.5});
            const double squared = QPointF::dotProduct(offset, offset);
            if (squared >= StarPenRadius * StarPenRadius)
                continue;
            const bool darkEdge = offset.x() + offset.y() < 0 && squared >= StarDarkFrom * StarDarkFrom;
            line[x] = darkEdge ? colours.dark : colours.light;
        }
    }
}

void drawMarking(QImage& sheet, QPoint origin, const Marking& marking)
{
    if (marking.star)
        drawStar(sheet, origin, marking.colours);
    for (const QPoint pip : marking.pips)
        drawPip(sheet, origin + pip, marking.colours);
}

} // namespace

QImage drawDieFaceSheet()
{
    QImage sheet(SheetSize, QImage::Format_RGB32);
    sheet.fill(SheetBackground);
    const QImage tile = drawBlankTile();
    for (int face = 1; face <= FaceCount; ++face) {
        pixels::copyImage(sheet, faceOrigin(face), tile);
        drawMarking(sheet, faceOrigin(face), Markings[face - 1]);
    }
    return sheet;
}

} // namespace art
