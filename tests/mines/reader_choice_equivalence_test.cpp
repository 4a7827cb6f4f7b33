// The field reader and the choice against plain versions written here: the
// reader probes every pixel through PixelAt, the choice walks every rule cell
// by cell with its neighbours counted afresh. Over many random fields, frames
// of every depth and windows partly off the screen, both must give the same
// outcome, the same grid and the same cell.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "framework/random15.h"
#include "mines/engine/deduction.h"
#include "mines/field_reader.h"
#include "tests/support/test_screen.h"

using namespace framework;
using namespace mines;

namespace {

// ---- The plain reader ----

int32_t PlainCentreCode(PixelColour colour) {
    if (colour >= 0x0000f8 && colour <= 0x0000ff) return 1;
    if (colour >= 0xf80000 && colour <= 0xff0000 && (colour & 0x00ffff) == 0) return 3;
    const PixelColour table[] = {0xc0c0c0, 0, 0x008000, 0, 0x000080, 0x800000, 0x008080, 0x000000, 0x808080};
    for (int32_t code : {0, 2, 4, 5, 6, 7, 8}) {
        if (colour == table[code]) return code;
    }
    return -1;
}

// At 16 bits the lowest green bit never counts: a 15-bit screen shown as 16 bits sets
// it where a true 16-bit one does not.
PixelColour PlainPixelAt(const ScreenFrame& frame, int32_t x, int32_t y) {
    const PixelColour colour = PixelAt(frame, x, y);
    return frame.depth == 16 ? colour & ~PixelColour{0x000400} : colour;
}

ReadOutcome PlainReadBoard(const WindowRect& rect, const ScreenFrame& frame, MineGrid& grid) {
    const int32_t cols = (rect.right - rect.left - 26) >> 4;
    const int32_t rows = (rect.bottom - rect.top - 107) >> 4;
    if (cols < 1 || rows < 1 || cols > 30 || rows > 24) return ReadOutcome::NoField;
    grid.rows = rows;
    grid.cols = cols;
    for (int32_t r = 0; r <= rows + 1; ++r) {
        for (int32_t c = 0; c <= cols + 1; ++c) {
            if (r == 0 || c == 0 || r == rows + 1 || c == cols + 1) grid.cells[r * 32 + c] = CellBorder;
        }
    }
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            const int32_t x = rect.left + 8 + 16 * c, y = rect.top + 88 + 16 * r;
            if ((PlainPixelAt(frame, x - 9, y - 8) | 0x070707) == 0xffffff) {
                grid.cells[r * 32 + c] = CellCovered;
                continue;
            }
            const int32_t code = PlainCentreCode(PlainPixelAt(frame, x, y));
            if (code < 0) return ReadOutcome::UnrecognisedColour;
            if (code == 7 && (PlainPixelAt(frame, x - 8, y - 7) | 0x070000) == 0xff0000) return ReadOutcome::Exploded;
            grid.cells[r * 32 + c] = static_cast<MineCell>(code);
        }
    }
    return ReadOutcome::Complete;
}

// ---- The plain choice ----

constexpr int32_t NeighbourColumn[8] = {-1, +1, -1, +1, -1, +1, 0, 0};
constexpr int32_t NeighbourRow[8] = {-1, -1, +1, +1, 0, 0, -1, +1};

MineCell& At(MineGrid& grid, int32_t r, int32_t c) { return grid.cells[r * 32 + c]; }

int32_t CountAround(MineGrid& grid, int32_t r, int32_t c, MineCell a, MineCell b) {
    int32_t count = 0;
    for (int32_t i = 7; i >= 0; --i) {
        const MineCell n = At(grid, r + NeighbourRow[i], c + NeighbourColumn[i]);
        count += n == a || n == b;
    }
    return count;
}

PixelPoint Cursor;
PixelPoint ReadCursor() { return Cursor; }

