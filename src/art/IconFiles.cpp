/*
 * Resizes the icon for the PNG files and turns it into SVG text. The SVG is built row by row: each
 * row is split into runs of equal pixels, and each visible run becomes one rectangle.
 */
#include "art/IconFiles.h"

#include <QColor>
#include <QTextStream>

namespace art {

QImage scaledIcon(const QImage& icon, int size)
{
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

namespace {

void writeRun(QTextStream& svg, int x, int y, int width, QRgb pixel)
{
    svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"1\" fill=\""
        << QColor(pixel).name(QColor::HexRgb) << '"';
    // An opaque run needs no opacity attribute; alpha 128 gives 0.502.
    if (qAlpha(pixel) != 255)
        svg << " fill-opacity=\"" << QString::number(qAlpha(pixel) / 255.0, 'g', 3) << '"';
    svg << "/>\n";
}

} // namespace

QString iconSvg(const QImage& icon)
{
    // The cast to QRgb below needs 32-bit pixels with plain, not premultiplied, alpha.
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
    QString text;
    QTextStream svg(&text);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pixels.width() << "\" height=\""
        << pixels.height() << "\" viewBox=\"0 0 " << pixels.width() << ' ' << pixels.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* const line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            int end = x + 1;
            // Alpha is compared too, so a run has one opacity.
            while (end < pixels.width() && line[end] == line[x])
                ++end;
            if (qAlpha(line[x]) != 0)
                writeRun(svg, x, y, end - x, line[x]);
            x = end;
        }
    }
    svg << "</svg>\n";
    return text;
}

} // namespace art
