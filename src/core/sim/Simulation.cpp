/*
 * Plays seeded games on several threads and gathers their totals, costs and first failure. Each
 * thread writes to a Share of its own, so no lock is needed, and simulate merges the shares by
 * game index once the threads have ended. Within a game the policy's actions go through act, the
 * observer callbacks note whether anything changed, and the checker then examines the new view. A
 * broken invariant travels as an exception up to play, which turns it into a Failure.
 */
#include "core/sim/Simulation.h"

#include "core/coach/GameCoach.h"
#include "core/game/Game.h"
#include "core/sim/GameView.h"
#include "core/sim/Invariants.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <thread>
#include <variant>

namespace sim {

namespace {

// A game that never ends is a broken game too.
constexpr long long ActionsPerGameLimit = 1'000'000;

// During a roll the storm strikes now and then, a few actions at a time,
// New Game among them more often than otherwise; a roll inside a roll may be
// struck again, but no deeper.
constexpr int WaitsBetweenStorms = 8 * game::Game::RollFrames * game::Game::WaitsPerFrame;
constexpr int NewGameInAStorm = 20;
constexpr int StormDepth = 2;

// Thrown rather than returned, because act can run inside the game's own call of rollWait.
struct Broken
{
    std::string action;
    std::string what;
};

// Plays one seed's game: the dice and the player's choices each draw from a
// generator of their own, so the policy cannot change the dice.
class SimulatedGame : private game::GameObserver
{
public:
    // With a table, a coach follows the game and reviews it.
    SimulatedGame(std::uint32_t seed, Policy& policy, const strategy::StateTable* coachTable)
        : m_dice{seed}
        , m_choices{~std::uint64_t{seed}}
        , m_policy{policy}
        , m_storms{policy.actsDuringRolls()}
        , m_waitsToStorm{nextStorm()}
    {
        if (coachTable) {
            m_coach.emplace(m_game);
            m_coach->setTable(*coachTable);
        }
    }

    // The coach's review of the game that ended.
    const coach::Review* review() const { return m_coach && m_coach->review() ? &*m_coach->review() : nullptr; }

    // The game's total, or the broken invariant.
    std::variant<int, Failure> play(std::uint32_t seed)
    {
        try {
            while (!m_ended) {
                // New Game does not reset the count, so a player who keeps starting over reaches
                // the limit too.
                if (m_actions >= ActionsPerGameLimit)
                    throw Broken{"", "no game ended within " + std::to_string(ActionsPerGameLimit) + " actions"};
                act(m_policy.next(m_game, m_choices));
            }
            return m_total;
        } catch (const Broken& broken) {
            return Failure{seed, m_actions, broken.action, broken.what};
        }
    }

    long long actions() const { return m_actions; }

private:
    void act(const PlayerAction& action)
    {
        ++m_actions;
        m_changed = false;
        apply(m_game, action);
        // Saved before the flag is set for the outer action; the test below is about this action
        // alone.
        const bool changed = m_changed;
        // Without this, an inner action that changed nothing would leave the flag false and hide
        // what the outer one had changed before it.
        m_changed = true;  // for an action this one ran inside
        // What the game did not report changed cannot break an invariant.
        if (!changed)
            return;
        // An action run inside a roll is checked before the action that started the roll, so the
        // checker sees actions in the order in which they finish.
        if (const std::optional<std::string> broken = m_checker.check(viewOf(m_game), action))
            throw Broken{describe(action), *broken};
    }

    void boxChanged(int, int) override { m_changed = true; }
    void totalsChanged() override { m_changed = true; }
    void phaseChanged() override { m_changed = true; }
    void dieDrawn(int, int) override { m_changed = true; }
    void markChanged(int) override { m_changed = true; }

    void rollWait() override
    {
        // The countdown goes on at full depth as well, down to zero and below; the storm then
        // strikes at the first wait back at a lesser depth.
        if (!m_storms || --m_waitsToStorm > 0 || m_depth >= StormDepth)
            return;
        // Drawn before the actions, since these may start rolls whose waits count down from it.
        m_waitsToStorm = nextStorm();
        ++m_depth;
        const int actions = std::uniform_int_distribution<int>{1, 3}(m_choices);
        for (int count = 0; count < actions; ++count) {
            const bool newGame = std::uniform_int_distribution<int>{1, NewGameInAStorm}(m_choices) == 1;
            act(newGame ? PlayerAction{ActionKind::NewGame} : m_policy.next(m_game, m_choices));
        }
        --m_depth;
    }

    void gameOver() override
    {
        // Only play looks at this, between its own actions: if a game ends inside a storm, the
        // rest of the storm still runs. The total is therefore copied at once.
        m_ended = true;
        m_total = m_game.state().GrandTotal;
    }

    int nextStorm() { return std::uniform_int_distribution<int>{1, WaitsBetweenStorms}(m_choices); }