ChooseResult PlainChooseCell(MineGrid& grid, int32_t left, int32_t top, PixelPoint target, bool glide,
                             Random15& random) {
    const int32_t rows = grid.rows, cols = grid.cols;
    auto distance = [&](int32_t r, int32_t c) {
        const int32_t x = left + 8 + 16 * c, y = top + 88 + 16 * r;
        return std::max(std::abs(x - target.x), std::abs(y - target.y));
    };
    auto choice = [&](int32_t r, int32_t c) { return ChooseResult{false, r, c}; };
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            const MineCell n = At(grid, r, c);
            if (n < 1 || n > 8 || CountAround(grid, r, c, CellCovered, CellMine) != n) continue;
            for (int32_t i = 7; i >= 0; --i) {
                MineCell& m = At(grid, r + NeighbourRow[i], c + NeighbourColumn[i]);
                if (m == CellCovered) m = CellMine;
            }
        }
    }
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            if (At(grid, r, c) != CellMine) continue;
            for (int32_t i = 7; i >= 0; --i) {
                MineCell& n = At(grid, r + NeighbourRow[i], c + NeighbourColumn[i]);
                if (n <= 8) n = static_cast<MineCell>(n - 1);
            }
        }
    }
    int32_t bestDistance = 2147483647, bestRow = 0, bestCol = 0;
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            if (At(grid, r, c) != CellCovered || CountAround(grid, r, c, 0, 0) == 0) continue;
            if (distance(r, c) < bestDistance) bestDistance = distance(r, c), bestRow = r, bestCol = c;
        }
    }
    if (bestRow != 0) return choice(bestRow, bestCol);
    int32_t bestQ = 1, bestP = 0;
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            if (At(grid, r, c) != CellCovered) continue;
            int32_t a = 0, b = 1;
            for (int32_t i = 7; i >= 0; --i) {
                const int32_t nr = r + NeighbourRow[i], nc = c + NeighbourColumn[i];
                const MineCell n = At(grid, nr, nc);
                if (n > 8) continue;
                const int32_t k = CountAround(grid, nr, nc, CellCovered, CellCovered);
                if (n * b > k * a) a = n, b = k;
            }
            if (a == 0) continue;
            const int32_t g = a * bestP - b * bestQ;
            if (g > 0) continue;
            bestQ = a, bestP = b;
            if (g < 0 || distance(r, c) < bestDistance) bestDistance = distance(r, c), bestRow = r, bestCol = c;
        }
    }
    if (bestRow != 0) return choice(bestRow, bestCol);
    int32_t covered = 0;
    for (int32_t r = rows; r >= 1; --r)
        for (int32_t c = cols; c >= 1; --c) covered += At(grid, r, c) == CellCovered;
    if (covered > 0 && covered == rows * cols && glide) {
        const PixelPoint cursor = ReadCursor();
        const int32_t c = std::max(1, std::min(std::max((cursor.x - left - 8) >> 4, 2), cols - 1));
        const int32_t r = std::max(1, std::min(std::max((cursor.y - top - 88) >> 4, 2), rows - 1));
        return choice(r, c);
    }
    if (covered == 0) return ChooseResult{true, 0, 0};
    int32_t pick = (random.Next() * covered) >> 15;
    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            if (At(grid, r, c) != CellCovered) continue;
            if (pick-- == 0) return choice(r, c);
        }
    }
    return ChooseResult{true, 0, 0};
}

// ---- Random fields ----

