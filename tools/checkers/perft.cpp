// checkers_perft N: the number of move sequences from the opening position for
// every depth from 1 to N, one turn per depth, then the time and speed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checkers/engine/board.h"
#include "checkers/engine/perft.h"
#include "tools/common/help.h"

using namespace checkers;

namespace {

constexpr long MaxPerftDepth = 30;

int Usage(const char* problem) {
    std::fprintf(stderr, "checkers_perft: %s\nusage: checkers_perft N   (N from 1 to %ld)\n", problem, MaxPerftDepth);
    return 2;
}

const char* const Help =
    "checkers_perft N: counts, for every depth from 1 to N, the move sequences of Dravelo's\n"
    "engine from the opening position, one turn per depth (a multiple jump is one turn), and\n"
    "prints a line \"depth count\" per depth, then the time and the leaves per second.\n"
    "\n"
    "settings:\n"
    "  N   the deepest depth, a whole number from 1 to 30 (no default)\n"
    "\n"
    "example: build/tools/checkers/checkers_perft 8   (depth 8 counts 845931)\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    if (argc != 2) return Usage("expected exactly one argument, the depth");
    char* end = nullptr;
    const long depth = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0') return Usage("the depth is not a whole number");
    if (depth < 1 || depth > MaxPerftDepth) return Usage("the depth is out of range");

    uint64_t leaves = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t d = 1; d <= depth; ++d) {
        const uint64_t count = Perft(OpeningPosition, d);
        leaves += count;
        std::printf("%d %llu\n", d, static_cast<unsigned long long>(count));
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("time: %.3f s\n", seconds);
    std::printf("leaves/s: %.0f\n", seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
    return 0;
}
