// Reads arbitrary bytes as a history index. Whatever the bytes, the reader
// gives an index, empty when they are not one, whose games are all possible
// ones, and which written again reads as itself.
#include "core/coach/HistoryIndex.h"
#include "core/game/Sheet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

namespace index = coach::history_index;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

void checkGame(const coach::GameSummary& game)
{
    check(game.turns >= 0 && game.turns <= game::SheetBoxCount, "0 to 15 turns");
    check(game.finished == (game.turns == game::SheetBoxCount), "finished with 15 turns");
    check(game.finalTotal >= 0, "a total of 0 or more");
    if (game.review)
        check(!coach::summaryProblem(*game.review, game.finished, game.finalTotal, std::nullopt),
              "a review read is a possible one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const index::Index read = index::decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    for (const index::Entry& entry : read)
        if (const coach::GameSummary* game = std::get_if<coach::GameSummary>(&entry.read))
            checkGame(*game);
    check(index::decode(index::encode(read)) == read, "an index written again reads as itself");
    return 0;
}
