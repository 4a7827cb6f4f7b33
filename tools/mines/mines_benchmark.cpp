// Lusmoor's hot path, one pass over an expert field: the reading and the choice. And the
// whole player against the stand-in on the desk, in games per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "desk.h"
#include "framework/host.h"
#include "games/mines/mines_session.h"
#include "mines/engine/deduction.h"
#include "mines/field_reader.h"
#include "mines/lusmoor.h"
#include "tests/support/mines_on_desk.h"
#include "tools/common/benchmark_main.h"

using namespace framework;
using namespace mines;

namespace {

constexpr int32_t Left = 30;
constexpr int32_t Top = 20;

// An expert game after a few openings, painted into a 32-bit screen.
struct ExpertScreen {
    int32_t width = 640, height = 480;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(640) * 480 * 4, 0);
    WindowRect rect{};

    ExpertScreen() {
        minesweeper::Settings settings;
        std::string error = minesweeper::ParseSettings(std::vector<std::string>{"level=expert", "seed=4"}, settings);
        minesweeper::Session session(settings);
        auto open = [&](int row, int col) {
            int x = minesweeper::CellLeft(col) + 8, y = minesweeper::CellTop(row) + 8;
            session.Mouse(x, y, minesweeper::MouseButton::Left, true);
            session.Mouse(x, y, minesweeper::MouseButton::Left, false);
        };
        open(8, 15);
        for (int col = 2; col <= 29 && !session.GetBoard().Finished(); col += 9) open(3, col);
        int w = session.WindowWidth(), h = session.WindowHeight();
        std::vector<uint32_t> canvas(size_t(w) * size_t(h));
        minesweeper::Canvas target{canvas.data(), w, h, w};
        session.Paint(target);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &bytes[(size_t(Top + y) * size_t(width) + size_t(Left + x)) * 4];
                uint32_t c = canvas[size_t(y) * size_t(w) + size_t(x)];
                p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16);
            }
        rect = {Left, Top, Left + w, Top + h};
    }
};

PixelPoint Nowhere() { return {0, 0}; }

void BM_ReadAndChooseExpert(benchmark::State& state) {
    ExpertScreen screen;
    ScreenFrame frame = FrameOverBuffer(screen.bytes.data(), screen.width, screen.height, screen.width * 4, 32,
                                        ColourNormalisation::Raw);
    MineGrid grid;
    Random15 random;
    const PixelPoint target{Left + 200, Top + 200};
    for (auto _ : state) {
        ReadOutcome outcome = ReadBoard(screen.rect, frame, grid);
        if (outcome != ReadOutcome::Complete) {
            state.SkipWithError("the expert board did not read");
            break;
        }
        ChooseResult choice = ChooseCell(grid, screen.rect.left, screen.rect.top, target, true, Nowhere, random);
        benchmark::DoNotOptimize(choice);
    }
}
BENCHMARK(BM_ReadAndChooseExpert);

int RunLusmoor(const char* arguments) { return RunPlayer(LusmoorProfile(), arguments); }

// Whole games: the player's every pass, the game's rules and the desk's drawing.
void BM_DeskGames(benchmark::State& state, const char* level, const char* arguments) {
    int games = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        desk::TheDesk().Reset({});
        minesweeper::Settings settings;
        minesweeper::ParseSettings(std::vector<std::string>{std::string("level=") + level}, settings);
        settings.seed = seed++;
        settings.games = 10;
        MinesOnDesk game(settings, 40, 30);
        PlayUntilClosed(game, RunLusmoor, arguments);
        games += game.Session().FinishedGames();
    }
    state.counters["games/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_DeskGames, beginner_glide, "beginner", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeskGames, beginner_no_glide, "beginner", "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeskGames, expert_no_glide, "expert", "0")->Unit(benchmark::kMillisecond);

const char* const Help =
    "mines_benchmark: Lusmoor's hot path and its whole games on the desk.\n"
    "  BM_ReadAndChooseExpert   one reading and choice over an expert field\n"
    "  BM_DeskGames/...         ten whole games against the stand-in per run, at a level and\n"
    "                           gliding or not; the games/s counter is the figure\n"
    "\n" BENCHMARK_SETTINGS_HELP
    "\n"
    "example: build/tools/mines/mines_benchmark --benchmark_filter=DeskGames\n";
}  // namespace

int main(int argc, char** argv) { return tools::RunBenchmarks(argc, argv, Help); }
