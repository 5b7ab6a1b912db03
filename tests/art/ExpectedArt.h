#pragma once

// The pictures' colours and places as the game describes them, kept apart
// from the drawing code so that the tests check the drawing against them.

#include <QColor>
#include <QPoint>

#include <array>
#include <vector>

namespace art_test {

inline constexpr QRgb SheetBackground = qRgb(95, 159, 47);
inline constexpr QRgb PictureBackground = qRgb(90, 156, 41);
inline constexpr QRgb Body = qRgb(250, 230, 190);
inline constexpr QRgb BevelLight = qRgb(255, 243, 226);
inline constexpr QRgb BevelDark = qRgb(210, 193, 156);
inline constexpr QRgb PatchTopLeft = qRgb(255, 255, 243);
inline constexpr QRgb PatchTopRightBottomLeft = qRgb(230, 218, 189);
inline constexpr QRgb PatchBottomRight = qRgb(194, 180, 153);

struct Pair
{
    QRgb dark;
    QRgb light;

    bool has(QRgb colour) const { return colour == dark || colour == light; }
};

inline constexpr Pair Orange{qRgb(217, 95, 33), qRgb(255, 119, 25)};
inline constexpr Pair Blue{qRgb(89, 132, 200), qRgb(115, 156, 255)};
inline constexpr Pair Green{qRgb(33, 148, 95), qRgb(41, 177, 107)};
inline constexpr std::array AllPairs{Orange, Blue, Green};

// The colour pair of faces 1..6: star and 6, 2 and 5, 3 and 4.
constexpr Pair pairOf(int face)
{
    constexpr std::array<Pair, 6> pairs{Orange, Blue, Green, Green, Blue, Orange};
    return pairs.at(static_cast<std::size_t>(face - 1));
}

inline bool isMarking(QRgb colour)
{
    return Orange.has(colour) || Blue.has(colour) || Green.has(colour);
}

// Top-left corners of the 12 x 12 pip boxes of faces 2..6 within a tile.
inline std::vector<QPoint> pipBoxes(int face)
{
    const QPoint topLeft{12, 12};
    const QPoint topRight{40, 12};
    const QPoint centre{26, 26};
    const QPoint bottomLeft{12, 40};
    const QPoint bottomRight{40, 40};
    switch (face) {
    case 2:
        return {topLeft, bottomRight};
    case 3:
        return {topLeft, centre, bottomRight};
    case 4:
        return {topLeft, topRight, bottomLeft, bottomRight};
    case 5:
        return {topLeft, topRight, centre, bottomLeft, bottomRight};
    case 6:
        return {{12, 10}, {12, 26}, {12, 42}, {40, 10}, {40, 26}, {40, 42}};
    default:
        return {};
    }
}

} // namespace art_test