    Random m_dice;
    // Must stay declared before m_waitsToStorm, whose initializer draws from it. Its seed is the
    // complement of the game's seed widened to 64 bits, so the upper half is all ones and it never
    // equals a dice seed.
    Random m_choices;
    Policy& m_policy;
    // The distribution includes both ends: a range of 6 gives 0 to 5.
    game::Game m_game{[this](int range) { return std::uniform_int_distribution<int>{0, range - 1}(m_dice); }, *this};
    InvariantChecker m_checker;
    bool m_storms{};
    int m_waitsToStorm{};
    int m_depth{};
    long long m_actions{};
    bool m_changed{};
    bool m_ended{};
    int m_total{};
    // Last: it follows the game and leaves it first.
    std::optional<coach::GameCoach> m_coach;
};

std::unique_ptr<Policy> makePolicy(const SimulationOptions& options)
{
    // The optimal and erring policies dereference the table, so options.table must be set for
    // them.
    switch (options.policy) {
    case PolicyKind::Random: return std::make_unique<RandomPolicy>();
    case PolicyKind::Greedy: return std::make_unique<GreedyPolicy>();
    case PolicyKind::Optimal: return std::make_unique<OptimalPolicy>(*options.table);
    case PolicyKind::Erring: return std::make_unique<OptimalPolicy>(*options.table, ErringOneIn);
    }
    return nullptr;
}

// What one thread played: the report's per-game parts by game index.
struct Share
{
    // Its vectors have room for all games, but a thread fills only the indexes it plays.
    SimulationReport report;
    std::vector<std::vector<double>> costs;
};

// Plays the games first, first + step, first + 2 step... into the share.
void playShare(const SimulationOptions& options, int first, int step, Share& share)
{
    // One policy serves all games of the share, so what it remembers passes from one game to the
    // next.
    const std::unique_ptr<Policy> policy = makePolicy(options);
    SimulationReport& report = share.report;
    // With 10 games on 3 threads, the thread that starts at 1 plays games 1, 4 and 7.
    for (int index = first; index < options.games; index += step) {
        const auto seed = static_cast<std::uint32_t>(options.firstSeed + static_cast<std::uint32_t>(index));
        SimulatedGame game(seed, *policy, options.costs ? options.table : nullptr);
        const std::variant<int, Failure> outcome = game.play(seed);
        report.actions += game.actions();
        if (const Failure* failure = std::get_if<Failure>(&outcome)) {
            // The later games of this share have higher indexes, so none of them could be the
            // first failure.
            report.failure = *failure;
            return;
        }
        const auto at = static_cast<std::size_t>(index);
        report.totals[at] = std::get<int>(outcome);
        if (const coach::Review* review = game.review()) {
            for (const coach::Decision& decision : review->decisions)
                share.costs[at].push_back(decision.cost());
            report.reviews[at] = coach::summaryOf(*review);
        }
    }
}

} // namespace

SimulationReport simulate(const SimulationOptions& options)
{
    // The inner max keeps the bounds in order when there are no games: one thread then starts and
    // plays nothing. Eight threads for 3 games become 3.
    const int threads = std::clamp(options.threads, 1, std::max(1, options.games));
    const auto games = static_cast<std::size_t>(options.games);
    std::vector<Share> shares(static_cast<std::size_t>(threads));
    for (Share& share : shares) {
        share.report.totals.resize(games);
        if (options.costs) {
            share.costs.resize(games);
            share.report.reviews.resize(games);
        }
    }
    {
        // The threads join when this block ends, so the shares are complete before they are read
        // below.
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < threads; ++thread)
            workers.emplace_back([&, thread] { playShare(options, thread, threads, shares[thread]); });
    }

    SimulationReport report;
    report.totals.resize(games);
    report.reviews.resize(options.costs ? games : 0);
    for (int thread = 0; thread < threads; ++thread) {
        const SimulationReport& share = shares[static_cast<std::size_t>(thread)].report;
        report.actions += share.actions;
        // The same steps as in playShare, so each index is taken from the share that played it.
        // Entries after a share's failure are still defaults and are cut off below.
        for (std::size_t index = static_cast<std::size_t>(thread); index < games; index += static_cast<std::size_t>(threads)) {
            report.totals[index] = share.totals[index];
            if (options.costs)
                report.reviews[index] = share.reviews[index];
        }
        // Each share stops at its own first failure; the lowest seed among them is the first of
        // the whole run, and every game before it was played.
        if (share.failure && (!report.failure || share.failure->seed < report.failure->seed))
            report.failure = share.failure;
    }
    // Only the games before the first failure count.
    const std::size_t counted = report.failure ? report.failure->seed - options.firstSeed : games;
    // With first seed 1 and a failure at seed 5, the 4 games with seeds 1 to 4 remain.
    report.totals.resize(counted);
    // Without costs the vector is empty, and the minimum keeps it from growing to counted.
    report.reviews.resize(std::min(report.reviews.size(), counted));
    for (std::size_t index = 0; options.costs && index < counted; ++index) {
        // The remainder names the thread that played the game: index 7 on 3 threads is in share 1.
        const std::vector<double>& costs = shares[index % static_cast<std::size_t>(threads)].costs[index];
        report.costs.insert(report.costs.end(), costs.begin(), costs.end());
    }
    return report;
}

double SimulationReport::mean() const
{
    if (totals.empty())
        return 0;
    return std::accumulate(totals.begin(), totals.end(), 0.0) / static_cast<double>(totals.size());
}

double SimulationReport::standardDeviation() const
{
    // A single total would make the divisor below zero.
    if (totals.size() < 2)
        return 0;
    const double average = mean();
    double squares = 0;
    for (const int total : totals)
        squares += (total - average) * (total - average);
    // Divides by one less than the number of totals, as for a sample: 10 and 14 have mean 12 and
    // squares 8, which gives about 2.83.
    return std::sqrt(squares / static_cast<double>(totals.size() - 1));
}

int SimulationReport::lowest() const
{
    return totals.empty() ? 0 : *std::ranges::min_element(totals);
}

int SimulationReport::highest() const
{
    return totals.empty() ? 0 : *std::ranges::max_element(totals);
}

std::vector<int> SimulationReport::histogram(int width) const
{
    // The width must be positive. A highest total of 250 with width 100 gives 3 bands, the last
    // for 200 to 299; negative totals count in the first band.
    std::vector<int> bands(static_cast<std::size_t>(highest() / width + 1));
    for (const int total : totals)
        ++bands[static_cast<std::size_t>(std::max(total, 0) / width)];
    return bands;
}

} // namespace sim
