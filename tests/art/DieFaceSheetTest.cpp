#include "ExpectedArt.h"

#include "art/DieFaceSheet.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace art_test;

constexpr int Tile = 64;
constexpr std::array TileLefts{8, 80, 152, 224, 296, 368};
constexpr int TileTop = 8;
constexpr std::array CutCorner{5, 3, 2, 1, 1};

const QImage& sheet()
{
    static const QImage image = art::drawDieFaceSheet();
    return image;
}

// A pixel of face f's tile, in tile coordinates.
QRgb tilePixel(int face, int x, int y)
{
    return sheet().pixel(TileLefts.at(static_cast<std::size_t>(face - 1)) + x, TileTop + y);
}

QRgb tilePixel(int face, QPoint point)
{
    return tilePixel(face, point.x(), point.y());
}

// Every face square sits where the game copies it from.
TEST(DieFaceSheet, PlacesFaceSquaresWhereTheGameCopiesThemFrom)
{
    for (int face = 1; face <= 6; ++face)
        EXPECT_EQ(art::faceOrigin(face), QPoint(TileLefts.at(static_cast<std::size_t>(face - 1)), TileTop));
}

// The sheet is a 440 x 80 opaque 24-bit colour picture.
TEST(DieFaceSheet, IsAnOpaque440By80ColourPicture)
{
    EXPECT_EQ(sheet().size(), QSize(440, 80));
    EXPECT_EQ(sheet().format(), QImage::Format_RGB32);
    EXPECT_FALSE(sheet().hasAlphaChannel());
}

// Between, above, below and beside the six tiles lies the background.
TEST(DieFaceSheet, ShowsTheBackgroundOutsideTheFaceSquares)
{
    for (int y = 0; y < sheet().height(); ++y) {
        for (int x = 0; x < sheet().width(); ++x) {
            const bool inTile = y >= TileTop && y < TileTop + Tile
                && std::any_of(TileLefts.begin(), TileLefts.end(),
                               [x](int left) { return x >= left && x < left + Tile; });
            if (!inTile) {
                ASSERT_EQ(sheet().pixel(x, y), SheetBackground) << x << ", " << y;
            }
        }
    }
}

// The six faces hold one die tile and differ only in their marking.
TEST(DieFaceSheet, HoldsTheSameTileUnderEveryMarking)
{
    for (int face = 2; face <= 6; ++face) {
        for (int y = 0; y < Tile; ++y) {
            for (int x = 0; x < Tile; ++x) {
                const QRgb here = tilePixel(face, x, y);
                const QRgb first = tilePixel(1, x, y);
                if (!isMarking(here) && !isMarking(first)) {
                    ASSERT_EQ(here, first) << "face " << face << " at " << x << ", " << y;
                }
            }
        }
    }
}

class FaceTile : public testing::TestWithParam<int>
{
protected:
    int face() const { return GetParam(); }
};

// Each corner leaves 5, 3, 2, 1, 1 background pixels on its five outermost
// rows and none further in.
TEST_P(FaceTile, CutsEveryCornerAlongTheStaircase)
{
    for (int fromEdge = 0; fromEdge <= static_cast<int>(CutCorner.size()); ++fromEdge) {
        const int cut = fromEdge < static_cast<int>(CutCorner.size()) ? CutCorner.at(static_cast<std::size_t>(fromEdge)) : 0;
        for (const int y : {fromEdge, Tile - 1 - fromEdge}) {
            for (int x = 0; x < Tile; ++x) {
                const bool expectCut = x < cut || x >= Tile - cut;
                EXPECT_EQ(tilePixel(face(), x, y) == SheetBackground, expectCut) << x << ", " << y;
            }
        }
    }
}

// Away from the corners the top and left bevels are light, the bottom and
// right bevels dark, and the body begins on the fifth pixel.
TEST_P(FaceTile, HasLightBevelsTopAndLeftAndDarkBevelsBottomAndRight)
{
    for (int along = 11; along <= 52; ++along) {
        for (int depth = 0; depth < 4; ++depth) {
            EXPECT_EQ(tilePixel(face(), along, depth), BevelLight) << along << ", " << depth;
            EXPECT_EQ(tilePixel(face(), depth, along), BevelLight) << depth << ", " << along;
            EXPECT_EQ(tilePixel(face(), along, Tile - 1 - depth), BevelDark) << along;
            EXPECT_EQ(tilePixel(face(), Tile - 1 - depth, along), BevelDark) << along;
        }
        for (const QPoint body : {QPoint(along, 4), QPoint(4, along), QPoint(along, 59), QPoint(59, along)})
            EXPECT_EQ(tilePixel(face(), body), Body) << body.x() << ", " << body.y();
    }
}

