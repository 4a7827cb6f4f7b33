// Lusmoor's reader and choice over the stand-in game's picture at every depth, with
// pixels overwritten and the window's rectangle moved at will. Nothing is read
// outside the frame or the grid (AddressSanitizer watches), a complete reading holds
// only codes a cell can have, and the choice names a covered field cell. On an intact
// picture of a game not lost, the reading is exactly the board.
#include <memory>
#include <random>
#include <vector>

#include "framework/screen_frame.h"
#include "fuzz_input.h"
#include "game_picture.h"
#include "games/mines/mines_session.h"
#include "mines/engine/deduction.h"
#include "mines/field_reader.h"

using namespace framework;
using namespace mines;

namespace {

PixelPoint cursor;
PixelPoint ReadCursor() { return cursor; }

// A coordinate as a window system may give one: far off any screen, but not near the
// ends of the 32-bit range, where the screen arithmetic itself would overflow.
int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

MineCell Expected(const minesweeper::Board& board, int row, int col) {
    switch (board.Look(row, col)) {
    case minesweeper::CellLook::Open: return MineCell(board.Adjacent(row, col));
    default: return CellCovered;  // covered and flagged cells both look raised
    }
}

// The pictures: fields of four sizes from three seeds, untouched or after a few clicks
// (some of them flags), at every depth. Painted once each and kept, all of them; each
// input damages one and puts it back.
struct FieldSize {
    int cols, rows, mines;
};
constexpr FieldSize Sizes[] = {{9, 9, 10}, {16, 16, 40}, {30, 16, 99}, {30, 24, 240}};
constexpr int32_t Depths[] = {8, 15, 16, 24, 32};
constexpr int32_t Fields = 4 * 3 * 2, Pictures = Fields * 5;
constexpr int32_t Left = 6, Top = 4;

struct Picture {
    TestScreen screen;
    std::unique_ptr<minesweeper::Session> game;
};

Picture Paint(uint64_t key) {
    const int32_t field = int32_t(key % Fields), depth = Depths[key / Fields];
    const FieldSize size = Sizes[field % 4];
    minesweeper::Settings settings;
    settings.level = minesweeper::Level::Custom;
    settings.cols = size.cols, settings.rows = size.rows, settings.mines = size.mines;
    settings.seed = uint32_t(field / 4 % 3);
    auto game = std::make_unique<minesweeper::Session>(settings);
    if (field / 12 == 1) {
        std::mt19937 rng{uint32_t(field)};
        for (int clicks = 0; clicks < 5; ++clicks) {
            const int x = 8 + 16 * int(1 + rng() % uint32_t(size.cols)),
                      y = 88 + 16 * int(1 + rng() % uint32_t(size.rows));
            const minesweeper::MouseButton button =
                rng() % 4 != 0 ? minesweeper::MouseButton::Left : minesweeper::MouseButton::Right;
            game->Mouse(x, y, button, true);
            game->Mouse(x, y, button, false);
        }
    }
    Picture picture{TestScreen(Left + game->WindowWidth() + 5, Top + game->WindowHeight() + 3, depth, 3),
                    std::move(game)};
    PaintGamePicture(*picture.game, Left, Top, picture.screen);
    return picture;
}

PictureCache<Picture> pictures(Pictures);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Picture& picture = pictures.Get(in.Byte() % Pictures, Paint);
    const minesweeper::Session& game = *picture.game;
    TestScreen& screen = picture.screen;
    const int32_t left = Left, top = Top;

    // Damage: bytes of the screen overwritten, and the rectangle moved or made up.
    Damage damage(screen);
    const int damaged = in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0;
    for (int i = 0; i < damaged; ++i) damage.Set(in.Take<uint32_t>(), in.Byte());
    WindowRect rect{left, top, left + game.WindowWidth(), top + game.WindowHeight()};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224) {
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    } else if (rectMode >= 160) {
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
        rect.right += in.Take<int8_t>(), rect.bottom += in.Take<int8_t>();
    }
    const bool intact = damaged == 0 && rectMode < 160;

    MineGrid grid;
    for (MineCell& cell : grid.cells) cell = in.Byte();  // whatever an earlier pass left
    grid.rows = in.Take<int32_t>();
    grid.cols = in.Take<int32_t>();
    const ScreenFrame frame = screen.Frame();
    const ReadOutcome outcome = ReadBoard(rect, frame, grid);
    if (intact && game.GetBoard().State() != minesweeper::BoardState::Lost)
        FUZZ_CHECK(outcome == ReadOutcome::Complete);
    if (outcome != ReadOutcome::Complete) return 0;

    FUZZ_CHECK(grid.rows >= 1 && grid.rows <= MaxFieldRows && grid.cols >= 1 && grid.cols <= MaxFieldColumns);
    for (int32_t r = 0; r <= grid.rows + 1; ++r)
        for (int32_t c = 0; c <= grid.cols + 1; ++c) {
            const MineCell cell = grid.cells[CellIndex(r, c)];
            const bool border = r == 0 || c == 0 || r == grid.rows + 1 || c == grid.cols + 1;
            FUZZ_CHECK(border ? cell == CellBorder : (cell <= 8 || cell == CellCovered));
            if (intact && !border) FUZZ_CHECK(cell == Expected(game.GetBoard(), r, c));
        }

    const MineGrid read = grid;
    cursor = PixelPoint{Far(in), Far(in)};
    const PixelPoint target{Far(in), Far(in)};
    const bool glide = in.Bit();
    Random15 random;
    random.Seed(in.Take<uint32_t>());
    const ChooseResult choice = ChooseCell(grid, rect.left, rect.top, target, glide, ReadCursor, random);
    if (choice.finished) {
        for (int32_t r = 1; r <= read.rows; ++r)
            for (int32_t c = 1; c <= read.cols; ++c) FUZZ_CHECK(grid.cells[CellIndex(r, c)] != CellCovered);
        return 0;
    }
    FUZZ_CHECK(choice.row >= 1 && choice.row <= read.rows && choice.col >= 1 && choice.col <= read.cols);
    FUZZ_CHECK(read.cells[CellIndex(choice.row, choice.col)] == CellCovered);
    FUZZ_CHECK(grid.cells[CellIndex(choice.row, choice.col)] == CellCovered);
    return 0;
}
