// The cost of one pass of the host's main loop on the desk: messages, the game's window,
// its rectangle, the lock and unlock, with a turn that does nothing.
#include <benchmark/benchmark.h>

#include "desk.h"
#include "framework/host.h"
#include "solitaire/quorvin.h"
#include "tools/common/benchmark_main.h"

using namespace framework;
using namespace solitaire;

namespace {

TurnVerdict IdleTurn(const WindowRect&, const ScreenFrame&, const RunSettings&, CursorGlide&) {
    return TurnVerdict::GoOn;
}

void BM_HostPass(benchmark::State& state) {
    const int64_t passes = 100000;
    PlayerProfile profile = QuorvinProfile();
    profile.defaultTitle = "Solitaire";
    profile.turn = IdleTurn;
    for (auto _ : state) {
        state.PauseTiming();
        desk::TheDesk().Reset({});
        desk::SolidWindow game(0x008000);
        desk::TheDesk().OpenWindow("Solitaire", RECT{20, 20, 600, 420}, &game);
        desk::TheDesk().BeforeLock(uint64_t(passes), [] { desk::TheDesk().UserType(solitaire::OwnWindowTitle, 'q'); });
        state.ResumeTiming();
        RunPlayer(profile, "0");  // gliding off: no pause in the pass
    }
    state.SetItemsProcessed(state.iterations() * passes);
}
BENCHMARK(BM_HostPass)->Unit(benchmark::kMillisecond);

const char* const Help =
    "host_benchmark: the cost of one pass of the host's main loop on the desk (messages, the\n"
    "game's window and rectangle, the lock and unlock, a turn that does nothing), timed over\n"
    "runs of 100,000 passes of Quorvin without gliding.\n"
    "\n" BENCHMARK_SETTINGS_HELP
    "\n"
    "example: build/tools/framework/host_benchmark --benchmark_repetitions=5\n";
}  // namespace

int main(int argc, char** argv) { return tools::RunBenchmarks(argc, argv, Help); }
