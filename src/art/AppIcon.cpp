#include "art/AppIcon.h"

#include "art/Pixels.h"

#include <array>
#include <span>
#include <string_view>

namespace art {
namespace {

using pixels::RoundedRect;

constexpr QSize IconSize{32, 32};

constexpr QRgb Outline = qRgb(72, 72, 56);
constexpr QRgb SideGrey = qRgb(140, 140, 132);
constexpr QRgb Olive = qRgb(176, 168, 72);
constexpr QRgb Face = qRgb(255, 255, 200);

constexpr std::array OuterCut{4, 2, 1, 1};
constexpr std::array InnerCut{3, 1, 1};

// The die from the outside in. Each layer covers the one before it and all
// share their top-left corner, so the outline runs all round while the grey
// side and the olive rim show along the right and lower edges only.
struct Layer
{
    QRect rect;
    std::span<const int> cut;
    QRgb colour;
};

constexpr std::array Layers{
    Layer{QRect(1, 1, 30, 30), OuterCut, Outline},
    Layer{QRect(2, 2, 28, 28), InnerCut, SideGrey},
    Layer{QRect(2, 2, 26, 26), InnerCut, Olive},
    Layer{QRect(2, 2, 25, 25), InnerCut, Face},
};

// A pip, with a shine at its upper left and a shadow at its lower right.
struct PipInk
{
    char key;
    QRgb colour;
};

constexpr std::array PipInks{
    PipInk{'s', qRgb(255, 168, 152)},
    PipInk{'r', qRgb(232, 16, 16)},
    PipInk{'d', qRgb(144, 0, 0)},
};

constexpr std::array<std::string_view, 5> PipPattern{
    ".srr.",
    "srrrr",
    "rrrrd",
    "rrrdd",
    ".rdd.",
};

// Top-left corners of the six pips: two columns of three.
constexpr std::array PipColumns{6, 18};
constexpr std::array PipRows{5, 12, 19};

void drawLayer(QImage& icon, const Layer& layer)
{
    const RoundedRect shape{layer.rect, layer.cut};
    for (int y = layer.rect.top(); y <= layer.rect.bottom(); ++y) {
        QRgb* const line = pixels::row(icon, y);
        for (int x = layer.rect.left(); x <= layer.rect.right(); ++x) {
            if (shape.contains({x, y}))
                line[x] = layer.colour;
        }
    }
}

void drawPip(QImage& icon, QPoint origin)
{
    for (std::size_t y = 0; y < PipPattern.size(); ++y) {
        QRgb* const line = pixels::row(icon, origin.y() + static_cast<int>(y)) + origin.x();
        for (std::size_t x = 0; x < PipPattern[y].size(); ++x) {
            for (const PipInk& ink : PipInks) {
                if (ink.key == PipPattern[y][x])
                    line[x] = ink.colour;
            }
        }
    }
}

} // namespace

QImage drawAppIcon()
{
    QImage icon(IconSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (const Layer& layer : Layers)
        drawLayer(icon, layer);
    for (const int top : PipRows) {
        for (const int left : PipColumns)
            drawPip(icon, {left, top});
    }
    return icon;
}

} // namespace art
