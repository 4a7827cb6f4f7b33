// The cost of one pass of the host's main loop on the desk: messages, the game's window,
// its rectangle, the lock and unlock, with a turn that does nothing.
#include <benchmark/benchmark.h>

#include "desk.h"
#include "framework/host.h"
#include "solitaire/quorvin.h"

namespace {

class StillGame : public desk::WindowOwner {
public:
    void Paint(uint32_t* canvas, int32_t width, int32_t height) override {
        for (int32_t i = 0; i < width * height; ++i) canvas[i] = 0x008000;
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}
};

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
        StillGame game;
        desk::TheDesk().OpenWindow("Solitaire", RECT{20, 20, 600, 420}, &game);
        desk::TheDesk().BeforeLock(uint64_t(passes), [] { desk::TheDesk().UserType("Quorvin (Alt-Tab to quit)", 'q'); });
        state.ResumeTiming();
        RunPlayer(profile, "0");  // gliding off: no pause in the pass
    }
    state.SetItemsProcessed(state.iterations() * passes);
}
BENCHMARK(BM_HostPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
