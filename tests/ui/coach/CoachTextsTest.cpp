#include "ui/coach/CoachTexts.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// A rank in words, as English says it: 1st, 2nd, 3rd, but 11th to 13th.
TEST(CoachTexts, SayARankInWords)
{
    const struct
    {
        std::size_t rank;
        std::size_t of;
        QString text;
    } cases[] = {
        {1, 31, "1st of 31"},   {2, 31, "2nd of 31"},   {3, 5, "3rd of 5"},      {4, 31, "4th of 31"},
        {11, 31, "11th of 31"}, {12, 31, "12th of 31"}, {13, 31, "13th of 31"}, {21, 31, "21st of 31"},
        {22, 40, "22nd of 40"}, {23, 40, "23rd of 40"}, {30, 31, "30th of 31"}, {111, 200, "111th of 200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach_view::rankText(c.rank, c.of), c.text);
}

// A cost beside a choice's value is what it gives up: "-1.80", and nothing
// given up for the best, even by a rounding below zero.
TEST(CoachTexts, ShowACostAsWhatTheChoiceGivesUp)
{
    const struct
    {
        double cost;
        QString text;
    } cases[] = {
        {1.8, "-1.80"}, {0.004, "0.00"}, {0.006, "-0.01"}, {0, "0.00"}, {-1e-12, "0.00"}, {123.456, "-123.46"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach_view::costText(c.cost), c.text) << c.cost;
}

} // namespace
