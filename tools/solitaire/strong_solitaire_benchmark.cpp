// strong_solitaire_benchmark: the strong Klondike engine over many deals of the stand-in
// Solitaire's rules, played straight on the table with no screen: the engine sees only
// what the screen would show. For comparison the same deals are played by Quorvin's
// one-move choice over the table as its reader gives it. Prints the deals won with the
// 95% Wilson interval of the win rate, and the time of a move.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "games/solitaire/klondike_table.h"
#include "solitaire/engine/strong_choice.h"
#include "solitaire/engine/visited.h"
#include "tools/common/help.h"
#include "tools/solitaire/standin_table_view.h"

using namespace solitaire;

namespace {

const char* const Help =
    "strong_solitaire_benchmark: the strong Klondike engine plays deals of the stand-in\n"
    "Solitaire's rules (three a draw, unlimited passes) straight on the table, seeing only\n"
    "what the screen would show; Quorvin's one-move choice plays the same deals for\n"
    "comparison. Prints deals, won, the win rate with its 95% Wilson interval and the time\n"
    "of a move (median, 90th percentile, worst). Progress goes to stderr.\n"
    "\n"
    "settings (key=value, defaults in brackets):\n"
    "  deals=N       deals to play [200]\n"
    "  samples=N     guessed deals per move, 1 to 4096 [256]\n"
    "  budget=N      positions each search may expand, 1 to 65536 [300]\n"
    "  seed=N        deals and the engine's guesses follow from it [1]\n"
    "  jobs=N        threads playing the strong engine's deals, 1 to 64 [1]\n"
    "  engines=LIST  strong, oneply or both [both]\n"
    "  stock=count|unknown   whether the strong engine is shown the stock's count or only\n"
    "                whether there is a stock, as the picture shows it [count]\n"
    "  guesses=guessed|known   whether a guessed deal is searched by a guess's rules (a card\n"
    "                turned up is not taken back; every card face up is a win) or as if it\n"
    "                were known, to the finish [guessed]\n"
    "  fan=all|top   whether the strong engine sees every card of the waste's fan or only\n"
    "                the waste top [all]\n"
    "  max-moves=N   moves after which a deal counts as lost [3000]\n"
    "  log=PATH      a line per deal and engine: engine, deal, won or lost, moves [none]\n"
    "\n"
    "example: build/tools/solitaire/strong_solitaire_benchmark deals=2000 jobs=4\n";

struct Options {
    int deals = 200;
    int samples = DefaultStrongSettings.samples;
    int budget = DefaultStrongSettings.budget;
    uint32_t seed = 1;
    int jobs = 1;
    bool strong = true;
    bool oneply = true;
    int maxMoves = 3000;
    bool stockCounted = true;
    bool wholeFan = true;
    PlanRules guessRules = DefaultStrongSettings.guessRules;
    std::string log;
};

bool WholeNumber(const std::string& text, long lowest, long highest, long& value) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= lowest && value <= highest;
}

// The error for a word not understood, or "" when every word was.
std::string ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return "'" + word + "' is not key=value";
        const std::string key = word.substr(0, equals), text = word.substr(equals + 1);
        long value = 0;
        const auto number = [&](long lowest, long highest) { return WholeNumber(text, lowest, highest, value); };
        if (key == "deals" && number(1, 10000000)) {
            options.deals = int(value);
        } else if (key == "samples" && number(1, StrongSampleCapacity)) {
            options.samples = int(value);
        } else if (key == "budget" && number(1, PlanBudgetCapacity)) {
            options.budget = int(value);
        } else if (key == "seed" && number(0, 4294967295L)) {
            options.seed = uint32_t(value);
        } else if (key == "jobs" && number(1, 64)) {
            options.jobs = int(value);
        } else if (key == "max-moves" && number(1, 1000000)) {
            options.maxMoves = int(value);
        } else if (key == "stock" && (text == "count" || text == "unknown")) {
            options.stockCounted = text == "count";
        } else if (key == "guesses" && (text == "guessed" || text == "known")) {
            options.guessRules = text == "known" ? PlanRules::KnownDeal : PlanRules::GuessedDeal;
        } else if (key == "fan" && (text == "all" || text == "top")) {
            options.wholeFan = text == "all";
        } else if (key == "log" && !text.empty()) {
            options.log = text;
        } else if (key == "engines" && (text == "strong" || text == "oneply" || text == "both")) {
            options.strong = text != "oneply";
            options.oneply = text != "strong";
        } else {
            return "'" + word + "' is not understood (--help lists the settings)";
        }
    }
    return "";
}

