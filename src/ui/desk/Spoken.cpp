/*
 * Builds short English phrases from the game's state and from plain numbers, keeping no state of
 * its own. Word tables indexed by face and phase supply the vocabulary, and the small functions
 * feed the larger ones: die goes into mark and throwResult, boxCaption into box and fixed, phase
 * into turn, and turn into the end of fixed.
 */
#include "ui/desk/Spoken.h"

#include "ui/desk/DeskLayout.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace desk::spoken {

namespace {

// A face in words, and the colour of its pair.
struct FaceWords
{
    const char16_t* face;
    const char16_t* colour;
};

// The index is the face value, so the order matters: 0 is a die not yet rolled, which has no
// colour, and 1 is the star.
constexpr FaceWords Faces[] = {
    {u"blank", nullptr}, {u"star", u"orange"}, {u"2", u"blue"},  {u"3", u"green"},
    {u"4", u"green"},    {u"5", u"blue"},      {u"6", u"orange"},
};

// By phase: what the information line means.
constexpr const char16_t* Phases[] = {u"Ready", u"1st Roll", u"2nd Roll", u"3rd Roll", u"Select"};

// Throws left after the roll that led to the phase.
constexpr const char16_t* ThrowsLeft[] = {u"", u"three throws left", u"two throws left", u"one throw left",
                                          u"no throws left"};

} // namespace

QString boxCaption(int section, int box)
{
    return QString::fromLatin1(game::boxMeaning({section, box}));
}

QString totalCaption(int cell)
{
    if (cell == layout::NSTotal)
        return QStringLiteral("Number Section Total");
    return layout::totalCaption(cell);
}

QString total(int cell, int value)
{
    return totalCaption(cell) + u' ' + QString::number(value);
}

QString box(int section, int box, const game::ScoreBox& scored)
{
    // Indexed directly by the box's state, so the order must follow the state values.
    constexpr const char16_t* states[] = {u"open", u"chosen", u"fixed"};
    return boxCaption(section, box) + u' ' + QString::number(scored.Score) + QStringLiteral(", ")
           + QString::fromUtf16(states[scored.State]);
}

QString phase(int phase)
{
    // A phase out of range takes the nearest entry: -1 says "Ready", 7 says "Select".
    return QString::fromUtf16(Phases[std::clamp(phase, 0, 4)]);
}

QString face(int face)
{
    return QString::fromUtf16(Faces[std::clamp(face, 0, 6)].face);
}

QString die(int face, QStringView separator)
{
    const FaceWords& words = Faces[std::clamp(face, 0, 6)];
    QString said = QString::fromUtf16(words.face);
    // A blank die has no colour, so the separator is left out too.
    if (words.colour)
        said.append(separator).append(QString::fromUtf16(words.colour));
    return said;
}

QString mark(int face, bool marked)
{
    return die(face) + (marked ? QStringLiteral(", marked") : QStringLiteral(", unmarked"));
}

QString throwResult(const game::Game& game)
{
    const game::GameState& state = game.state();
    QStringList dice;
    // Slots count from 1. The mark follows without a comma here, because commas part the dice.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        dice << die(game.shownFaces()[slot]) + (state.DieMarked[slot] != 0 ? QStringLiteral(" marked") : QString());
    // The phase must already have moved on from the roll: after the first roll it is 2, which
    // gives "two throws left".
    return dice.join(QStringLiteral(", ")) + QStringLiteral("; ")
           + QString::fromUtf16(ThrowsLeft[std::clamp(static_cast<int>(state.Phase), 0, 4)]);
}

QString turn(const game::GameState& state)
{
    return QStringLiteral("Turn %1, %2").arg(state.turn()).arg(phase(state.Phase));
}

// Unless the box was the last, the state must already stand at the next turn, since the closing
// words come from it.
QString fixed(const game::GameState& state, const game::Totals& totals, int section, int box, bool last)
{
    QString text = boxCaption(section, box) + u' ' + QString::number(state.box(section, box).Score)
                   + QStringLiteral(" fixed. ");
    if (section == game::NumberSection) {
        text += QStringLiteral("Number Section %1").arg(totals.NumberTotal);
        // Bonuses are summed only to be named; NumberTotal is spoken as it stands, without adding
        // them.
        const int bonus = std::accumulate(totals.Bonus.begin(), totals.Bonus.end(), 0);
        if (bonus > 0)
            text += QStringLiteral(" with bonus %1").arg(bonus);
    } else {
        text += QStringLiteral("Velmo Section %1").arg(totals.VelmoTotal);
    }
    text += QStringLiteral(", Game Total %1. ").arg(totals.GameTotal);
    text += last ? QStringLiteral("Game over.") : turn(state) + u'.';
    return text;
}

} // namespace desk::spoken
