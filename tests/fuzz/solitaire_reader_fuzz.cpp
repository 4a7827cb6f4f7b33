// Quorvin's card recogniser and table reader over the stand-in Solitaire's picture of a
// table reached by real play, at three widths and every depth, with pixels overwritten
// and the window's rectangle moved at will. Nothing is read outside the frame
// (AddressSanitizer watches), a card is named by a code of the pack or not at all, a
// read gives the same answer twice, and a table read holds only counts and codes the
// engine can index and names no card twice. The pictures are painted once and kept;
// each input damages one and puts it back.
// On an intact picture with the menu closed, the reading is exactly the table shown.
#include <cstring>
#include <random>

#include "fuzz_input.h"
#include "game_picture.h"
#include "solitaire/card_recogniser.h"
#include "solitaire/table_reader.h"
#include "tests/solitaire/table_screen.h"

using namespace framework;
using namespace solitaire;

namespace {

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

// The pictures: tables reached by play by the rules from four deals (0, 60 and 400 steps
// of it, a change the rules refuse changing nothing) and one with the menu open, at
// three widths and every depth. Painted once each and kept, all of them.
constexpr int32_t Tables = 13, Widths[] = {600, 777, 1600}, Depths[] = {8, 15, 16, 24, 32};
constexpr int32_t Pictures = Tables * 3 * 5;
constexpr int32_t Left = 5, Top = 3;

struct Picture {
    TestScreen screen;
    klondike::Table table;
    int32_t width;
    bool menuOpen;
};

Picture Paint(uint64_t key) {
    const int32_t tableIndex = int32_t(key % Tables), width = Widths[key / Tables % 3];
    const int32_t depth = Depths[key / Tables / 3 % 5];
    const bool menuOpen = tableIndex == Tables - 1;
    klondike::Settings settings;
    settings.seed = uint32_t(tableIndex % 4);
    settings.width = width;
    klondike::Session game(settings);
    klondike::Table table = game.GetTable();
    std::mt19937 rng{uint32_t(tableIndex)};
    const int steps[] = {0, 60, 400, 60};
    for (int n = steps[tableIndex / 4]; n > 0; --n) {
        const uint32_t what = rng() % 256;
        const int k = int(rng() % klondike::Columns), to = int(rng() % klondike::Columns);
        const int faceUp = int(table.ColumnAt(k).faceUp.size());
        const klondike::Source from =
            what % 4 == 0   ? klondike::Source{klondike::Source::Waste, 0, 0}
            : what % 4 == 1 ? klondike::Source{klondike::Source::Foundation, k % klondike::Foundations, 0}
                            : klondike::Source{klondike::Source::Column, k, faceUp ? int(rng() % faceUp) : 0};
        switch (what >> 6) {
        case 0: table.Draw(); break;
        case 1: table.TurnUp(k); break;
        case 2: table.ToFoundation(from, to % klondike::Foundations); break;
        default: table.ToColumn(from, to); break;
        }
    }
    game.EditTable() = table;
    if (menuOpen) game.Mouse(23, 32, standin::MouseButton::Left, true);
    Picture picture{TestScreen(Left + width + 7, Top + game.WindowHeight() + 5, depth, 3), table, width, menuOpen};
    PaintGamePicture(game, Left, Top, picture.screen);
    return picture;
}

PictureCache<Picture> pictures(Pictures);

// Every card named once at most: the waste's top, the columns' face-up cards and
// every card the foundations hold.
bool EachCardOnce(const SolitairePosition& p) {
    bool named[CardCount] = {};
    for (int s = 0; s < SuitCount; ++s)
        for (int r = 0; r < p.foundationCount[s]; ++r) named[s * RanksPerSuit + r] = true;
    auto once = [&named](uint8_t card) { return card < CardCount && !named[card] && (named[card] = true); };
    if (p.wasteCount == 1 && !once(p.stockWaste[StockWasteBytes - 1])) return false;
    for (int k = 0; k < ColumnCount; ++k)
        for (int i = 0; i < p.faceUpCount[k]; ++i)
            if (!once(p.faceUp[k][i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint64_t key = in.Byte() % Pictures;
    Picture& picture = pictures.Get(key, Paint);
    TestScreen& screen = picture.screen;
    const int32_t windowWidth = picture.width, windowHeight = klondike::WindowHeightPixels;

    Damage damage(screen);
    const int damaged = in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0;
    damage.SetFrom(in, damaged);
    WindowRect rect{Left, Top, Left + windowWidth, Top + windowHeight};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 248) {
        // Anywhere in the 32-bit range: no such rectangle is read.
        rect = WindowRect{in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>()};
    } else if (rectMode >= 224) {
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    } else if (rectMode >= 160) {
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
        rect.right += in.Take<int8_t>(), rect.bottom += in.Take<int8_t>();
    }
    const bool intact = damaged == 0 && rectMode < 160 && !picture.menuOpen;
    const int32_t left = Left, top = Top;

    const ScreenFrame frame = table_test::QuorvinFrame(screen);
    for (int probes = in.InRange(0, 8); probes > 0; --probes) {
        const bool near = in.Bit();
        const int32_t x = near ? left + in.InRange(-80, windowWidth + 80) : Far(in);
        const int32_t y = near ? top + in.InRange(-80, windowHeight + 80) : Far(in);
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
    if (!Readable(rect)) {
        FUZZ_CHECK(!read);
        return 0;
    }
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
    // However damaged the picture, a table read names no card twice.
    FUZZ_CHECK(EachCardOnce(position));
    if (!intact) return 0;

    int32_t pileOfSuit[4];
    const SolitairePosition implied = table_test::Implied(picture.table, pileOfSuit);
    FUZZ_CHECK(std::memcmp(&position, &implied, sizeof position) == 0);
    FUZZ_CHECK(layout.originX == left && layout.originY == top);
    FUZZ_CHECK(layout.columnPitch == klondike::ColumnPitch(windowWidth));
    for (int s = 0; s < 4; ++s)
        if (pileOfSuit[s] >= 0) FUZZ_CHECK(layout.pileOfSuit[s] == pileOfSuit[s]);
    return 0;
}
