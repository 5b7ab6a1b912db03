#include "ui/coach/DiceStrip.h"

#include "art/DieFaceSheet.h"
#include "ui/Palette.h"

#include "Contrast.h"

#include <QColor>

#include <set>

#include <gtest/gtest.h>

namespace {

using coach_view::stripDieRect;

// The colours of the band of pixels that lies the given distance (1 for the
// pixels touching it) outside the square, all the way round.
std::set<QRgb> bandColours(const QImage& image, const QRect& square, int distance)
{
    std::set<QRgb> colours;
    const QRect band = square.adjusted(-distance, -distance, distance, distance);
    for (int x = band.left(); x <= band.right(); ++x)
        colours.insert({image.pixel(x, band.top()), image.pixel(x, band.bottom())});
    for (int y = band.top(); y <= band.bottom(); ++y)
        colours.insert({image.pixel(band.left(), y), image.pixel(band.right(), y)});
    return colours;
}

// Every pixel of a small die is one of the four sheet pixels it stands for:
// copied, never blended. The dice to throw again wear a ring three pixels
// wide all the way round, one pixel of board away, which stands out from
// the board as a picture's telling parts must (3:1); the dice kept have
// board all around.
TEST(DiceStrip, ShowsTheSheetsFacesUnsmoothedAndPlainlyRingsTheDiceToThrow)
{
    const QImage sheet = art::drawDieFaceSheet();
    const rules::Dice dice{{1, 2, 3, 4, 6}};
    const rules::OneBased<bool, rules::DiceCount> thrown{{true, false, true, false, false}};
    const QImage strip = coach_view::drawDiceStrip(sheet, dice, thrown);
    ASSERT_EQ(strip.size(), coach_view::StripSize);
    EXPECT_GE(contrastRatio(palette::ThrowRingColor, palette::BoardColor), 3.0);

    const std::set<QRgb> board{QColor(palette::BoardColor).rgb()};
    const std::set<QRgb> ring{QColor(palette::ThrowRingColor).rgb()};
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const QRect square = stripDieRect(slot);
        const QPoint face = art::faceOrigin(dice[slot]);
        int mismatches = 0;
        for (int y = 0; y < square.height(); ++y) {
            for (int x = 0; x < square.width(); ++x) {
                const QRgb shown = strip.pixel(square.x() + x, square.y() + y);
                bool found = false;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        found = found || sheet.pixel(face.x() + 2 * x + dx, face.y() + 2 * y + dy) == shown;
                mismatches += found ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0);

        EXPECT_EQ(bandColours(strip, square, 1), board) << "the gap between the die and its ring";
        for (int distance = 2; distance <= 4; ++distance)
            EXPECT_EQ(bandColours(strip, square, distance), thrown[slot] ? ring : board) << "distance " << distance;
        EXPECT_EQ(bandColours(strip, square, 5), board) << "the board around the ring";
    }
    // The faces differ, so a die copied from the wrong place would show.
    EXPECT_NE(strip.copy(stripDieRect(1)), strip.copy(stripDieRect(2)));
}

// What a strip shows, in words for a screen reader, after a caption that
// says what it is: the faces kept in slot order, then the slots thrown again.
TEST(DiceStrip, TellsInWordsWhatItShows)
{
    using Thrown = rules::OneBased<bool, rules::DiceCount>;
    const struct
    {
        rules::Dice dice;
        Thrown thrown;
        QString text;
    } cases[] = {
        {{{1, 6, 6, 3, 6}}, Thrown{{false, false, false, true, false}}, "star, 6, 6, 6; throw slot 4"},
        {{{2, 3, 4, 5, 6}}, Thrown{{true, false, false, false, true}}, "3, 4, 5; throw slots 1 and 5"},
        {{{1, 2, 3, 4, 5}}, Thrown{{true, true, true, false, false}}, "4, 5; throw slots 1, 2 and 3"},
        {{{6, 6, 6, 6, 6}}, Thrown{}, "6, 6, 6, 6, 6; keep all five"},
        {{{1, 2, 3, 4, 5}}, Thrown{{true, true, true, true, true}}, "throw all five"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach_view::diceStripText(c.dice, c.thrown), c.text);
}

} // namespace
