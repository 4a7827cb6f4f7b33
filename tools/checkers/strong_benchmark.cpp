// The strong engine's speed and its keeping to the clock: nodes per second of
// fixed-depth searches over the positions of one game, and moves searched
// under a time budget, with the longest of them as a share of the budget
// (it should stay under 1.2). Also the endgame table's build time and size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "checkers/engine/endgame.h"
#include "checkers/engine/strong_search.h"
#include "checkers/engine/strong_state.h"
#include "tools/common/benchmark_main.h"

using namespace checkers;

namespace {

// The positions of a game the engine plays against itself, 6 turns deep,
// from the opening to its end or to turn 80.
const std::vector<CheckersPosition>& GamePositions() {
    static const std::vector<CheckersPosition> positions = [] {
        InitStrongEngine();
        std::vector<CheckersPosition> game;
        CheckersPosition p = OpeningPosition;
        StrongLimits limits;
        limits.moveMilliseconds = 0;
        limits.maxDepth = 6;
        for (int turn = 0; turn < 80; ++turn) {
            const StrongResult r = StrongSearch(p, limits, {});
            if (!r.hasTurn) break;
            game.push_back(p);
            PlayTurn(p, r.turn);
        }
        ResetStrongEngine();
        return game;
    }();
    return positions;
}

void BM_StrongNodesPerSecond(benchmark::State& state) {
    const std::vector<CheckersPosition>& positions = GamePositions();
    StrongLimits limits;
    limits.moveMilliseconds = 0;
    limits.maxDepth = static_cast<int32_t>(state.range(0));
    uint64_t nodes = 0;
    double seconds = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); i += 4) {
            const StrongResult r = StrongSearch(positions[i], limits, {});
            nodes += r.nodes;
            seconds += r.seconds;
        }
    }
    state.counters["nodes/s"] = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StrongNodesPerSecond)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond);

// One move per iteration, the game's positions in turn, with the budget in
// milliseconds as the argument.
void BM_StrongMoveUnderBudget(benchmark::State& state) {
    const std::vector<CheckersPosition>& positions = GamePositions();
    StrongLimits limits;
    limits.moveMilliseconds = static_cast<int32_t>(state.range(0));
    size_t next = 0;
    double longest = 0, total = 0;
    int64_t depths = 0, moves = 0;
    for (auto _ : state) {
        const StrongResult r = StrongSearch(positions[next], limits, {});
        next = (next + 1) % positions.size();
        if (r.nodes == 0) continue;  // a single turn: no search
        longest = std::max(longest, r.seconds);
        total += r.seconds;
        depths += r.depth;
        ++moves;
    }
    const double budget = static_cast<double>(limits.moveMilliseconds) / 1000;
    state.counters["longest/budget"] = longest / budget;
    state.counters["mean/budget"] = moves > 0 ? total / static_cast<double>(moves) / budget : 0;
    state.counters["mean depth"] = moves > 0 ? static_cast<double>(depths) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_StrongMoveUnderBudget)->Arg(100)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrongMoveUnderBudget)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The endgame table as start-up builds it.
void BM_EndgameTable(benchmark::State& state) {
    BuildEndgameTable();
    for (auto _ : state) benchmark::DoNotOptimize(EndgameTableBuilt());
    state.counters["build s"] = EndgameBuildSeconds();
    state.counters["MB"] = static_cast<double>(EndgameTableBytes) / (1024 * 1024);
    state.counters["longest win"] = EndgameLongestWin();
}
BENCHMARK(BM_EndgameTable)->Iterations(1);

const char* const Help =
    "checkers_strong_benchmark: the strong checkers engine's nodes per second at fixed\n"
    "depths over the positions of one game; moves under a 100 ms and a 1 s budget, with\n"
    "the longest move as a share of its budget (longest/budget, to stay under 1.2) and\n"
    "the mean depth; the endgame table's build time, size and longest win.\n"
    "\n" BENCHMARK_SETTINGS_HELP
    "\n"
    "example: build/tools/checkers/checkers_strong_benchmark --benchmark_filter=Budget\n";

}  // namespace

int main(int argc, char** argv) { return tools::RunBenchmarks(argc, argv, Help); }
