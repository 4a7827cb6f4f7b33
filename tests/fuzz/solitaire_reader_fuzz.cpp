// Quorvin's card recogniser and table reader over the stand-in Solitaire's picture of a
// table reached by real play, at any width, depth and pitch, with pixels overwritten
// and the window's rectangle moved at will. Nothing is read outside the frame
// (AddressSanitizer watches), a card is named by a code of the pack or not at all, a
// read gives the same answer twice, and a table read holds only counts and codes the
// engine can index.
// On an intact picture with the menu closed, the reading is exactly the table shown.
#include <cstring>

#include "fuzz_input.h"
#include "game_picture.h"
#include "solitaire/card_recogniser.h"
#include "solitaire/table_reader.h"
#include "tests/solitaire/table_screen.h"

using namespace framework;
using namespace solitaire;

namespace {

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    klondike::Settings settings;
    settings.seed = in.Take<uint16_t>();
    settings.width = in.InRange(klondike::MinWidth, klondike::MaxWidth);
    klondike::Session game(settings);
    // Play by the rules to a table worth reading (a change the rules refuse changes
    // nothing), then maybe open the menu.
    klondike::Table table = game.GetTable();
    for (int steps = in.InRange(0, 400); steps > 0; --steps) {
        const uint8_t what = in.Byte();
        const int k = in.InRange(0, klondike::Columns - 1), to = in.InRange(0, klondike::Columns - 1);
        const int faceUp = int(table.ColumnAt(k).faceUp.size());
        const klondike::Source from =
            what % 4 == 0   ? klondike::Source{klondike::Source::Waste, 0, 0}
            : what % 4 == 1 ? klondike::Source{klondike::Source::Foundation, k % klondike::Foundations, 0}
                            : klondike::Source{klondike::Source::Column, k, faceUp ? in.InRange(0, faceUp - 1) : 0};
        switch (what >> 6) {
        case 0: table.Draw(); break;
        case 1: table.TurnUp(k); break;
        case 2: table.ToFoundation(from, to % klondike::Foundations); break;
        default: table.ToColumn(from, to); break;
        }
    }
    game.EditTable() = table;
    if (in.InRange(0, 7) == 0) game.Mouse(23, 32, standin::MouseButton::Left, true);

    const int32_t depths[] = {8, 15, 16, 24, 32};
    const int32_t depth = depths[in.Byte() % 5];
    const int32_t left = in.InRange(0, 12), top = in.InRange(0, 12);
    TestScreen screen(left + game.WindowWidth() + in.InRange(0, 12), top + game.WindowHeight() + in.InRange(0, 12),
                      depth, in.InRange(0, 9));
    PaintGamePicture(game, left, top, screen);
    const int damage = in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0;
    for (int i = 0; i < damage; ++i) screen.bytes[in.Take<uint32_t>() % screen.bytes.size()] = in.Byte();
    WindowRect rect{left, top, left + game.WindowWidth(), top + game.WindowHeight()};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224) {
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    } else if (rectMode >= 160) {
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
        rect.right += in.Take<int8_t>(), rect.bottom += in.Take<int8_t>();
    }
    const bool intact = damage == 0 && rectMode < 160 && !game.MenuOpen();

    const ScreenFrame frame = table_test::QuorvinFrame(screen);
    for (int probes = in.InRange(0, 8); probes > 0; --probes) {
        const bool near = in.Bit();
        const int32_t x = near ? left + in.InRange(-80, game.WindowWidth() + 80) : Far(in);
        const int32_t y = near ? top + in.InRange(-80, game.WindowHeight() + 80) : Far(in);
        const int32_t code = RecogniseCard(frame, x, y);
        FUZZ_CHECK(code >= -1 && code < CardCount);
        FUZZ_CHECK(RecogniseCard(frame, x, y) == code);
    }

    // Whatever an earlier turn left in the record.
    SolitairePosition position;
    TableLayout layout;
    for (size_t i = 0; i < sizeof position; ++i) reinterpret_cast<uint8_t*>(&position)[i] = in.Byte();
    std::memset(&layout, in.Byte(), sizeof layout);
    const bool read = ReadTable(rect, frame, position, layout);
    FUZZ_CHECK(layout.columnPitch >= MinColumnPitch);
    if (intact) FUZZ_CHECK(read);
    if (!read) return 0;

    SolitairePosition again;
    TableLayout againLayout;
    FUZZ_CHECK(ReadTable(rect, frame, again, againLayout));
    FUZZ_CHECK(std::memcmp(&again, &position, sizeof again) == 0);
    FUZZ_CHECK(std::memcmp(&againLayout, &layout, sizeof layout) == 0);
    // The record holds what the engine may index: counts within their slots, codes of the pack.
    FUZZ_CHECK(position.stockCount <= 1 && position.wasteCount <= 1);
    if (position.wasteCount == 1) FUZZ_CHECK(position.stockWaste[StockWasteBytes - 1] < CardCount);
    for (int s = 0; s < SuitCount; ++s) {
        FUZZ_CHECK(position.foundationCount[s] <= RanksPerSuit);
        FUZZ_CHECK(layout.pileOfSuit[s] >= 0 && layout.pileOfSuit[s] < 4);
    }
    for (int k = 0; k < ColumnCount; ++k) {
        FUZZ_CHECK(position.faceUpCount[k] <= SlotsPerColumn);
        for (int i = 0; i < position.faceUpCount[k]; ++i) FUZZ_CHECK(position.faceUp[k][i] < CardCount);
    }
    if (!intact) return 0;

    int32_t pileOfSuit[4];
    const SolitairePosition implied = table_test::Implied(game.GetTable(), pileOfSuit);
    FUZZ_CHECK(std::memcmp(&position, &implied, sizeof position) == 0);
    FUZZ_CHECK(layout.originX == left && layout.originY == top);
    FUZZ_CHECK(layout.columnPitch == klondike::ColumnPitch(settings.width));
    for (int s = 0; s < 4; ++s)
        if (pileOfSuit[s] >= 0) FUZZ_CHECK(layout.pileOfSuit[s] == pileOfSuit[s]);
    return 0;
}
