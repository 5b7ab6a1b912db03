#include "ExpectedArt.h"

#include "art/DieFaceSheet.h"
#include "art/ScoringPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace {

using namespace art_test;

constexpr std::array DieLefts{8, 48, 88, 128, 168};
constexpr int DieTop = 8;
constexpr int DieSize = 32;

using Faces = std::array<int, 5>;

struct Example
{
    const char* hand;
    Faces faces;
};

// The nine example hands of the scoring help, in the sheet's order.
constexpr std::array<Example, 9> Examples{{
    {"TwoPairSameColor", {2, 2, 5, 5, 3}},
    {"ThreeOfAKind", {3, 3, 3, 2, 5}},
    {"Straight", {2, 3, 4, 5, 6}},
    {"Flush", {2, 2, 5, 5, 2}},
    {"FullHouse", {2, 2, 6, 6, 6}},
    {"FullHouseSameColor", {2, 2, 5, 5, 5}},
    {"FourOfAKind", {3, 3, 3, 3, 5}},
    {"Chaos", {3, 3, 2, 6, 5}},
    {"Velmos", {6, 6, 6, 6, 6}},
}};

void PrintTo(const Example& example, std::ostream* out)
{
    *out << example.hand;
}

QRect dieRect(std::size_t place)
{
    return {DieLefts.at(place), DieTop, DieSize, DieSize};
}

QPoint dieOrigin(std::size_t place)
{
    return dieRect(place).topLeft();
}

// A colour made of a pair's two tones only, such as the middle of a pip.
bool isPureTone(const Pair& pair, QRgb colour)
{
    const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    return between(qRed(colour), qRed(pair.dark), qRed(pair.light))
        && between(qGreen(colour), qGreen(pair.dark), qGreen(pair.light))
        && between(qBlue(colour), qBlue(pair.dark), qBlue(pair.light));
}

// Whether a half-size pixel of a die lies on one of its face's pips.
bool onPip(int face, QPoint half)
{
    const auto boxes = pipBoxes(face);
    return std::any_of(boxes.begin(), boxes.end(),
                       [half](QPoint box) { return QRect(box / 2, QSize(6, 6)).contains(half); });
}

class ScoringPicture : public testing::TestWithParam<Example>
{
protected:
    const Faces& faces() const { return GetParam().faces; }

    int faceAt(std::size_t place) const { return faces().at(place); }

    const QImage m_picture = art::drawScoringPicture(GetParam().faces);
};

// A 208 x 48 picture with 8 bits per pixel and a palette.
TEST_P(ScoringPicture, IsA208By48PalettePicture)
{
    EXPECT_EQ(m_picture.size(), QSize(208, 48));
    EXPECT_EQ(m_picture.format(), QImage::Format_Indexed8);
    EXPECT_GE(m_picture.colorCount(), 2);
    EXPECT_LE(m_picture.colorCount(), 256);
}

// The green lies exact at the edges, between the dice and in their cut corners.
TEST_P(ScoringPicture, ShowsTheExactBackgroundAroundAndBetweenTheDice)
{
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x) {
            const bool onDie = std::any_of(DieLefts.begin(), DieLefts.end(), [x, y](int left) {
                return QRect(left, DieTop, DieSize, DieSize).contains(x, y);
            });
            if (!onDie) {
                ASSERT_EQ(m_picture.pixel(x, y), PictureBackground) << x << ", " << y;
            }
        }
    }
    for (std::size_t place = 0; place < DieLefts.size(); ++place) {
        const QRect die = dieRect(place);
        for (const QPoint corner : {die.topLeft(), die.topRight(), die.bottomLeft(), die.bottomRight()})
            EXPECT_EQ(m_picture.pixel(corner), PictureBackground) << corner.x() << ", " << corner.y();
    }
}

