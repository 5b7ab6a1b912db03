// velmo-sim: whole games through the game core, without a window, with the
// game's invariants checked after every action.
#include "Version.h"
#include "core/runtime/Processors.h"
#include "core/sim/Simulation.h"
#include "core/strategy/StateTable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace {

// Shown by --help. The policies named here, in the option's own help and in readOptions' error
// text must agree with the names sim::policyNamed accepts.
const char* const Description = R"(Plays games of VELMO DICE through the game alone, without a window, and checks
after every single action that at most one box is chosen, that no die is
marked while a box is chosen, that every score shown is the rules' score for
the dice, that fixed boxes keep their scores, that the totals add up with the
right bonus, and that every game ends after exactly fifteen boxes. Stops at
the first broken invariant, naming the game's seed and the action.

Policies:
  random   random clicks, sensible or not, also while the dice roll (the storm)
  greedy   keeps the most common face, then scores the best box for the dice
  optimal  plays the choice the exact strategy rates best
  erring   plays as optimal, but takes the second-best choice once in ten

With --costs a coach follows every game and the report adds what the
choices cost against the best ones: the quantiles of the cost of a choice,
the share of each class, and each game's accuracy.)";

// Points in one band of totals. The counts asked of the report and the limits printed beside them
// both rest on it.
constexpr int HistogramWidth = 25;

// What the command line asks for: simulation goes to sim::simulate as it is, while histogram only
// changes what printReport writes.
struct Options
{
    sim::SimulationOptions simulation;
    bool histogram{true};
};