klondike::Table DealNumber(uint32_t seed, int deal) {
    std::mt19937 rng(seed * 0x9E3779B1u + uint32_t(deal));
    klondike::Table table;
    table.Deal(rng);
    return table;
}

struct Interval {
    double low, high;
};

// The 95% Wilson score interval of `won` in `deals`.
Interval Wilson(int won, int deals) {
    const double z = 1.959963984540054, n = deals, p = double(won) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return Interval{std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

struct DealResult {
    bool won = false;
    int moves = 0;
    int refused = 0;  // moves the table refused: a fault of the engine
};

// Progress on stderr, about twenty lines a run.
class Progress {
public:
    Progress(const char* name, int deals) : name_(name), deals_(deals) {}
    void Done(bool won) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++done_;
        won_ += won;
        if (done_ == deals_ || done_ % std::max(1, deals_ / 20) == 0) {
            std::fprintf(stderr, "%s: %d/%d deals, %d won (%.1f%%)\n", name_, done_, deals_, won_,
                         100.0 * won_ / done_);
        }
    }

private:
    std::mutex mutex_;
    const char* name_;
    int deals_, done_ = 0, won_ = 0;
};

void LogResults(const std::string& path, const char* name, const std::vector<DealResult>& results) {
    if (path.empty()) return;
    FILE* log = std::fopen(path.c_str(), "a");
    if (!log) {
        std::fprintf(stderr, "strong_solitaire_benchmark: cannot write %s\n", path.c_str());
        return;
    }
    for (size_t deal = 0; deal < results.size(); ++deal) {
        std::fprintf(log, "%s %zu %s %d\n", name, deal, results[deal].won ? "won" : "lost", results[deal].moves);
    }
    std::fclose(log);
}

void PrintResults(const char* name, const std::vector<DealResult>& results) {
    int won = 0, refused = 0;
    long moves = 0;
    for (const DealResult& r : results) {
        won += r.won;
        refused += r.refused;
        moves += r.moves;
    }
    const int deals = int(results.size());
    const Interval interval = Wilson(won, deals);
    std::printf("%s: deals %d, won %d, win rate %.1f%% (95%% Wilson %.1f%% to %.1f%%), moves %.1f a deal", name, deals,
                won, 100.0 * won / deals, 100 * interval.low, 100 * interval.high, double(moves) / deals);
    if (refused) std::printf(", REFUSED MOVES %d", refused);
    std::printf("\n");
}

void PrintTimes(const char* what, std::vector<double>& ms) {
    std::printf("  %s: %zu, ms median %.3f p90 %.3f worst %.3f\n", what, ms.size(), Percentile(ms, 0.5),
                Percentile(ms, 0.9), Percentile(ms, 1));
}

// Quorvin's one-move choice: every turn the table as its reader gives it.
std::vector<DealResult> PlayOnePly(const Options& options) {
    std::vector<DealResult> results(size_t(options.deals));
    Progress progress("oneply", options.deals);
    SolitairePosition shown;
    for (int deal = 0; deal < options.deals; ++deal) {
        klondike::Table table = DealNumber(options.seed, deal);
        DealResult& result = results[size_t(deal)];
        ClearVisited();
        while (!table.Won() && result.moves < options.maxMoves) {
            ShownPosition(tools::ViewOfTable(table), shown);
            const SolitaireMove move = ChooseUnvisitedMove(shown);
            if (move == NoMove) break;
            result.refused += !tools::PlayOnTable(table, move);
            result.moves++;
        }
        result.won = table.Won();
        progress.Done(result.won);
    }
    return results;
}

struct StrongTimes {
    std::vector<double> all, searched;
    std::vector<double> nodes;  // per searched move
    int64_t reasons[4] = {};    // decisions by StrongReason
};

std::vector<DealResult> PlayStrong(const Options& options, StrongTimes& times) {
    using Clock = std::chrono::steady_clock;
    std::vector<DealResult> results(size_t(options.deals));
    std::vector<StrongTimes> perJob(size_t(options.jobs));
    std::atomic<int> next{0};
    Progress progress("strong", options.deals);
    const auto job = [&](StrongTimes& mine) {
        // The engine record is large; one per thread, made before any deal is played.
        std::unique_ptr<StrongEngine> engine(new StrongEngine);
        for (int deal; (deal = next++) < options.deals;) {
            const StrongSettings settings{options.samples, options.budget,
                                          uint64_t(options.seed) << 32 | uint32_t(deal), options.guessRules};
            StartStrongEngine(*engine, settings);
            klondike::Table table = DealNumber(options.seed, deal);
            DealResult& result = results[size_t(deal)];
            while (!table.Won() && result.moves < options.maxMoves) {
                TableView view = tools::ViewOfTable(table);
                if (!options.stockCounted) view.stockCount = StockCountUnknown;
                if (!options.wholeFan && view.fanCount > 1) {
                    view.fan[0] = view.fan[view.fanCount - 1];
                    view.fanCount = 1;
                }
                const Clock::time_point start = Clock::now();
                const StrongDecision decision = ChooseStrongMove(*engine, view);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                mine.all.push_back(ms);
                mine.reasons[int(engine->report.reason)]++;
                if (engine->report.reason == StrongReason::Searched) {
                    mine.searched.push_back(ms);
                    mine.nodes.push_back(double(engine->report.nodes));
                }
                if (decision.answer == StrongAnswer::DealAnew) break;
                result.refused += !tools::PlayOnTable(table, decision.move);
                result.moves++;
            }
            result.won = table.Won();
            progress.Done(result.won);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 1; j < options.jobs; ++j) threads.emplace_back(job, std::ref(perJob[size_t(j)]));
    job(perJob[0]);
    for (std::thread& t : threads) t.join();
    for (StrongTimes& t : perJob) {
        times.all.insert(times.all.end(), t.all.begin(), t.all.end());
        times.searched.insert(times.searched.end(), t.searched.begin(), t.searched.end());
        times.nodes.insert(times.nodes.end(), t.nodes.begin(), t.nodes.end());
        for (int r = 0; r < 4; ++r) times.reasons[r] += t.reasons[r];
    }
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    Options options;
    const std::string error = ParseOptions(argc, argv, options);
    if (!error.empty()) {
        std::fprintf(stderr, "strong_solitaire_benchmark: %s\n", error.c_str());
        return 2;
    }
    std::printf("settings: deals=%d samples=%d budget=%d seed=%u jobs=%d stock=%s fan=%s guesses=%s max-moves=%d\n",
                options.deals, options.samples, options.budget, options.seed, options.jobs,
                options.stockCounted ? "count" : "unknown", options.wholeFan ? "all" : "top",
                options.guessRules == PlanRules::KnownDeal ? "known" : "guessed", options.maxMoves);
    if (options.oneply) {
        const std::vector<DealResult> results = PlayOnePly(options);
        PrintResults("oneply", results);
        LogResults(options.log, "oneply", results);
    }
    if (options.strong) {
        StrongTimes times;
        const std::vector<DealResult> results = PlayStrong(options, times);
        PrintResults("strong", results);
        LogResults(options.log, "strong", results);
        PrintTimes("every move", times.all);
        PrintTimes("searched moves", times.searched);
        std::printf("  positions expanded a searched move: median %.0f p90 %.0f worst %.0f\n",
                    Percentile(times.nodes, 0.5), Percentile(times.nodes, 0.9), Percentile(times.nodes, 1));
        std::printf(
            "  decisions: forced %lld, searched %lld, no guess won (one-move choice) %lld, deal given up %lld\n",
            static_cast<long long>(times.reasons[int(StrongReason::Forced)]),
            static_cast<long long>(times.reasons[int(StrongReason::Searched)]),
            static_cast<long long>(times.reasons[int(StrongReason::Fallback)]),
            static_cast<long long>(times.reasons[int(StrongReason::GiveUp)]));
    }
    return 0;
}
