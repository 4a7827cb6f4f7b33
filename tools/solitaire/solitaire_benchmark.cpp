// Speed of the one-move choice, ChooseUnvisitedMove, over a fixed set of
// positions: the positions met while the engine plays eight shuffled deals
// (fixed seeds) by itself, every card known, turned-up cards named as the
// screen would name them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/visited.h"
#include "tools/common/benchmark_main.h"

using namespace solitaire;

namespace {

constexpr int DealCount = 8;
constexpr int TurnsPerDeal = 200;

struct Deal {
    SolitairePosition start;
    uint8_t hidden[ColumnCount][ColumnCount];  // face-down cards, deepest first
};

Deal ShuffledDeal(uint32_t seed) {
    std::mt19937 rng(seed);
    uint8_t deck[CardCount];
    for (int i = 0; i < CardCount; ++i) {
        deck[i] = uint8_t(i);
    }
    for (int i = CardCount - 1; i > 0; --i) {
        std::swap(deck[i], deck[rng() % uint32_t(i + 1)]);
    }
    Deal deal{};
    int next = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        for (int j = 0; j < k; ++j) {
            deal.hidden[k][j] = deck[next++];
        }
        deal.start.faceDownCount[k] = uint8_t(k);
        deal.start.faceUp[k][0] = deck[next++];
        deal.start.faceUpCount[k] = 1;
    }
    while (next < CardCount) {
        deal.start.stockWaste[deal.start.stockCount++] = deck[next++];
    }
    return deal;
}

// Each deal's positions in the order the engine met them.
std::vector<std::vector<SolitairePosition>> PlayedPositions() {
    std::vector<std::vector<SolitairePosition>> deals;
    for (int d = 0; d < DealCount; ++d) {
        Deal deal = ShuffledDeal(uint32_t(1000 + d));
        SolitairePosition p = deal.start;
        std::vector<SolitairePosition> met;
        ClearVisited();
        for (int turn = 0; turn < TurnsPerDeal && !IsWon(p); ++turn) {
            met.push_back(p);
            const SolitaireMove m = ChooseUnvisitedMove(p);
            if (m == NoMove) {
                break;
            }
            ApplyMove(p, m);
            if (MoveKind(m) == TurnUp) {
                // What the next reading of the screen would show.
                const int k = MoveOperand1(m);
                p.faceDownCount[k] -= 1;
                p.faceUp[k][0] = deal.hidden[k][p.faceDownCount[k]];
            }
        }
        deals.push_back(met);
    }
    return deals;
}

const std::vector<std::vector<SolitairePosition>>& Positions() {
    static const std::vector<std::vector<SolitairePosition>> positions = PlayedPositions();
    return positions;
}

int64_t PositionCount() {
    int64_t count = 0;
    for (const auto& deal : Positions()) {
        count += int64_t(deal.size());
    }
    return count;
}

// One call per iteration, replaying the deals as the turn driver would: the
// table is emptied at the start of each deal (that fill is timed too) and
// grows by one entry per turn.
void BM_ChooseUnvisitedMove(benchmark::State& state) {
    const auto& deals = Positions();
    size_t deal = 0, turn = 0;
    ClearVisited();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseUnvisitedMove(deals[deal][turn]));
        if (++turn == deals[deal].size()) {
            turn = 0;
            deal = (deal + 1) % deals.size();
            ClearVisited();
        }
    }
    state.counters["positions"] = double(PositionCount());
}
BENCHMARK(BM_ChooseUnvisitedMove);

// The same positions against a full table of 65,536 other records, so every
// lookup walks a chain of about 16 entries and nothing more is entered.
void BM_ChooseUnvisitedMoveFullTable(benchmark::State& state) {
    const auto& deals = Positions();
    ClearVisited();
    for (int i = 0; i < VisitedEntryCapacity; ++i) {
        SolitairePosition filler{};
        filler.stockWaste[0] = uint8_t(i);
        filler.stockWaste[1] = uint8_t(i >> 8);
        filler.spare[0] = 1;  // no position in play has this byte set
        if (FindVisited(filler) == NotVisited) {
            AddVisited(filler, 0);
        }
    }
    size_t deal = 0, turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChooseUnvisitedMove(deals[deal][turn]));
        if (++turn == deals[deal].size()) {
            turn = 0;
            deal = (deal + 1) % deals.size();
        }
    }
    state.counters["positions"] = double(PositionCount());
    ClearVisited();
}
BENCHMARK(BM_ChooseUnvisitedMoveFullTable);

const char* const Help =
    "solitaire_benchmark: the speed of Quorvin's one-move choice over a fixed set of\n"
    "positions, those met while the engine plays eight shuffled deals (fixed seeds) by itself.\n"
    "  BM_ChooseUnvisitedMove            with the table of visited positions as a deal fills it\n"
    "  BM_ChooseUnvisitedMoveFullTable   with a full table\n"
    "\n" BENCHMARK_SETTINGS_HELP
    "\n"
    "example: build/tools/solitaire/solitaire_benchmark --benchmark_repetitions=3\n";
}  // namespace

int main(int argc, char** argv) { return tools::RunBenchmarks(argc, argv, Help); }
