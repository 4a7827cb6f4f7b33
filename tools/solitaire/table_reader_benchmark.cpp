// Cost of one ReadTable: Quorvin's reading of the stand-in Solitaire's picture, of a
// fresh deal and of a table after 40 moves of simple play, at every depth.

#include <random>
#include <vector>

#include "framework/screen_frame.h"
#include "games/solitaire/klondike_session.h"
#include "solitaire/table_reader.h"
#include "tools/common/benchmark_main.h"

namespace {

// A table reached from a deal by `steps` moves of simple play: cards to the foundations
// first, then to the columns, then a draw.
klondike::Table Played(uint32_t seed, int steps) {
    // The same seed and step count give the same table, so runs can be compared. Each pass makes
    // at most one move, because `moved` shuts off every later attempt.
    std::mt19937 rng(seed);
    klondike::Table t;
    t.Deal(rng);
    for (int s = 0; s < steps; ++s) {
        bool moved = false;
        for (int k = 0; k < 7 && !moved; ++k) moved = t.TurnUp(k);
        // Gathered after the turn-up and used for one move at most, so no slot index goes stale.
        // Every face-up card counts as a source, not just the last of its column.
        std::vector<klondike::Source> sources = {{klondike::Source::Waste, 0, 0}};
        for (int k = 0; k < 7; ++k)
            for (int j = 0; j < int(t.ColumnAt(k).faceUp.size()); ++j)
                sources.push_back({klondike::Source::Column, k, j});
        for (const auto& from : sources)
            for (int p = 0; p < 4 && !moved; ++p) moved = t.ToFoundation(from, p);
        // A whole column with nothing face down beneath it stays put, since moving it would
        // uncover no card. With three cards up and none down, slots 1 and 2 are tried and slot 0
        // is skipped.
        for (const auto& from : sources)
            for (int k = 0; k < 7 && !moved; ++k)
                if (from.kind != klondike::Source::Column || from.slot > 0 || !t.ColumnAt(from.index).faceDown.empty())
                    moved = t.ToColumn(from, k);
        if (!moved) t.Draw();
    }
    return t;
}

// The picture as a screen of 1024 x 768 at `depth`, the window at (40, 30).
struct Screen {
    // `frame` is built on the address of these bytes, so the two must stay together. Moving a
    // Screen keeps the buffer where it is; a copy's frame would still refer to the original's
    // bytes.
    std::vector<uint8_t> bytes;
    framework::ScreenFrame frame;
};

Screen ScreenOf(const klondike::Table& table, int depth) {
    klondike::Session session{klondike::Settings{}};
    session.EditTable() = table;
    const int w = session.WindowWidth(), h = session.WindowHeight();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    standin::Canvas canvas{pixels.data(), w, h, w};
    standin::ChangedRects changed;
    session.Paint(canvas, true, changed);

    Screen s;
    const int width = 1024, height = 768, bpp = (depth + 7) / 8;
    // Pixels outside the window stay zero. At depth 8 that is palette entry 0, the colour of the
    // window's top left pixel.
    s.bytes.assign(size_t(width) * size_t(height) * size_t(bpp), 0);
    std::vector<uint32_t> palette;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = pixels[size_t(y) * size_t(w) + size_t(x)];
            uint8_t* p = s.bytes.data() + (size_t(y + 30) * size_t(width) + size_t(x + 40)) * size_t(bpp);
            const uint32_t r = c >> 16 & 0xff, g = c >> 8 & 0xff, b = c & 0xff;
            if (depth == 8) {
                // Indices follow the order in which colours first appear. One byte holds an index,
                // so the picture may have at most 256 colours.
                size_t i = 0;
                while (i < palette.size() && palette[i] != c) ++i;
                if (i == palette.size()) palette.push_back(c);
                p[0] = uint8_t(i);
            } else if (depth == 16) {
                // Five, six and five bits, low byte first: red 255, green 128, blue 0 gives
                // 0xFC00, stored as 00 FC.
                const uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
                p[0] = uint8_t(v), p[1] = uint8_t(v >> 8);
            } else if (depth == 15) {
                const uint32_t v = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                p[0] = uint8_t(v), p[1] = uint8_t(v >> 8);
            } else {
                // At depth 32 the fourth byte keeps its zero.
                p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
            }
        }
    s.frame = framework::FrameOverBuffer(s.bytes.data(), width, height, width * bpp, depth,
                                         framework::ColourNormalisation::LowBitsSet);
    for (size_t i = 0; i < palette.size(); ++i)
        s.frame.palette[i] = {uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i]), 0};
    return s;
}

void ReadTable(benchmark::State& state) {
    const int depth = int(state.range(0)), steps = int(state.range(1));
    // Dealing, playing and painting happen before the timed loop, so only the reading is measured.
    const Screen screen = ScreenOf(Played(7, steps), depth);
    // The corner must match the 40 and 30 that ScreenOf adds to each pixel's position.
    const framework::WindowRect rect{40, 30, 40 + klondike::DefaultWidth, 30 + klondike::WindowHeightPixels};
    solitaire::SolitairePosition position;
    solitaire::TableLayout layout;
    int cards = 0;
    for (auto _ : state) {
        const bool read = solitaire::ReadTable(rect, screen.frame, position, layout);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(position);
    }
    // Taken from the last reading. A fresh deal read in full gives 1 + 2 + ... + 7 = 28.
    for (int k = 0; k < 7; ++k) cards += position.faceDownCount[k] + position.faceUpCount[k];
    state.counters["tableau cards"] = cards;
}

}  // namespace

// Argument order matches range(0) and range(1); five depths by two tables make ten benchmarks.
BENCHMARK(ReadTable)->ArgNames({"depth", "moves"})->ArgsProduct({{32, 24, 16, 15, 8}, {0, 40}});

namespace {

const char* const Help =
    "table_reader_benchmark: the cost of one ReadTable, Quorvin's reading of our Solitaire's\n"
    "picture, of a fresh deal and of a table after 40 moves of simple play, at depths 32, 24,\n"
    "16, 15 and 8 (one benchmark per table and depth).\n"
    "\n" BENCHMARK_SETTINGS_HELP
    "\n"
    "example: build/tools/solitaire/table_reader_benchmark --benchmark_filter=depth:16\n";

}  // namespace

int main(int argc, char** argv) { return tools::RunBenchmarks(argc, argv, Help); }