// The corner patches: 53 pixels in rows and columns 1..10 of each corner,
// starting right after the cut corner, symmetric about the corner's diagonal
// and mirrored exactly in the other three corners.
TEST_P(FaceTile, HasFourMirroredRoundedCornerPatches)
{
    struct Corner
    {
        bool right;
        bool bottom;
        QRgb colour;
    };
    constexpr std::array corners{
        Corner{false, false, PatchTopLeft},
        Corner{true, false, PatchTopRightBottomLeft},
        Corner{false, true, PatchTopRightBottomLeft},
        Corner{true, true, PatchBottomRight},
    };
    const auto inPatch = [this](const Corner& corner, int x, int y) {
        return tilePixel(face(), corner.right ? Tile - 1 - x : x, corner.bottom ? Tile - 1 - y : y) == corner.colour;
    };
    for (const Corner& corner : corners) {
        int count = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool patch = inPatch(corner, x, y);
                count += patch;
                EXPECT_EQ(patch, inPatch(corners[0], x, y)) << x << ", " << y;
                EXPECT_EQ(patch, inPatch(corner, y, x)) << x << ", " << y;
                if (patch) {
                    EXPECT_TRUE(x >= 1 && x <= 10 && y >= 1 && y <= 10) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(count, 53);
        for (const QPoint afterCut : {QPoint(3, 1), QPoint(2, 2), QPoint(1, 3), QPoint(10, 1), QPoint(1, 10)})
            EXPECT_TRUE(inPatch(corner, afterCut.x(), afterCut.y())) << afterCut.x() << ", " << afterCut.y();
    }
}

// A tile shows only its own colours and the two tones of its face's pair.
TEST_P(FaceTile, UsesOnlyTheTileColoursAndItsPairsTones)
{
    const Pair pair = pairOf(face());
    const QSet<QRgb> allowed{SheetBackground, Body, BevelLight, BevelDark, PatchTopLeft,
                             PatchTopRightBottomLeft, PatchBottomRight, pair.dark, pair.light};
    QSet<QRgb> seen;
    for (int y = 0; y < Tile; ++y) {
        for (int x = 0; x < Tile; ++x)
            seen.insert(tilePixel(face(), x, y));
    }
    EXPECT_EQ(seen, allowed);
}

INSTANTIATE_TEST_SUITE_P(EveryFace, FaceTile, testing::Range(1, 7));

// A pip's rows: dark pixels, then light ones, centred in the 12 x 12 box.
struct PipRow
{
    int dark;
    int light;
};
constexpr std::array<PipRow, 12> PipRows{{
    {6, 0}, {8, 0}, {9, 1}, {10, 2}, {9, 3}, {9, 3}, {8, 4}, {7, 5}, {6, 6}, {3, 7}, {0, 8}, {0, 6},
}};

class PipFace : public testing::TestWithParam<int>
{
protected:
    int face() const { return GetParam(); }
};

// Every pip sits at its place with the described rows in its pair's tones.
TEST_P(PipFace, DrawsEveryPipWithTheDescribedRows)
{
    const Pair pair = pairOf(face());
    for (const QPoint box : pipBoxes(face())) {
        for (int row = 0; row < 12; ++row) {
            const auto [dark, light] = PipRows.at(static_cast<std::size_t>(row));
            const int left = (12 - dark - light) / 2;
            for (int column = 0; column < 12; ++column) {
                QRgb expected = Body;
                if (column >= left && column < left + dark)
                    expected = pair.dark;
                else if (column >= left + dark && column < left + dark + light)
                    expected = pair.light;
                EXPECT_EQ(tilePixel(face(), box + QPoint(column, row)), expected)
                    << "pip at " << box.x() << ", " << box.y() << " row " << row << " column " << column;
            }
        }
    }
}

// Nothing but the pips is marked: the pair's tones cover exactly 120 pixels
// per pip.
TEST_P(PipFace, MarksNothingButItsPips)
{
    int marked = 0;
    for (int y = 0; y < Tile; ++y) {
        for (int x = 0; x < Tile; ++x)
            marked += pairOf(face()).has(tilePixel(face(), x, y));
    }
    EXPECT_EQ(marked, 120 * static_cast<int>(pipBoxes(face()).size()));
}

INSTANTIATE_TEST_SUITE_P(FacesTwoToSix, PipFace, testing::Range(2, 7));

// The star of face 1.
class StarFace : public testing::Test
{
protected:
    static bool isStar(int x, int y) { return Orange.has(tilePixel(1, x, y)); }

    // The star's pixels in one row or one column of the tile.
    static std::vector<int> starRow(int y)
    {
        std::vector<int> columns;
        for (int x = 0; x < Tile; ++x) {
            if (isStar(x, y))
                columns.push_back(x);
        }
        return columns;
    }
    static std::vector<int> starColumn(int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < Tile; ++y) {
            if (isStar(x, y))
                rows.push_back(y);
        }
        return rows;
    }
};