// A field of the real game part-way through: mines laid, some cells opened
// with their true numbers; now and then a cell that contradicts its neighbours.
MineGrid RandomField(std::mt19937& random) {
    MineGrid grid;
    std::memset(&grid, 0x5a, sizeof grid);
    grid.rows = 1 + static_cast<int32_t>(random() % 24);
    grid.cols = 1 + static_cast<int32_t>(random() % 30);
    const int32_t cells = grid.rows * grid.cols;
    const uint32_t minePercent = 5 + random() % 25, openPercent = random() % 95;
    std::vector<bool> mine(size_t(26 * 32), false);
    for (int32_t r = 0; r <= grid.rows + 1; ++r) {
        for (int32_t c = 0; c <= grid.cols + 1; ++c) {
            const bool field = r >= 1 && c >= 1 && r <= grid.rows && c <= grid.cols;
            At(grid, r, c) = field ? CellCovered : CellBorder;
            if (field) mine[size_t(r * 32 + c)] = random() % 100 < minePercent;
        }
    }
    for (int32_t r = 1; r <= grid.rows; ++r) {
        for (int32_t c = 1; c <= grid.cols; ++c) {
            if (mine[size_t(r * 32 + c)] || random() % 100 >= openPercent) continue;
            int32_t n = 0;
            for (int32_t i = 0; i < 8; ++i) n += mine[size_t((r + NeighbourRow[i]) * 32 + c + NeighbourColumn[i])];
            At(grid, r, c) = static_cast<MineCell>(n);
        }
    }
    if (random() % 4 == 0) At(grid, 1 + random() % grid.rows, 1 + random() % grid.cols) = random() % 9;
    (void)cells;
    return grid;
}

TEST(MinesEquivalence, ChoiceMatchesThePlainChoice) {
    std::mt19937 random(31);
    int kinds[3] = {};  // finished, a cell chosen without drawing, a cell drawn at random
    for (int trial = 0; trial < 20000; ++trial) {
        MineGrid grid = RandomField(random);
        MineGrid plainGrid = grid;
        const int32_t left = static_cast<int32_t>(random() % 200) - 50, top = static_cast<int32_t>(random() % 200);
        const PixelPoint target{static_cast<int32_t>(random() % 700), static_cast<int32_t>(random() % 600)};
        Cursor = {static_cast<int32_t>(random() % 700) - 100, static_cast<int32_t>(random() % 600) - 100};
        const bool glide = random() % 2 == 0;
        const uint32_t seed = random();
        Random15 random, plainRandom;
        random.Seed(seed);
        plainRandom.Seed(seed);

        const ChooseResult got = ChooseCell(grid, left, top, target, glide, ReadCursor, random);
        const ChooseResult want = PlainChooseCell(plainGrid, left, top, target, glide, plainRandom);
        ASSERT_EQ(got.finished, want.finished) << "trial " << trial;
        ASSERT_EQ(got.row, want.row) << "trial " << trial;
        ASSERT_EQ(got.col, want.col) << "trial " << trial;
        ASSERT_EQ(std::memcmp(grid.cells, plainGrid.cells, sizeof grid.cells), 0) << "trial " << trial;
        const int32_t drawn = random.Next();
        ASSERT_EQ(drawn, plainRandom.Next()) << "trial " << trial;
        plainRandom.Seed(seed);
        ++kinds[got.finished ? 0 : (plainRandom.Next() == drawn ? 1 : 2)];
    }
    EXPECT_GT(kinds[0], 100);
    EXPECT_GT(kinds[1], 5000);
    EXPECT_GT(kinds[2], 100);
}

// Cell pictures as the probes see them: the corner, the centre and the ground.
struct CellLook {
    PixelColour corner, centre, ground;
};

