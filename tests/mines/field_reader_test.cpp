#include <gtest/gtest.h>

#include <cstring>

#include "mines/engine/field_geometry.h"
#include "mines/field_reader.h"
#include "tests/support/test_screen.h"

using namespace framework;
using namespace mines;

namespace {

constexpr PixelColour Silver = 0xc0c0c0;
constexpr PixelColour Grey = 0x808080;
constexpr PixelColour Black = 0x000000;
constexpr PixelColour Red = 0xff0000;
constexpr PixelColour White = 0xffffff;
constexpr MineCell Sentinel = 0x5a;

constexpr int Exploded = -1;
constexpr int Unrecognised = -2;

MineGrid SentinelGrid() {
    MineGrid grid;
    std::memset(&grid, Sentinel, sizeof grid);
    return grid;
}

// Writes the three probe points of cell (r, c): top-left corner, centre, ground.
void PaintProbes(TestScreen& screen, const WindowRect& rect, int32_t r, int32_t c, PixelColour corner,
                 PixelColour centre, PixelColour ground) {
    const PixelPoint p = CellPoint(rect.left, rect.top, r, c);
    screen.Set(p.x - 9, p.y - 8, corner);
    screen.Set(p.x, p.y, centre);
    screen.Set(p.x - 8, p.y - 7, ground);
}

int Outcome(ReadOutcome outcome, const MineGrid& grid, int32_t r, int32_t c) {
    switch (outcome) {
    case ReadOutcome::Complete: return grid.cells[CellIndex(r, c)];
    case ReadOutcome::Exploded: return Exploded;
    case ReadOutcome::UnrecognisedColour: return Unrecognised;
    case ReadOutcome::NoField: break;
    }
    return -3;
}

// A 9 x 9 window at an odd place on a silver screen: every cell reads 0 unless painted.
constexpr WindowRect Beginner{7, 5, 7 + 170, 5 + 251};

TEST(ReadBoard, ProbePointsOfTheFirstCell) {
    EXPECT_EQ(CellPoint(Beginner.left, Beginner.top, 1, 1), (PixelPoint{Beginner.left + 24, Beginner.top + 104}));

    TestScreen screen(200, 280, 32);
    screen.Fill(Silver);
    screen.Set(Beginner.left + 15, Beginner.top + 96, White);
    MineGrid grid = SentinelGrid();
    ASSERT_EQ(ReadBoard(Beginner, screen.Frame(), grid), ReadOutcome::Complete);
    EXPECT_EQ(grid.cells[CellIndex(1, 1)], CellCovered);

    // One pixel to the right is not the covered probe; the black centre then needs
    // its ground at (left + 16, top + 97).
    screen.Fill(Silver);
    screen.Set(Beginner.left + 16, Beginner.top + 96, White);
    screen.Set(Beginner.left + 24, Beginner.top + 104, Black);
    screen.Set(Beginner.left + 16, Beginner.top + 97, Red);
    EXPECT_EQ(ReadBoard(Beginner, screen.Frame(), grid), ReadOutcome::Exploded);
}

// Raw colours as PixelAt gives them, including the forms that 15 and 16 bits per
// pixel produce for full channels.
TEST(ReadBoard, ColourTable) {
    struct Case {
        PixelColour corner, centre, ground;
        int expected;
    };
    const Case cases[] = {
        {White, Black, Black, CellCovered},
        {0xf8fcf8, Black, Black, CellCovered},  // depth-16 highlight
        {0xf8f8f8, Black, Black, CellCovered},
        {0xf7ffff, Silver, Silver, 0},  // not quite white: opened
        {Grey, Silver, Silver, 0},
        {Grey, 0x0000ff, Silver, 1},
        {Grey, 0x0000f8, Silver, 1},
        {Grey, 0x0000fc, Silver, 1},
        {Grey, 0x0000f7, Silver, Unrecognised},
        {Grey, 0x0001ff, Silver, Unrecognised},
        {Grey, 0x008000, Silver, 2},
        {Grey, 0xff0000, Silver, 3},
        {Grey, 0xf80000, Silver, 3},
        {Grey, 0xfb0000, Silver, 3},
        {Grey, 0xff0101, Silver, Unrecognised},
        {Grey, 0xf80001, Silver, Unrecognised},
        {Grey, 0xf70000, Silver, Unrecognised},
        {Grey, 0x000080, Silver, 4},
        {Grey, 0x800000, Silver, 5},
        {Grey, 0x008080, Silver, 6},
        {Grey, Black, Silver, 7},
        {Grey, Black, 0xff0100, 7},
        {Grey, Black, 0xf00000, 7},
        {Grey, Black, 0xff0000, Exploded},
        {Grey, Black, 0xf80000, Exploded},
        {Grey, Black, 0xfd0000, Exploded},
        {Grey, Grey, Silver, 8},
        {Grey, White, Silver, Unrecognised},
        {Grey, 0xff00ff, Silver, Unrecognised},
        {Grey, 0x808000, Silver, Unrecognised},
    };
    TestScreen screen(200, 280, 32);
    for (const Case& k : cases) {
        screen.Fill(Silver);
        PaintProbes(screen, Beginner, 1, 1, k.corner, k.centre, k.ground);
        MineGrid grid = SentinelGrid();
        const ReadOutcome outcome = ReadBoard(Beginner, screen.Frame(), grid);
        EXPECT_EQ(Outcome(outcome, grid, 1, 1), k.expected)
            << std::hex << "corner " << k.corner << " centre " << k.centre << " ground " << k.ground;
    }
}

// The same picture colours stored at every depth, with a padded pitch: the reader's
// ranges must take what each depth makes of a full channel.
TEST(ReadBoard, EveryDepth) {
    struct Case {
        PixelColour corner, centre, ground;
        int expected;
    };
    const Case cases[] = {
        {White, Black, Black, CellCovered},
        {Grey, 0x0000ff, Silver, 1},
        {Grey, 0x008000, Silver, 2},
        {Grey, Red, Silver, 3},
        {Grey, 0x000080, Silver, 4},
        {Grey, 0x800000, Silver, 5},
        {Grey, 0x008080, Silver, 6},
        {Grey, Black, Silver, 7},
        {Grey, Grey, Silver, 8},
        {Grey, Silver, Silver, 0},
        {Grey, Black, Red, Exploded},
    };
    for (int32_t depth : {8, 15, 16, 24, 32}) {
        TestScreen screen(200, 280, depth, 6);
        for (const Case& k : cases) {
            screen.Fill(Silver);
            PaintProbes(screen, Beginner, 1, 1, k.corner, k.centre, k.ground);
            MineGrid grid = SentinelGrid();
            const ReadOutcome outcome = ReadBoard(Beginner, screen.Frame(), grid);
            EXPECT_EQ(Outcome(outcome, grid, 1, 1), k.expected)
                << "depth " << depth << std::hex << " centre " << k.centre << " ground " << k.ground;
        }
    }
}

// A 15-bit screen that the Windows emulator presents as 16 bits 5-6-5, the lowest green
// bit copied from the top one: 0xc0c0c0 reads 0xc0c4c0, 0x008000 reads 0x008400. Every
// cell reads as on a true 16-bit screen, read on the surface or over its edge; at 32 bits
// the same colours are still strange.
TEST(ReadBoard, FifteenBitsShownAsSixteen) {
    struct Case {
        PixelColour corner, centre, ground;
        int expected;
    };
    const Case cases[] = {
        {White, Black, Black, CellCovered},
        {Grey, 0x0000ff, Silver, 1},
        {Grey, 0x008000, Silver, 2},
        {Grey, Red, Silver, 3},
        {Grey, 0x000080, Silver, 4},
        {Grey, 0x800000, Silver, 5},
        {Grey, 0x008080, Silver, 6},
        {Grey, Black, Silver, 7},
        {Grey, Grey, Silver, 8},
        {Grey, Silver, Silver, 0},
        {Grey, Black, Red, Exploded},
        {Grey, 0x808000, Silver, Unrecognised},
    };
    // The word the emulator stores: five bits a channel, green widened to six by copying.
    auto put = [](TestScreen& screen, int32_t x, int32_t y, PixelColour colour) {
        if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return;
        const uint32_t r = colour >> 19 & 31, g = colour >> 11 & 31, b = colour >> 3 & 31;
        const uint32_t w = r << 11 | (g << 1 | g >> 4) << 5 | b;
        uint8_t* p = screen.bytes.data() + size_t(y) * size_t(screen.pitch) + size_t(x) * 2;
        p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
    };
    TestScreen screen(200, 280, 16, 2);
    for (const int32_t left : {7, -20}) {  // on the surface, and over its left edge
        const WindowRect rect{left, Beginner.top, left + 170, Beginner.bottom};
        for (const Case& k : cases) {
            for (int32_t y = 0; y < screen.height; ++y)
                for (int32_t x = 0; x < screen.width; ++x) put(screen, x, y, Silver);
            const PixelPoint p = CellPoint(rect.left, rect.top, 9, 9);
            put(screen, p.x - 9, p.y - 8, k.corner);
            put(screen, p.x, p.y, k.centre);
            put(screen, p.x - 8, p.y - 7, k.ground);
            MineGrid grid = SentinelGrid();
            const ReadOutcome outcome = ReadBoard(rect, screen.Frame(), grid);
            EXPECT_EQ(Outcome(outcome, grid, 9, 9), k.expected)
                << "left " << left << std::hex << " corner " << k.corner << " centre " << k.centre;
        }
    }
    TestScreen exact(200, 280, 32);
    for (const PixelColour seen : {0xc0c4c0u, 0x008400u, 0x808480u, 0x008480u}) {
        exact.Fill(Silver);
        PaintProbes(exact, Beginner, 1, 1, Grey, seen, Silver);
        MineGrid grid = SentinelGrid();
        EXPECT_EQ(ReadBoard(Beginner, exact.Frame(), grid), ReadOutcome::UnrecognisedColour) << std::hex << seen;
    }
}

TEST(ReadBoard, FieldSizeFromTheWindow) {
    struct Case {
        int32_t width, height, cols, rows;
    };
    const Case cases[] = {
        {170, 251, 9, 9}, {185, 266, 9, 9}, {186, 267, 10, 10}, {506, 491, 30, 24}, {521, 506, 30, 24}, {42, 123, 1, 1},
    };
    TestScreen screen(560, 540, 32);
    screen.Fill(Silver);
    for (const Case& k : cases) {
        const WindowRect rect{11, 9, 11 + k.width, 9 + k.height};
        EXPECT_EQ(FieldColumns(k.width), k.cols);
        EXPECT_EQ(FieldRows(k.height), k.rows);

        MineGrid grid = SentinelGrid();
        ASSERT_EQ(ReadBoard(rect, screen.Frame(), grid), ReadOutcome::Complete) << k.width << "x" << k.height;
        EXPECT_EQ(grid.cols, k.cols);
        EXPECT_EQ(grid.rows, k.rows);
        for (int32_t r = 0; r < GridRows; ++r) {
            for (int32_t c = 0; c < GridColumns; ++c) {
                const bool frame =
                    r <= k.rows + 1 && c <= k.cols + 1 && (r == 0 || c == 0 || r == k.rows + 1 || c == k.cols + 1);
                const bool field = r >= 1 && r <= k.rows && c >= 1 && c <= k.cols;
                const MineCell expected = frame ? CellBorder : field ? 0 : Sentinel;
                ASSERT_EQ(grid.cells[CellIndex(r, c)], expected) << "row " << r << " col " << c;
            }
        }
    }
}

// A window whose size gives no field inside the grid is skipped without a probe, and
// the grid, rows and cols included, keeps every byte it had.
TEST(ReadBoard, NoFieldLeavesTheGridAlone) {
    const WindowRect cases[] = {
        {-32000, -32000, -31840, -31976},  // minimized
        {0, 0, 41, 251},                   // no column
        {0, 0, 170, 122},                  // no row
        {0, 0, 522, 251},                  // 31 columns
        {0, 0, 170, 507},                  // 25 rows
        {50, 50, 40, 40},                  // turned inside out
    };
    TestScreen screen(8, 8, 32);
    screen.Fill(0xff00ff);
    for (const WindowRect& rect : cases) {
        MineGrid grid = SentinelGrid();
        const MineGrid before = grid;
        EXPECT_EQ(ReadBoard(rect, screen.Frame(), grid), ReadOutcome::NoField) << rect.right - rect.left;
        EXPECT_EQ(std::memcmp(&grid, &before, sizeof grid), 0);
    }
}

// The reading runs from the bottom-right cell, row by row upward and right to left,
// and the first exploded mine or strange colour it meets ends it.
TEST(ReadBoard, BottomRightFirst) {
    struct Case {
        int32_t explodedRow, explodedCol, strangeRow, strangeCol;
        ReadOutcome expected;
    };
    const Case cases[] = {
        {9, 1, 1, 9, ReadOutcome::Exploded},
        {1, 9, 9, 1, ReadOutcome::UnrecognisedColour},
        {5, 3, 5, 4, ReadOutcome::UnrecognisedColour},
        {5, 4, 5, 3, ReadOutcome::Exploded},
    };
    TestScreen screen(200, 280, 32);
    for (const Case& k : cases) {
        screen.Fill(Silver);
        PaintProbes(screen, Beginner, k.explodedRow, k.explodedCol, Grey, Black, Red);
        PaintProbes(screen, Beginner, k.strangeRow, k.strangeCol, Grey, 0xff0101, Silver);
        MineGrid grid = SentinelGrid();
        EXPECT_EQ(ReadBoard(Beginner, screen.Frame(), grid), k.expected);
    }

    // Cells after the early end keep their old codes: only the bottom row's cells to
    // the right of the mine were read.
    screen.Fill(Silver);
    PaintProbes(screen, Beginner, 9, 4, Grey, Black, Red);
    MineGrid grid = SentinelGrid();
    ASSERT_EQ(ReadBoard(Beginner, screen.Frame(), grid), ReadOutcome::Exploded);
    for (int32_t r = 1; r <= 9; ++r)
        for (int32_t c = 1; c <= 9; ++c)
            EXPECT_EQ(grid.cells[CellIndex(r, c)], r == 9 && c > 4 ? 0 : Sentinel) << r << "," << c;
}

}  // namespace
