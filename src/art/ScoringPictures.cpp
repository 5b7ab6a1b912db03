/*
 * Builds the help pictures from the full-size die sheet. The sheet is halved once into six small
 * faces that share one palette, and each picture is then put together by copying their palette
 * indices. The copying relies on the picture carrying that same palette.
 */
#include "art/ScoringPictures.h"

#include "art/DieFaceSheet.h"
#include "art/Pixels.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>

namespace art {
namespace {

constexpr QRgb PictureBackground = qRgb(90, 156, 41);
constexpr int HalfFace = FaceSize / 2;
constexpr int DieTop = 8;
constexpr int FirstDieLeft = 8;
constexpr int DiePitch = 40;

// The mean of a 2 x 2 block, rounded. The sheet's background counts as the
// picture's, so the cut corners blend into the picture's green.
QRgb blockMean(const QImage& sheet, QPoint topLeft)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    for (const QPoint step : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        QRgb pixel = sheet.pixel(topLeft + step);
        // Replaced before averaging, so a block that straddles a cut corner mixes the die's colour
        // with the picture's green.
        if (pixel == SheetBackground)
            pixel = PictureBackground;
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
    }
    // Adding 2 before dividing by 4 rounds to nearest: a sum of 41 gives 10, a sum of 42 gives 11.
    return qRgb((red + 2) / 4, (green + 2) / 4, (blue + 2) / 4);
}

// The six faces at half size, as 8-bit images over one palette that holds
// every colour they use exactly; the background is entry 0.
struct HalfSizeDice
{
    QList<QRgb> palette{PictureBackground};
    std::array<QImage, FaceCount> faces;

    // Finds the colour or appends it. Entries are never moved, so indices handed out earlier stay
    // valid while the palette grows.
    uchar paletteIndex(QRgb colour)
    {
        const auto found = std::find(palette.cbegin(), palette.cend(), colour);
        if (found != palette.cend())
            return static_cast<uchar>(found - palette.cbegin());
        palette.append(colour);
        // An index must fit in the 8 bits of a pixel.
        Q_ASSERT(palette.size() <= 256);
        return static_cast<uchar>(palette.size() - 1);
    }
};

HalfSizeDice halveSheet()
{
    const QImage sheet = drawDieFaceSheet();
    HalfSizeDice dice;
    for (int face = 1; face <= FaceCount; ++face) {
        QImage half(HalfFace, HalfFace, QImage::Format_Indexed8);
        for (int y = 0; y < HalfFace; ++y) {
            uchar* const line = half.scanLine(y);
            for (int x = 0; x < HalfFace; ++x)
                line[x] = dice.paletteIndex(blockMean(sheet, faceOrigin(face) + 2 * QPoint(x, y)));
        }
        dice.faces[face - 1] = half;
    }
    // Set only after all six faces are done, because a later face may still add colours.
    for (QImage& half : dice.faces)
        half.setColorTable(dice.palette);
    return dice;
}

const HalfSizeDice& halfSizeDice()
{
    // Built on first use and kept for the rest of the run.
    static const HalfSizeDice dice = halveSheet();
    return dice;
}

} // namespace

QImage drawScoringPicture(const std::array<int, 5>& faces)
{
    const HalfSizeDice& dice = halfSizeDice();
    QImage picture(ScoringPictureSize, QImage::Format_Indexed8);
    picture.setColorTable(dice.palette);
    // Index 0 is the background, the palette's first entry.
    picture.fill(0);
    for (std::size_t place = 0; place < faces.size(); ++place) {
        const int face = faces[place];
        if (face < 1 || face > FaceCount)
            continue;
        const QImage& half = dice.faces[face - 1];
        // The last place, 4, starts at 8 + 40 * 4 = 168.
        const int left = FirstDieLeft + DiePitch * static_cast<int>(place);
        for (int y = 0; y < HalfFace; ++y)
            std::copy_n(half.constScanLine(y), HalfFace, picture.scanLine(DieTop + y) + left);
    }
    return picture;
}

} // namespace art