// Each die shows its pips at half size in its pair's tones and carries no
// other pair's colours.
TEST_P(ScoringPicture, DrawsEachDieWithItsPipsInItsPairColour)
{
    for (std::size_t place = 0; place < DieLefts.size(); ++place) {
        const int face = faceAt(place);
        for (const QPoint box : pipBoxes(face)) {
            const QPoint middle = dieOrigin(place) + box / 2 + QPoint(2, 2);
            for (const QPoint step : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                EXPECT_TRUE(isPureTone(pairOf(face), m_picture.pixel(middle + step)))
                    << "die " << place << " pip at " << box.x() << ", " << box.y();
        }
        for (int y = 0; y < DieSize; ++y) {
            for (int x = 0; x < DieSize; ++x) {
                const QRgb pixel = m_picture.pixel(dieOrigin(place) + QPoint(x, y));
                for (const Pair& pair : AllPairs) {
                    if (!isPureTone(pair, pixel))
                        continue;
                    EXPECT_TRUE(onPip(face, {x, y})) << "die " << place << " at " << x << ", " << y;
                    EXPECT_EQ(pair.dark, pairOf(face).dark) << "die " << place << " at " << x << ", " << y;
                }
            }
        }
    }
}

// Each half-size pixel is a blend of the 2 x 2 block of the sheet it stands
// for, with the sheet's green taken as the picture's.
TEST_P(ScoringPicture, BlendsEachPixelFromItsBlockOfTheSheet)
{
    const QImage sheet = art::drawDieFaceSheet();
    for (std::size_t place = 0; place < DieLefts.size(); ++place) {
        for (int y = 0; y < DieSize; ++y) {
            for (int x = 0; x < DieSize; ++x) {
                std::array<int, 3> low{255, 255, 255};
                std::array<int, 3> high{0, 0, 0};
                for (const QPoint step : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                    QRgb source = sheet.pixel(art::faceOrigin(faceAt(place)) + 2 * QPoint(x, y) + step);
                    if (source == SheetBackground)
                        source = PictureBackground;
                    const std::array channels{qRed(source), qGreen(source), qBlue(source)};
                    for (std::size_t c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channels[c]);
                        high[c] = std::max(high[c], channels[c]);
                    }
                }
                const QRgb pixel = m_picture.pixel(dieOrigin(place) + QPoint(x, y));
                const std::array channels{qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (std::size_t c = 0; c < 3; ++c) {
                    ASSERT_GE(channels[c], low[c]) << "die " << place << " at " << x << ", " << y;
                    ASSERT_LE(channels[c], high[c]) << "die " << place << " at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HelpExamples, ScoringPicture, testing::ValuesIn(Examples),
                         [](const testing::TestParamInfo<Example>& example) { return std::string(example.param.hand); });

// No example shows a star: all dice of one face are alike, and away from
// their pips the dice of all faces are the same plain tile.
TEST(ScoringPictures, ShowTheSamePlainTileAwayFromThePips)
{
    std::map<int, QImage> dieOfFace;
    for (const Example& example : Examples) {
        const QImage picture = art::drawScoringPicture(example.faces);
        for (std::size_t place = 0; place < DieLefts.size(); ++place) {
            const QImage die = picture.copy(dieRect(place)).convertToFormat(QImage::Format_RGB32);
            const auto known = dieOfFace.try_emplace(example.faces.at(place), die).first;
            EXPECT_EQ(known->second, die) << example.hand << " place " << place;
        }
    }
    for (const auto& [face, die] : dieOfFace) {
        for (const auto& [otherFace, other] : dieOfFace) {
            for (int y = 0; y < DieSize; ++y) {
                for (int x = 0; x < DieSize; ++x) {
                    if (!onPip(face, {x, y}) && !onPip(otherFace, {x, y})) {
                        ASSERT_EQ(die.pixel(x, y), other.pixel(x, y))
                            << "faces " << face << " and " << otherFace << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// Face 1 still shows its star, in orange, away from where any pip would be.
TEST(ScoringPictures, DrawTheStarOfFaceOneInOrange)
{
    const QImage picture = art::drawScoringPicture({1, 6, 0, 0, 0});
    const auto orangeCount = [&picture](std::size_t place) {
        int count = 0;
        for (int y = 0; y < DieSize; ++y) {
            for (int x = 0; x < DieSize; ++x)
                count += isPureTone(Orange, picture.pixel(dieOrigin(place) + QPoint(x, y)));
        }
        return count;
    };
    EXPECT_TRUE(isPureTone(Orange, picture.pixel(dieOrigin(0) + QPoint(15, 5))));  // below the top tip
    EXPECT_FALSE(isPureTone(Orange, picture.pixel(dieOrigin(1) + QPoint(15, 5))));
    EXPECT_GE(orangeCount(0), 40);
}

// A face outside 1..6 leaves its place as empty as the background around it.
TEST(ScoringPictures, LeaveThePlaceOfAFaceOutsideOneToSixEmpty)
{
    const QImage picture = art::drawScoringPicture({0, 7, -1, 2, 100});
    for (const std::size_t place : {0U, 1U, 2U, 4U}) {
        const QRect die = dieRect(place);
        for (int y = die.top(); y <= die.bottom(); ++y) {
            for (int x = die.left(); x <= die.right(); ++x)
                ASSERT_EQ(picture.pixel(x, y), PictureBackground) << "place " << place;
        }
    }
    EXPECT_NE(picture.pixel(dieRect(3).center()), PictureBackground);
}

} // namespace
