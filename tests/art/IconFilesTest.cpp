#include "art/AppIcon.h"
#include "art/IconFiles.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QXmlStreamReader>

namespace {

const QImage& icon()
{
    static const QImage image = art::drawAppIcon();
    return image;
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

class ScaledIcon : public testing::TestWithParam<int>
{
protected:
    int size() const { return GetParam(); }
};

// Every size keeps the icon's own colours: pixels are repeated or dropped,
// never blended.
TEST_P(ScaledIcon, KeepsTheIconsOwnColours)
{
    const QImage scaled = art::scaledIcon(icon(), size());
    EXPECT_EQ(scaled.size(), QSize(size(), size()));
    EXPECT_TRUE(coloursOf(icon()).contains(coloursOf(scaled)));
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, ScaledIcon, testing::Values(16, 24, 32, 48, 64, 128, 256));

class WholeMultipleIcon : public ScaledIcon
{
};

// At whole multiples every icon pixel becomes a square block of its colour.
TEST_P(WholeMultipleIcon, RepeatsEachPixelAsABlock)
{
    const int factor = size() / icon().width();
    const QImage scaled = art::scaledIcon(icon(), size());
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x)
            ASSERT_EQ(scaled.pixel(x, y), icon().pixel(x / factor, y / factor)) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, WholeMultipleIcon, testing::Values(32, 64, 128, 256));

// Paints the rectangles of an SVG written by iconSvg back into pixels.
QImage rasterise(const QString& svg, QString& rendering)
{
    QXmlStreamReader reader(svg);
    QImage image;
    while (reader.readNextStartElement()) {
        const auto attributes = reader.attributes();
        const auto number = [&attributes](const char* name) { return attributes.value(QLatin1String(name)).toInt(); };
        if (reader.name() == QLatin1String("svg")) {
            rendering = attributes.value(QLatin1String("shape-rendering")).toString();
            EXPECT_EQ(attributes.value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));
            image = QImage(number("width"), number("height"), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            continue;
        }
        EXPECT_EQ(reader.name(), QLatin1String("rect"));
        EXPECT_EQ(number("height"), 1);
        const QRgb colour = QColor::fromString(attributes.value(QLatin1String("fill"))).rgb();
        for (int x = number("x"); x < number("x") + number("width"); ++x)
            image.setPixel(x, number("y"), colour);
        reader.skipCurrentElement();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return image;
}

// The scalable icon is the 32 x 32 drawing pixel for pixel, with crisp edges.
TEST(IconSvg, ReproducesTheIconPixelForPixel)
{
    QString rendering;
    const QImage painted = rasterise(art::iconSvg(icon()), rendering);
    EXPECT_EQ(rendering, QStringLiteral("crispEdges"));
    EXPECT_EQ(painted, icon());
}

// One rectangle per run: neighbouring rectangles on a row differ in colour
// or leave a gap.
TEST(IconSvg, WritesOneRectanglePerRunOfEqualPixels)
{
    const QImage stripes = [] {
        QImage image(6, 2, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (const int x : {0, 1, 2, 4})
            image.setPixel(x, 0, qRgb(255, 0, 0));
        image.setPixel(5, 0, qRgb(0, 0, 255));
        return image;
    }();
    const QString svg = art::iconSvg(stripes);
    EXPECT_EQ(svg.count(QStringLiteral("<rect")), 3);
    EXPECT_TRUE(svg.contains(QStringLiteral("<rect x=\"0\" y=\"0\" width=\"3\" height=\"1\" fill=\"#ff0000\"/>")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<rect x=\"4\" y=\"0\" width=\"1\" height=\"1\" fill=\"#ff0000\"/>")));
}

} // namespace
