// The score sheet: clearing it, evaluating the dice into the open boxes,
// choosing, releasing and fixing boxes, and the totals.
#include "ui/desk/Desk.h"

using namespace game;
using platform::TagLabel;

namespace {

// Puts one blank after the decimal digits, so 12 becomes "12 " and 0 becomes "0 ".
QString numberText(int value)
{
    return QString::number(value) + u' ';
}

} // namespace

// Yields a reference into m_game, so a write through it changes the game itself. A section other
// than NumberSection selects the Velmo boxes. The box number must be valid already: callers loop
// from 1 to boxCount or ask isBox first.
ScoreBox& TGameDesk::scoreBox(int section, int box)
{
    return section == NumberSection ? m_game.NumberBoxes[box] : m_game.VelmoBoxes[box];
}

void TGameDesk::setBoxFontColor(int section, int box, QColor color)
{
    boxLabel(section, box)->setTextColor(color);
    boxCell(section, box)->setTextColor(color);
}

void TGameDesk::setBoxBackground(int section, int box, QColor color)
{
    boxLabel(section, box)->setBackgroundColor(color);
    boxCell(section, box)->setBackgroundColor(color);
}

// Resets game state and display together but leaves Phase alone. Shoot follows this call with
// NextTurn, which sets the phase; NewGameN2Click sets it beforehand.
void TGameDesk::ClearSheet()
{
    const QString zero = numberText(0);
    auto clearSection = [&](int section) {
        for (int box = 1; box <= boxCount(section); ++box) {
            boxCell(section, box)->setText(zero);
            scoreBox(section, box) = ScoreBox{};
            setBoxFontColor(section, box, OpenFontColor);
            // A box chosen when the game was dropped must not keep the
            // chosen colour into the next game.
            setBoxBackground(section, box, rowColor(box));
        }
    };
    clearSection(NumberSection);
    for (int cell : {layout::NTotal, layout::BnScore1, layout::BnScore2, layout::BnScore3, layout::NSTotal})
        m_totalCells[cell]->setText(zero);
    clearSection(VelmoSection);
    m_totalCells[layout::VSTotal]->setText(zero);
    m_totalCells[layout::GTScore]->setText(zero);

    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        m_game.DieFace[slot] = 0;
        m_game.DieMarked[slot] = 0;
        DrawDie(slot, 0);
    }
    eraseRings();
    m_game.FaceCount = {};
    m_game.Rolling = 0;
    m_game.ChosenSection = 0;
    m_game.ChosenBox = 0;
    describeDice();
}

// Callers pass ChosenSection and ChosenBox even when both are 0, the values for no choice, hence
// the isBox test. Those two fields are not reset here; that is left to the caller.
void TGameDesk::ReleaseBox(int section, int box)
{
    if (!isBox(section, box))
        return;
    scoreBox(section, box).State = BoxOpen;
    setBoxBackground(section, box, rowColor(box));
}

void TGameDesk::FixBox(int section, int box)
{
    if (!isBox(section, box))
        return;
    // The release must come before the box is marked fixed. It usually is the chosen box itself,
    // and releasing it afterwards would set its state back to open.
    ReleaseBox(m_game.ChosenSection, m_game.ChosenBox);
    scoreBox(section, box).State = BoxFixed;
    setBoxFontColor(section, box, FixedFontColor);
    m_game.ChosenSection = 0;
    m_game.ChosenBox = 0;
}

void TGameDesk::EvaluateDice()
{
    const rules::Potentials potentials = rules::evaluateHand(m_game.DieFace);
    m_game.FaceCount = rules::countFaces(m_game.DieFace);
    auto writeSection = [&](int section, const auto& scores) {
        for (int box = 1; box <= boxCount(section); ++box) {
            ScoreBox& scored = scoreBox(section, box);
            // A chosen or fixed box keeps the score it already has; only open boxes take the value
            // of the new hand.
            if (scored.State != BoxOpen)
                continue;
            scored.Score = scores[box];
            boxCell(section, box)->setText(numberText(scored.Score));
        }
    };
    writeSection(NumberSection, potentials.number);
    writeSection(VelmoSection, potentials.velmo);
}

void TGameDesk::ShowTotals()
{
    // Counts states above BoxOpen, so a chosen box adds to the totals as a fixed one does. The
    // player sees the effect of a choice at once, and fixing that box later leaves the sums as
    // they are.
    auto countedSum = [&](int section) {
        int sum = 0;
        for (int box = 1; box <= boxCount(section); ++box)
            if (scoreBox(section, box).State > BoxOpen)
                sum += scoreBox(section, box).Score;
        return sum;
    };
    // The bonus depends on the raw Number sum alone. For example, raw 52 with no bonus and a Velmo
    // sum of 30 give a grand total of 82.
    const int raw = countedSum(NumberSection);
    const rules::NumberBonus bonus = rules::numberBonus(raw);
    const int numberTotal = raw + bonus.total();
    const int velmoTotal = countedSum(VelmoSection);
    m_game.GrandTotal = numberTotal + velmoTotal;

    const std::pair<layout::TotalCell, int> shown[] = {
        {layout::NTotal, raw},           {layout::BnScore1, bonus.band1},    {layout::BnScore2, bonus.band2},
        {layout::BnScore3, bonus.band3}, {layout::NSTotal, numberTotal},     {layout::VSTotal, velmoTotal},
        {layout::GTScore, m_game.GrandTotal},
    };
    for (const auto& [cell, value] : shown)
        m_totalCells[cell]->setText(numberText(value));
}

void TGameDesk::ChooseBox(int section, int box)
{
    // A box can be chosen only for a hand already thrown: before a game and before a turn's first
    // roll there is none.
    if (m_game.Rolling || m_game.Phase == PhaseReady || m_game.Phase == PhaseRoll1)
        return;
    if (!isBox(section, box) || scoreBox(section, box).State == BoxFixed)
        return;

    // Choosing a box and marking dice for another roll exclude each other, so the marks go even
    // when the click merely releases a box.
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        SetMark(slot, 0);

    // With box 4 chosen, a second click on it leaves nothing chosen, while a click on box 5
    // reopens box 4 and chooses box 5. At most one box is therefore chosen at a time.
    if (scoreBox(section, box).State == BoxChosen) {
        ReleaseBox(m_game.ChosenSection, m_game.ChosenBox);
        m_game.ChosenSection = 0;
        m_game.ChosenBox = 0;
    } else {
        ReleaseBox(m_game.ChosenSection, m_game.ChosenBox);
        scoreBox(section, box).State = BoxChosen;
        setBoxBackground(section, box, RowColors[2]);
        m_game.ChosenSection = section;
        m_game.ChosenBox = box;
    }
    ShowTotals();
}

void TGameDesk::NumberLineClick(QObject* sender)
{
    // The Tag property carries the box number. A sender without it converts to 0, which lies below
    // the first box.
    ChooseBox(NumberSection, sender->property("Tag").toInt());
}

void TGameDesk::NumberScoreClick(QObject* sender)
{
    ChooseBox(NumberSection, sender->property("Tag").toInt());
}

void TGameDesk::VelmoLineClick(QObject* sender)
{
    ChooseBox(VelmoSection, sender->property("Tag").toInt());
}

void TGameDesk::VelmoScoreClick(QObject* sender)
{
    ChooseBox(VelmoSection, sender->property("Tag").toInt());
}
