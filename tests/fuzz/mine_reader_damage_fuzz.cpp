// Lusmoor's reader and choice over pictures of the stand-in game painted once, at
// start-up: boards fresh, part-played, lost and won, at every depth with a padded pitch.
// An input picks one, overwrites a few of its bytes, moves the window's rectangle or makes
// one up, reads and chooses, and puts the bytes back: the fuzzer's time goes to the
// reader and the choice rather than to painting, some thousands of inputs a second.
// Nothing is read outside the frame or the grid (AddressSanitizer watches), a complete
// reading holds only codes a cell can have and the choice names a covered field cell;
// an undamaged picture reads exactly as the board, or as exploded when the game is lost.
#include <cstring>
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

constexpr int32_t Left = 3, Top = 5, Margin = 7, Padding = 5;
constexpr int32_t Depths[] = {8, 15, 16, 24, 32};

// One board as the reader should see it, and its picture at every depth.
struct Picture {
    bool lost;
    int32_t rows, cols, width, height;
    MineCell expected[GridRows * GridColumns];
    std::vector<std::unique_ptr<TestScreen>> screens;  // one per depth, in the order of Depths
};

MineCell Expected(const minesweeper::Board& board, int row, int col) {
    // Covered and flagged cells both look raised.
    return board.Look(row, col) == minesweeper::CellLook::Open ? MineCell(board.Adjacent(row, col)) : CellCovered;
}

// Boards of every size the game offers, played a few clicks or to their end.
std::vector<Picture> PaintPictures() {
    struct Board {
        int cols, rows, mines, clicks;
    };
    const Board boards[] = {
        {9, 9, 10, 0},   {9, 9, 10, 3},     {9, 9, 10, 200},  {16, 16, 40, 6},  {16, 16, 40, 200},
        {30, 16, 99, 8}, {30, 16, 99, 200}, {30, 24, 60, 12}, {12, 20, 5, 200}, {9, 9, 70, 2},
    };
    std::vector<Picture> pictures;
    std::mt19937 random(7);
    for (const Board& b : boards) {
        minesweeper::Settings settings;
        settings.level = minesweeper::Level::Custom;
        settings.cols = b.cols, settings.rows = b.rows, settings.mines = b.mines;
        settings.seed = uint32_t(pictures.size()) + 1;
        minesweeper::Session game(settings);
        for (int i = 0; i < b.clicks && !game.GetBoard().Finished(); ++i) {
            const int x = 8 + 16 * int(1 + random() % b.cols), y = 88 + 16 * int(1 + random() % b.rows);
            const auto button = random() % 8 ? minesweeper::MouseButton::Left : minesweeper::MouseButton::Right;
            game.Mouse(x, y, button, true);
            game.Mouse(x, y, button, false);
        }
        Picture p;
        p.lost = game.GetBoard().State() == minesweeper::BoardState::Lost;
        p.rows = b.rows, p.cols = b.cols;
        p.width = Left + game.WindowWidth() + Margin, p.height = Top + game.WindowHeight() + Margin;
        std::memset(p.expected, CellBorder, sizeof p.expected);
        for (int r = 1; r <= b.rows; ++r)
            for (int c = 1; c <= b.cols; ++c) p.expected[CellIndex(r, c)] = Expected(game.GetBoard(), r, c);
        for (int32_t depth : Depths) {
            p.screens.push_back(std::make_unique<TestScreen>(p.width, p.height, depth, Padding));
            PaintGamePicture(game, Left, Top, *p.screens.back());
        }
        pictures.push_back(std::move(p));
    }
    return pictures;
}

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

PixelPoint cursor;
PixelPoint ReadCursor() { return cursor; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<Picture> pictures = PaintPictures();
    FuzzInput in(data, size);
    Picture& picture = pictures[in.Byte() % pictures.size()];
    TestScreen& screen = *picture.screens[in.Byte() % picture.screens.size()];

    // Damage, undone at the end: bytes overwritten, the old ones kept.
    Damage damage(screen);
    damage.SetFrom(in, in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0);
    WindowRect rect{Left, Top, picture.width - Margin, picture.height - Margin};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224) {
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    } else if (rectMode >= 160) {
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
        rect.right += in.Take<int8_t>(), rect.bottom += in.Take<int8_t>();
    }
    const bool intact = rectMode < 160 && damage.Intact();

    MineGrid grid;
    for (MineCell& cell : grid.cells) cell = in.Byte();  // whatever an earlier pass left
    grid.rows = in.Take<int32_t>();
    grid.cols = in.Take<int32_t>();
    const ScreenFrame frame = screen.Frame();
    const ReadOutcome outcome = ReadBoard(rect, frame, grid);
    if (intact) FUZZ_CHECK(outcome == (picture.lost ? ReadOutcome::Exploded : ReadOutcome::Complete));
    if (outcome == ReadOutcome::Complete) {
        FUZZ_CHECK(grid.rows >= 1 && grid.rows <= MaxFieldRows && grid.cols >= 1 && grid.cols <= MaxFieldColumns);
        for (int32_t r = 0; r <= grid.rows + 1; ++r)
            for (int32_t c = 0; c <= grid.cols + 1; ++c) {
                const MineCell cell = grid.cells[CellIndex(r, c)];
                const bool border = r == 0 || c == 0 || r == grid.rows + 1 || c == grid.cols + 1;
                FUZZ_CHECK(border ? cell == CellBorder : (cell <= 8 || cell == CellCovered));
                if (intact) FUZZ_CHECK(cell == picture.expected[CellIndex(r, c)]);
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
        } else {
            FUZZ_CHECK(choice.row >= 1 && choice.row <= read.rows && choice.col >= 1 && choice.col <= read.cols);
            FUZZ_CHECK(read.cells[CellIndex(choice.row, choice.col)] == CellCovered);
            FUZZ_CHECK(grid.cells[CellIndex(choice.row, choice.col)] == CellCovered);
        }
    }
    return 0;
}