// Faults are rare, a few in a thousand cells, and in some fields there are none.
CellLook RandomLook(std::mt19937& random, int32_t depth, uint32_t faultsPerThousand) {
    const PixelColour centres[] = {0xc0c0c0, 0x0000ff, 0x008000, 0xff0000, 0x000080,
                                   0x800000, 0x008080, 0x000000, 0x808080};
    const uint32_t kind = random() % 1000;
    if (kind < faultsPerThousand) return {0x808080, 0x000000, 0xff0000};  // the mine that went off
    if (kind < 2 * faultsPerThousand) {
        // Anything at all, or a colour of the table with the lowest green bit set (a
        // 15-bit screen shown as 16 bits); at depth 8 the palette stays small.
        const PixelColour any = depth == 8          ? (random() % 2 ? 0xff0101 : 0xf8fcf8)
                                : random() % 2 == 0 ? centres[random() % 9] | 0x000400
                                                    : (random() & 0xffffff);
        return {random() % 2 ? any : 0x808080, any, any};
    }
    if (kind < 400) return {0xffffff, 0xc0c0c0, 0xc0c0c0};  // covered
    return {0x808080, centres[random() % 9], 0xc0c0c0};
}

TEST(MinesEquivalence, ReaderMatchesThePlainReaderAtEveryDepth) {
    std::mt19937 random(47);
    int outcomes[4] = {}, onScreenCompletes[2] = {};
    for (int trial = 0; trial < 3000; ++trial) {
        const int32_t depth = std::vector<int32_t>{8, 15, 16, 24, 32}[random() % 5];
        const int32_t width = 120 + static_cast<int32_t>(random() % 460),
                      height = 150 + static_cast<int32_t>(random() % 400);
        TestScreen screen(width, height, depth, static_cast<int32_t>(random() % 5));
        screen.Fill(0xc0c0c0);
        // Windows on the screen, or hanging over any of its edges.
        const int32_t cols = 1 + static_cast<int32_t>(random() % 30), rows = 1 + static_cast<int32_t>(random() % 24);
        const int32_t left = static_cast<int32_t>(random() % width) - 60,
                      top = static_cast<int32_t>(random() % height) - 120;
        const WindowRect rect{left, top, left + 26 + 16 * cols + static_cast<int32_t>(random() % 16),
                              top + 107 + 16 * rows + static_cast<int32_t>(random() % 16)};
        const uint32_t faults = std::vector<uint32_t>{0, 0, 1, 3}[random() % 4];
        for (int32_t r = 1; r <= rows; ++r) {
            for (int32_t c = 1; c <= cols; ++c) {
                const CellLook look = RandomLook(random, depth, faults);
                const int32_t x = left + 8 + 16 * c, y = top + 88 + 16 * r;
                auto put = [&](int32_t px, int32_t py, PixelColour colour) {
                    if (px >= 0 && py >= 0 && px < width && py < height) screen.Set(px, py, colour);
                };
                put(x - 9, y - 8, look.corner);
                put(x, y, look.centre);
                put(x - 8, y - 7, look.ground);
            }
        }
        const ScreenFrame frame = screen.Frame();
        MineGrid grid, plainGrid;
        std::memset(&grid, 0x5a, sizeof grid);
        std::memset(&plainGrid, 0x5a, sizeof plainGrid);
        const ReadOutcome outcome = ReadBoard(rect, frame, grid);
        ASSERT_EQ(outcome, PlainReadBoard(rect, frame, plainGrid)) << "trial " << trial;
        ++outcomes[static_cast<int>(outcome)];
        const bool onScreen =
            left + 15 >= 0 && top + 96 >= 0 && left + 8 + 16 * cols < width && top + 88 + 16 * rows < height;
        ++onScreenCompletes[onScreen && outcome == ReadOutcome::Complete];
        ASSERT_EQ(std::memcmp(&grid, &plainGrid, sizeof grid), 0) << "trial " << trial;
    }
    // Every outcome met, and whole fields read both on the screen and over its edges.
    EXPECT_GT(outcomes[static_cast<int>(ReadOutcome::Complete)], 100);
    EXPECT_GT(outcomes[static_cast<int>(ReadOutcome::Exploded)], 20);
    EXPECT_GT(outcomes[static_cast<int>(ReadOutcome::UnrecognisedColour)], 100);
    EXPECT_GT(onScreenCompletes[1], 50);
    EXPECT_GT(onScreenCompletes[0], 50);
}

}  // namespace
