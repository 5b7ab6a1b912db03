#include "ui/coach/DiceStrip.h"

#include "art/DieFaceSheet.h"
#include "ui/Palette.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

using coach_view::stripDieRect;

// Every pixel of a small die is one of the four sheet pixels it stands for:
// copied, never blended. The dice to throw again wear the desk's ring, one
// pixel of board away; the dice kept have board all around.
TEST(DiceStrip, ShowsTheSheetsFacesUnsmoothedAndRingsTheDiceToThrow)
{
    const QImage sheet = art::drawDieFaceSheet();
    const rules::Dice dice{{1, 2, 3, 4, 6}};
    const rules::OneBased<bool, rules::DiceCount> thrown{{true, false, true, false, false}};
    const QImage strip = coach_view::drawDiceStrip(sheet, dice, thrown);
    ASSERT_EQ(strip.size(), coach_view::StripSize);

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

        const QColor ring = thrown[slot] ? palette::MarkColor : palette::BoardColor;
        EXPECT_EQ(QColor(strip.pixel(square.x() - 3, square.center().y())), ring);
        EXPECT_EQ(QColor(strip.pixel(square.right() + 3, square.y())), ring);
        EXPECT_EQ(QColor(strip.pixel(square.center().x(), square.bottom() + 2)), ring);
        EXPECT_EQ(QColor(strip.pixel(square.x() - 1, square.center().y())), palette::BoardColor);
        EXPECT_EQ(QColor(strip.pixel(square.x() - 4, square.center().y())), palette::BoardColor);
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