// Its five tips end on the described pixels, and nothing lies beyond them.
TEST_F(StarFace, EndsItsTipsOnTheDescribedPixels)
{
    EXPECT_TRUE(starRow(8).empty());
    EXPECT_EQ(starRow(9), (std::vector{31, 32}));
    EXPECT_EQ(starRow(51), (std::vector{19, 20, 21, 42, 43, 44}));
    EXPECT_TRUE(starRow(52).empty());
    EXPECT_TRUE(starColumn(10).empty());
    EXPECT_EQ(starColumn(11), (std::vector{25, 26}));
    EXPECT_EQ(starColumn(52), (std::vector{25, 26}));
    EXPECT_TRUE(starColumn(53).empty());
}

// The outline runs through its five inner corners and leaves body colour
// inside and outside; it is mirror-symmetric like an upright star.
TEST_F(StarFace, IsAnUprightOutlineWithBodyColourInsideAndOutside)
{
    for (const QPoint corner : {QPoint(26, 24), QPoint(37, 24), QPoint(23, 36), QPoint(40, 36), QPoint(31, 39)})
        EXPECT_TRUE(isStar(corner.x(), corner.y())) << corner.x() << ", " << corner.y();
    for (const QPoint body : {QPoint(31, 31), QPoint(31, 20), QPoint(31, 46), QPoint(14, 14), QPoint(48, 40)})
        EXPECT_EQ(tilePixel(1, body), Body) << body.x() << ", " << body.y();
    for (int y = 0; y < Tile; ++y) {
        for (int x = 0; x < Tile / 2; ++x)
            EXPECT_EQ(isStar(x, y), isStar(Tile - 1 - x, y)) << x << ", " << y;
    }
}

// About 192 dark and 353 light pixels make an outline about four wide.
TEST_F(StarFace, HasAboutTheDescribedAmountsOfDarkAndLight)
{
    int dark = 0;
    int light = 0;
    for (int y = 0; y < Tile; ++y) {
        for (int x = 0; x < Tile; ++x) {
            dark += tilePixel(1, x, y) == Orange.dark;
            light += tilePixel(1, x, y) == Orange.light;
        }
    }
    EXPECT_NEAR(dark, 192, 19);
    EXPECT_NEAR(light, 353, 35);
}

// The dark edge runs along the upper and left-facing sides of the strokes:
// going right or down, dark turns into light far more often than back.
TEST_F(StarFace, ShadesTheUpperAndLeftSidesOfItsStrokesDark)
{
    int darkThenLight = 0;
    int lightThenDark = 0;
    for (int y = 0; y + 1 < Tile; ++y) {
        for (int x = 0; x + 1 < Tile; ++x) {
            for (const QPoint next : {QPoint(x + 1, y), QPoint(x, y + 1)}) {
                const QRgb here = tilePixel(1, x, y);
                const QRgb there = tilePixel(1, next);
                darkThenLight += here == Orange.dark && there == Orange.light;
                lightThenDark += here == Orange.light && there == Orange.dark;
            }
        }
    }
    EXPECT_GT(darkThenLight, 3 * lightThenDark);
}

} // namespace
