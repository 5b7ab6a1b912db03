#pragma once

#include <QImage>
#include <QPoint>

namespace art {

// The die-face sheet: a 440 x 80 picture holding the six faces of a die,
// face f as the 64 x 64 square at faceOrigin(f). Face 1 is the star.
inline constexpr int FaceSize = 64;
inline constexpr int FaceCount = 6;
inline constexpr QSize SheetSize{440, 80};

// The sheet's background, which also shows in the cut corners of every face.
inline constexpr QRgb SheetBackground = qRgb(95, 159, 47);

constexpr QPoint faceOrigin(int face)
{
    return {72 * face - 64, 8};
}

// Draws the sheet (24-bit colour, background RGB 95,159,47).
QImage drawDieFaceSheet();

} // namespace art
