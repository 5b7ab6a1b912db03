#include "HelpTestSupport.h"

#include "art/ScoringPictures.h"
#include "ui/help/ScrHlp.h"

#include <QColor>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr QRgb PictureBackground = qRgb(90, 156, 41);
constexpr QRgb WindowColour = qRgb(96, 160, 48);
constexpr int DieTop = 8;
constexpr int DieSize = 32;
constexpr int DiePitch = 40;
constexpr int FirstDieLeft = 8;

struct Example
{
    int number;
    int top;
    std::array<int, 5> faces;
    int explanationTop;  // the explanation below covers the picture's lowest rows

    friend void PrintTo(const Example& example, std::ostream* out) { *out << "Image" << example.number; }
};

constexpr std::array Examples = {
    Example{1, 352, {2, 2, 5, 5, 3}, 400},    Example{2, 472, {3, 3, 3, 2, 5}, 520},
    Example{3, 594, {2, 3, 4, 5, 6}, 640},    Example{4, 714, {2, 2, 5, 5, 2}, 760},
    Example{5, 830, {2, 2, 6, 6, 6}, 880},    Example{6, 954, {2, 2, 5, 5, 5}, 1000},
    Example{7, 1114, {3, 3, 3, 3, 5}, 1160},  Example{8, 1266, {3, 3, 2, 6, 5}, 1312},
    Example{9, 1402, {6, 6, 6, 6, 6}, 1448},
};

enum class Pair { None, Orange, Blue, Green };

// The pips' colours by hue: orange for the star and 6, blue for 2 and 5,
// green for 3 and 4. The die's body, its bevel and the background are too
// pale or of another hue to count.
Pair pairOf(QRgb pixel)
{
    const QColor colour = QColor::fromRgb(pixel);
    if (colour.hsvSaturation() < 100)
        return Pair::None;
    const int hue = colour.hsvHue();
    if (hue <= 45)
        return Pair::Orange;
    if (hue >= 200 && hue <= 240)
        return Pair::Blue;
    if (hue >= 130 && hue <= 170)
        return Pair::Green;
    return Pair::None;
}

Pair pairOfFace(int face)
{
    constexpr std::array<Pair, 7> pairs = {Pair::None, Pair::Orange, Pair::Blue, Pair::Green,
                                           Pair::Green, Pair::Blue, Pair::Orange};
    return pairs[static_cast<std::size_t>(face)];
}

QRect dieBox(int place)
{
    return {FirstDieLeft + DiePitch * place, DieTop, DieSize, DieSize};
}

class ScoringPictureTest : public ::testing::TestWithParam<Example>
{
protected:
    void SetUp() override
    {
        window.present();
        control = &child<QLabel>(window, QStringLiteral("Image%1").arg(GetParam().number));
        shown = window.page()->grab(control->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        visibleRows = std::min(48, GetParam().explanationTop - GetParam().top);
    }

    TScoringHelp window;
    QLabel* control{};
    QImage shown;
    int visibleRows{};
};

// The image control stands at its place and shows the picture of its dice
// unscaled at its top-left corner; its spare column shows the window. (Its
// spare row lies under the top row of the explanation below it.)
TEST_P(ScoringPictureTest, ShowsItsPictureAtTheTopLeftCorner)
{
    EXPECT_EQ(control->geometry(), QRect(24, GetParam().top, 209, 49));
    const QImage picture = art::drawScoringPicture(GetParam().faces).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(208, 48));
    EXPECT_EQ(shown.copy(0, 0, 208, visibleRows), picture.copy(0, 0, 208, visibleRows));
    for (int y = 0; y < visibleRows; ++y)
        EXPECT_EQ(shown.pixel(208, y), WindowColour) << y;
}

// Outside the five dice the picture is its green background, exactly.
TEST_P(ScoringPictureTest, TheBackgroundIsExactOutsideTheDice)
{
    int backgroundPixels = 0;
    for (int y = 0; y < visibleRows; ++y) {
        for (int x = 0; x < 208; ++x) {
            const bool onDie = std::ranges::any_of(std::array{0, 1, 2, 3, 4},
                                                   [&](int place) { return dieBox(place).contains(x, y); });
            if (onDie)
                continue;
            ASSERT_EQ(shown.pixel(x, y), PictureBackground) << x << ',' << y;
            ++backgroundPixels;
        }
    }
    EXPECT_EQ(backgroundPixels, 208 * visibleRows - 5 * DieSize * DieSize);
}

// Each die stands from its left edge in the colour of its pair and in no
// other; none shows a star, whose upright outline crosses the middle columns
// where a six has no pips.
TEST_P(ScoringPictureTest, DiceShowTheirPairColoursAndNoStar)
{
    for (int place = 0; place < 5; ++place) {
        const int face = GetParam().faces[static_cast<std::size_t>(place)];
        const QRect box = dieBox(place);
        SCOPED_TRACE(testing::Message() << "die " << place + 1 << " showing " << face);
        EXPECT_NE(shown.pixel(box.left(), box.center().y()), PictureBackground) << "the die starts at its left edge";
        EXPECT_EQ(shown.pixel(box.left() - 1, box.center().y()), PictureBackground);
        std::array<int, 4> counts{};
        int orangeInTheMiddle = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const Pair pair = pairOf(shown.pixel(x, y));
                ++counts[static_cast<std::size_t>(pair)];
                const int column = x - box.left();
                orangeInTheMiddle += pair == Pair::Orange && column >= 12 && column <= 19;
            }
        }
        for (const Pair pair : {Pair::Orange, Pair::Blue, Pair::Green}) {
            const int count = counts[static_cast<std::size_t>(pair)];
            if (pair == pairOfFace(face))
                EXPECT_GT(count, 0);
            else
                EXPECT_EQ(count, 0);
        }
        EXPECT_EQ(orangeInTheMiddle, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(NineHands, ScoringPictureTest, ::testing::ValuesIn(Examples),
                         [](const auto& row) { return "Image" + std::to_string(row.param.number); });

} // namespace
