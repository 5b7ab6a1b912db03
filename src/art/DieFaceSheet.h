#pragma once

#include <QImage>
#include <QPoint>

namespace art {

// The die-face sheet: a 440 x 80 picture holding the six faces of a die,
// face f as the 64 x 64 square at faceOrigin(f). Face 1 is the star.
inline constexpr int FaceSize = 64;
inline constexpr QSize SheetSize{440, 80};

constexpr QPoint faceOrigin(int face)
{
    return {72 * face - 64, 8};
}

// Draws the sheet (24-bit colour, background RGB 95,159,47).
QImage drawDieFaceSheet();

} // namespace art
