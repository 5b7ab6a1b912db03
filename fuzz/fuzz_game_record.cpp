// Reads arbitrary bytes as a game record. Whatever the bytes, the reader
// either names what is wrong or gives a game the rules allow, whose review
// figures are possible, and which, written again, reads as the same bytes.
#include "core/coach/GameRecord.h"
#include "core/game/Sheet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

const QString File = QStringLiteral("fuzzed.json");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    coach::GameRecord record;
    try {
        record = coach::fromJson(bytes, File);
    } catch (const coach::RecordError& error) {
        check(error.file() == File && !error.problem().isEmpty(), "a refusal names the file and the fault");
        return 0;
    }
    check(record.turns.size() <= static_cast<std::size_t>(game::SheetBoxCount), "at most 15 turns");
    check(record.started.isValid() && record.ended.isValid(), "valid dates");
    const std::vector<coach::Decision> decisions = coach::decisionsOf({record.turns, {}});
    std::size_t rolls = 0;
    for (const game::PlayedTurn& turn : record.turns) {
        check(!turn.rolls.empty() && turn.rolls.size() <= 3, "one to three rolls a turn");
        rolls += turn.rolls.size();
    }
    check(decisions.size() == rolls, "a decision after every roll");
    if (record.summary)
        check(!coach::summaryProblem(*record.summary, record.finished(), record.total(), rolls),
              "a review read is a possible one");

    const QByteArray written = coach::toJson(record);
    coach::GameRecord again;
    try {
        again = coach::fromJson(written, File);
    } catch (const coach::RecordError&) {
        check(false, "a record written again reads");
    }
    check(coach::toJson(again) == written, "a record written again reads as itself");
    return 0;
}
