#pragma once

#include "core/coach/Classes.h"
#include "core/coach/Leaks.h"
#include "core/game/Transcript.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace coach {

// What the review of a game came to, kept in its record so that a history
// lists thousands of games without valuing them again.
struct ReviewSummary
{
    double parAtStart{};
    double luck{};
    double cost{};
    double accuracy{};
    ClassCounts classCounts{};
    int unforced{};
    Leaks leaks{};

    friend bool operator==(const ReviewSummary&, const ReviewSummary&) = default;
};

// What is impossible in a review's figures, or nothing when a review can
// give them: every figure finite and in its range, the accuracy 0 to 100,
// no class counted below 0, the classes adding up to the game's decisions
// when their number is known, and of a finished game par + luck - cost
// making its final total.
std::optional<QString> summaryProblem(const ReviewSummary& summary, bool finished, int finalTotal,
                                      std::optional<std::size_t> decisions);

// A game as it was played, turn by turn: enough to play it again through
// the game and to value it again. Only whole turns are kept: a game cut
// short keeps the turns whose box was fixed, as its transcript has them.
struct GameRecord
{
    static constexpr int FormatVersion = 1;

    QDateTime started;  // local time, with its offset from UTC
    QDateTime ended;    // when the last turn was fixed
    std::vector<game::PlayedTurn> turns;
    std::optional<ReviewSummary> summary;  // once the game was valued
    // The coach hid its advice for some decision of the game: the player
    // practised, choosing before seeing what was best.
    bool adviceHidden{};

    bool finished() const;
    // The points of the fixed boxes, with the bonus they have earned: the
    // final total of a finished game.
    int total() const;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// A record that cannot be read: what is wrong with it, in words for the player.
class RecordError : public std::runtime_error
{
public:
    RecordError(QString file, QString problem);

    const QString& file() const { return m_file; }
    const QString& problem() const { return m_problem; }
    // "FILE: PROBLEM"
    QString message() const;

private:
    QString m_file;
    QString m_problem;
};

// The record as the file holds it: JSON with a version, the dates, every
// turn's rolls and box by name, the final total, whether the advice was
// hidden and the summary if any. A record without "adviceHidden" reads as
// one played with the advice shown.
QByteArray toJson(const GameRecord& record);

// Reads a record back and checks that it is a game the rules allow: the
// version, every face 1 to 6, every turn one to three rolls with the first
// throwing all five dice and no die changing unless thrown, each box fixed
// once with the rules' score for the dice, the totals adding up, and the
// review's figures, if any, possible for the game (summaryProblem). Throws a
// RecordError naming the file and the first thing found wrong.
GameRecord fromJson(const QByteArray& json, const QString& file);

} // namespace coach
