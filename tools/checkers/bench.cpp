// checkers_bench: the move choice at depth 12 over a fixed set of positions
// with a fixed seed. The total node count is the search's signature: it
// changes only when the search behaves differently.
//
// checkers_bench median N: the median time of one depth-12 move from the
// opening over seeds 1 to N.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/search.h"
#include "tools/common/help.h"

using namespace checkers;

namespace {

constexpr int32_t BenchDepth = 12;
// Each position is searched once per seed: the seed decides the root order.
constexpr uint32_t BenchSeeds[] = {1, 2, 3, 4};

uint32_t Squares(std::initializer_list<int> squares) {
    uint32_t mask = 0;
    for (const int s : squares) mask |= uint32_t{1} << s;
    return mask;
}

struct BenchPosition {
    const char* name;
    CheckersPosition position;
};

// Side 0 to move in each, as in the player.
const BenchPosition BenchPositions[] = {
    {"opening", OpeningPosition},
    {"middle game", {Squares({17, 21, 22, 24, 25, 27, 28, 29, 30, 31}), Squares({0, 1, 2, 5, 6, 8, 9, 11, 13}), 0, 0}},
    {"endgame with kings", {Squares({9, 22, 26}), Squares({3, 7, 28}), Squares({9, 22, 3, 28}), 0}},
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimeOneMove(const CheckersPosition& position, uint32_t seed) {
    Engine.random.Seed(seed);
    MoveList list;
    const int32_t count = ListMoves(position, list);
    const auto start = std::chrono::steady_clock::now();
    ChooseMove(position, list, count, BenchDepth);
    return SecondsSince(start);
}

int RunBench() {
    uint64_t totalNodes = 0;
    double totalSeconds = 0;
    for (const BenchPosition& bench : BenchPositions) {
        for (const uint32_t seed : BenchSeeds) {
            Engine.random.Seed(seed);
            MoveList list;
            const int32_t count = ListMoves(bench.position, list);
            Engine.searchNodeCount = 0;
            const auto start = std::chrono::steady_clock::now();
            const CheckersMove move = ChooseMove(bench.position, list, count, BenchDepth);
            const double seconds = SecondsSince(start);
            std::printf("%-20s seed %u  move %2d/%d  nodes %10llu  %.3f s\n", bench.name, seed, MoveSquare(move),
                        MoveDirection(move), static_cast<unsigned long long>(Engine.searchNodeCount), seconds);
            totalNodes += Engine.searchNodeCount;
            totalSeconds += seconds;
        }
    }
    std::printf("nodes: %llu\n", static_cast<unsigned long long>(totalNodes));
    std::printf("time: %.3f s\n", totalSeconds);
    std::printf("nodes/s: %.0f\n", totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0.0);
    return 0;
}

int RunMedian(int seeds) {
    std::vector<double> times;
    for (int seed = 1; seed <= seeds; ++seed) times.push_back(TimeOneMove(OpeningPosition, seed));
    std::sort(times.begin(), times.end());
    std::printf("seeds: %d\n", seeds);
    std::printf("min: %.3f s\n", times.front());
    std::printf("median: %.3f s\n", times[times.size() / 2]);
    std::printf("max: %.3f s\n", times.back());
    return 0;
}

const char* const Help =
    "checkers_bench: runs Dravelo's move choice (a 12-turn search) on three fixed positions\n"
    "(an opening, a middle game, an endgame with kings), each with seeds 1 to 4, and prints\n"
    "each chosen move and node count, then the signature line \"nodes: N\", the time and the\n"
    "nodes per second. The signature changes only when the search examines other moves.\n"
    "\n"
    "settings:\n"
    "  (none)     the bench above\n"
    "  median N   instead, time one 12-turn move from the opening with seeds 1 to N (1 to\n"
    "             1000, no default) and print the minimum, median and maximum\n"
    "\n"
    "examples: build/tools/checkers/checkers_bench\n"
    "          build/tools/checkers/checkers_bench median 9\n";

int Usage(const char* problem) {
    std::fprintf(stderr, "checkers_bench: %s\nusage: checkers_bench\n       checkers_bench median N\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    if (argc == 1) return RunBench();
    if (argc == 3 && std::strcmp(argv[1], "median") == 0) {
        char* end = nullptr;
        const long seeds = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || seeds < 1 || seeds > 1000) {
            return Usage("the number of seeds must be a whole number from 1 to 1000");
        }
        return RunMedian(static_cast<int>(seeds));
    }
    return Usage("unknown arguments");
}