// The value below which the share q (0..1) of the sorted values lies.
double quantile(const std::vector<double>& sorted, double q)
{
    // Takes the nearest value and does not interpolate: adding 0.5 before the cut to a whole
    // number rounds the place. With 5 values and q 0.9, 3.6 + 0.5 = 4.1 gives index 4, the
    // largest. The values must be sorted in ascending order and there must be at least one, since
    // size() - 1 wraps around at zero.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

double meanOf(const std::vector<double>& values)
{
    double sum = 0;
    for (const double value : values)
        sum += value;
    // An empty list has the mean 0, which avoids dividing by zero.
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

QString percent(double share)
{
    return QString::number(100 * share, 'f', 1) + QLatin1Char('%');
}

void printCosts(QTextStream& out, const sim::SimulationReport& report)
{
    // main calls this after every run, with or without --costs; an empty list of costs is what
    // leaves the section out.
    if (report.costs.empty())
        return;
    // A sorted copy, since the report is const and both the quantiles and the split below need
    // ascending order.
    std::vector<double> costs = report.costs;
    std::ranges::sort(costs);
    const auto count = static_cast<double>(costs.size());
    // In ascending order the choices that lost nothing come first, so their count is also the
    // index of the first costly one. Of 10 costs with 7 at zero, the costly choices are the last
    // 3.
    const auto nothingLost = std::ranges::count_if(costs, [](double cost) { return cost <= 0; });
    out << "choices: " << costs.size() << ", " << percent(static_cast<double>(nothingLost) / count)
        << " lost nothing\n";
    const auto printQuantiles = [&out](const std::vector<double>& sorted) {
        for (const double q : {0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.99})
            out << ' ' << q * 100 << "% " << QString::number(quantile(sorted, q), 'f', 3) << ',';
        out << " largest " << QString::number(sorted.back(), 'f', 3) << '\n';
    };
    out << "cost of a choice, quantiles:";
    printQuantiles(costs);
    // Without this test the second list could be empty, and neither quantile nor back() can take
    // an empty list.
    if (nothingLost < static_cast<long>(costs.size())) {
        out << "cost of a choice that lost anything, quantiles:";
        printQuantiles(std::vector<double>(costs.begin() + nothingLost, costs.end()));
    }

    out << "classes:";
    const auto games = static_cast<double>(report.reviews.size());
    for (const coach::ClassBand& band : coach::ClassBands) {
        const auto at = static_cast<std::size_t>(band.decisionClass);
        double inClass = 0;
        for (const coach::ReviewSummary& review : report.reviews)
            inClass += review.classCounts[at];
        // The share is of all choices, the second number a mean over games: 90 mistakes among 3000
        // choices in 100 games print as 3.0% and 0.90 a game. The line ends at the class with the
        // highest enum value, so ClassBands must list that class last.
        out << ' ' << band.plural << ' ' << percent(inClass / count) << " (" << QString::number(inClass / games, 'f', 2)
            << " a game)" << (at + 1 < coach::DecisionClassCount ? "," : "\n");
    }
    double unforced = 0;
    std::vector<double> accuracies;
    std::vector<double> costsPerUnforced;
    for (const coach::ReviewSummary& review : report.reviews) {
        unforced += review.unforced;
        accuracies.push_back(review.accuracy);
        // A game without unforced decisions has no cost per decision and is left out of that
        // figure alone; its accuracy still counts.
        if (review.unforced > 0)
            costsPerUnforced.push_back(review.cost / review.unforced);
    }
    out << "unforced decisions: " << percent(unforced / count) << '\n';
    // The figures are taken by value, so that sorting them leaves the caller's list as it was.
    // They must not be empty, as quantile needs a value.
    const auto printGameFigure = [&out](const char* what, std::vector<double> figures, int decimals) {
        std::ranges::sort(figures);
        out << what << ": mean " << QString::number(meanOf(figures), 'f', decimals);
        // Comparing q with 0.1 is exact here, because both are the same literal; it puts the word
        // before the first quantile only.
        for (const double q : {0.1, 0.5, 0.9})
            out << ", " << (q == 0.1 ? "quantiles " : "") << q * 100 << "% "
                << QString::number(quantile(figures, q), 'f', decimals);
        out << '\n';
    };
    printGameFigure("accuracy of a game", accuracies, 1);
    if (!costsPerUnforced.empty())
        printGameFigure("cost per unforced decision of a game", costsPerUnforced, 3);
}

// The options, or the reason they cannot be taken.
std::optional<Options> readOptions(QCommandLineParser& parser, QString& error)
{
    Options options;
    bool valid = false;
    // The conversion clears valid for text that is no number or does not fit the type, and each
    // conversion sets it anew, so it must be tested before the next one. The first option found
    // wrong ends the reading, and its reason is the one reported.
    options.simulation.games = parser.value(QStringLiteral("games")).toInt(&valid);
    if (!valid || options.simulation.games < 1) {
        error = QStringLiteral("--games takes a number of games, 1 or more");
        return std::nullopt;
    }
    const std::optional<sim::PolicyKind> policy = sim::policyNamed(parser.value(QStringLiteral("policy")).toStdString());
    if (!policy) {
        error = QStringLiteral("--policy is random, greedy, optimal or erring");
        return std::nullopt;
    }
    options.simulation.policy = *policy;
    // An unsigned conversion refuses a minus sign, so valid alone covers the lower limit; 0 is
    // allowed.
    options.simulation.firstSeed = parser.value(QStringLiteral("seed")).toUInt(&valid);
    if (!valid) {
        error = QStringLiteral("--seed takes a whole number from 0 up");
        return std::nullopt;
    }
    options.simulation.threads = parser.value(QStringLiteral("threads")).toInt(&valid);
    if (!valid || options.simulation.threads < 1) {
        error = QStringLiteral("--threads takes a number of threads, 1 or more");
        return std::nullopt;
    }
    options.histogram = !parser.isSet(QStringLiteral("no-histogram"));
    options.simulation.costs = parser.isSet(QStringLiteral("costs"));
    return options;
}

void printReport(QTextStream& out, const sim::SimulationReport& report, bool histogram)
{
    out << "games played: " << report.totals.size() << '\n';
    out << "actions: " << report.actions << '\n';
    // A run can stop before any game has a total. The two counts above are still printed then, but
    // there is no mean, no extreme and no band to show.
    if (report.totals.empty())
        return;
    out << "mean total: " << QString::number(report.mean(), 'f', 2) << ", standard deviation "
        << QString::number(report.standardDeviation(), 'f', 2) << '\n';
    out << "lowest: " << report.lowest() << ", highest: " << report.highest() << '\n';
    if (!histogram)
        return;
    const std::vector<int> bands = report.histogram(HistogramWidth);
    const int widest = *std::ranges::max_element(bands);
    out << "totals:\n";
    for (std::size_t band = 0; band < bands.size(); ++band) {
        const int low = static_cast<int>(band) * HistogramWidth;
        // The longest bar has 50 marks and the others are rounded up, so a band with even one game
        // shows a mark. With 400 games in the widest band, 3 games give (150 + 399) / 400 = 1 mark
        // and 100 games give 13.
        const int bar = widest == 0 ? 0 : (bands[band] * 50 + widest - 1) / widest;
        // Both limits belong to the band: at a width of 25, band 3 is printed as 75-99.
        out << QStringLiteral("  %1-%2 %3 ").arg(low, 4).arg(low + HistogramWidth - 1, -4).arg(bands[band], 7)
            << QString(bar, QLatin1Char('#')) << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmo-sim"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::Text));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    parser.addHelpOption();
    parser.addVersionOption();
    // Defaults are given as text and pass through readOptions like typed values, so the processor
    // count meets the same check as a number given to --threads.
    parser.addOptions({
        {QStringLiteral("games"), QStringLiteral("How many games to play."), QStringLiteral("n"), QStringLiteral("1000")},
        {QStringLiteral("policy"), QStringLiteral("How the player plays: random, greedy, optimal or erring."),
         QStringLiteral("policy"), QStringLiteral("greedy")},
        {QStringLiteral("seed"), QStringLiteral("The seed of the first game; game g plays with seed + g."),
         QStringLiteral("seed"), QStringLiteral("1")},
        {QStringLiteral("threads"), QStringLiteral("How many games to play at once."), QStringLiteral("n"),
         QString::number(runtime::processorCount())},
        {QStringLiteral("no-histogram"), QStringLiteral("Leave out the histogram of totals.")},
        {QStringLiteral("costs"), QStringLiteral("Report what the choices cost, as the coach values them.")},
    });
    // Prints the help or the version, or names an unknown option, and ends the program itself in
    // those cases; what follows runs only for a command line it could parse.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    std::optional<Options> options = readOptions(parser, error);
    if (!options) {
        err << "velmo-sim: " << error << '\n';
        return 1;
    }
    // Declared outside the block below because the simulation options keep a pointer into it: it
    // must stay in place until simulate has returned.
    std::optional<strategy::StateTable> table;
    const sim::PolicyKind policy = options->simulation.policy;
    // Only the two policies that follow the exact strategy and the costs need the table, so other
    // runs do not compute it.
    if (policy == sim::PolicyKind::Optimal || policy == sim::PolicyKind::Erring || options->simulation.costs) {
        table = strategy::StateTable::compute();
        options->simulation.table = &*table;
    }

    const sim::SimulationReport report = sim::simulate(options->simulation);
    // Printed even when an invariant broke, for what the run had gathered up to then.
    printReport(out, report, options->histogram);
    printCosts(out, report);
    if (report.failure) {
        const sim::Failure& failure = *report.failure;
        // Both streams buffer, so the report is flushed first to stand before the error message
        // when they share a terminal.
        out.flush();
        err << "velmo-sim: invariant broken in the game of seed " << failure.seed << ", action "
            << failure.actionNumber << " (" << QString::fromStdString(failure.action)
            << "): " << QString::fromStdString(failure.broken) << '\n';
        return 1;
    }
    return 0;
}
