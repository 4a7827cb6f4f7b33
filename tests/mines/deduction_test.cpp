#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mines/engine/deduction.h"

using framework::Random15;
using namespace mines;

namespace {

constexpr int32_t Left = 100;
constexpr int32_t Top = 40;

// Field rows as text: '.' covered, '0'..'8' numbers, '*' proved mine, '#' a code that
// is no number (255, what a number lowered below 0 becomes).
MineGrid MakeGrid(const std::vector<std::string>& rows) {
    MineGrid grid;
    std::memset(&grid, 0x5a, sizeof grid);
    grid.rows = int32_t(rows.size());
    grid.cols = int32_t(rows[0].size());
    for (int32_t r = 0; r <= grid.rows + 1; ++r)
        for (int32_t c = 0; c <= grid.cols + 1; ++c) grid.cells[CellIndex(r, c)] = CellBorder;
    for (int32_t r = 1; r <= grid.rows; ++r) {
        for (int32_t c = 1; c <= grid.cols; ++c) {
            const char ch = rows[size_t(r - 1)][size_t(c - 1)];
            MineCell& cell = grid.cells[CellIndex(r, c)];
            if (ch == '.')
                cell = CellCovered;
            else if (ch == '*')
                cell = CellMine;
            else if (ch == '#')
                cell = 255;
            else
                cell = MineCell(ch - '0');
        }
    }
    return grid;
}

std::vector<std::string> Dump(const MineGrid& grid) {
    std::vector<std::string> rows;
    for (int32_t r = 1; r <= grid.rows; ++r) {
        std::string row;
        for (int32_t c = 1; c <= grid.cols; ++c) {
            const MineCell cell = grid.cells[CellIndex(r, c)];
            row += cell == CellCovered ? '.'
                   : cell == CellMine  ? '*'
                   : cell == 255       ? '#'
                   : cell <= 8         ? char('0' + cell)
                                       : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Mirror(std::vector<std::string> rows) {
    for (std::string& row : rows) row = std::string(row.rbegin(), row.rend());
    return rows;
}

PixelPoint PointOf(int32_t r, int32_t c) { return CellPoint(Left, Top, r, c); }

int cursorReads = 0;
PixelPoint cursorAt{0, 0};
Random15 generator;
PixelPoint ReadCursor() {
    ++cursorReads;
    return cursorAt;
}

struct Choice {
    bool finished;
    int32_t row, col;
};

Choice Choose(MineGrid& grid, PixelPoint target, bool glide = true) {
    const ChooseResult result = ChooseCell(grid, Left, Top, target, glide, ReadCursor, generator);
    return Choice{result.finished, result.row, result.col};
}

TEST(ChebyshevDistance, LargerAbsoluteValue) {
    EXPECT_EQ(ChebyshevDistance(0, 0), 0);
    EXPECT_EQ(ChebyshevDistance(-7, 3), 7);
    EXPECT_EQ(ChebyshevDistance(2, -9), 9);
    EXPECT_EQ(ChebyshevDistance(-5, -5), 5);
}

// Deduction on hand-made fields: the grid after the choice, and the cell chosen for a
// given current target.
TEST(ChooseCell, DeductionAndNearestSafeCell) {
    struct Case {
        const char* what;
        std::vector<std::string> field;
        std::vector<std::string> after;
        int32_t targetRow, targetCol;  // the current target is that cell's point
        Choice expected;
    };
    const Case cases[] = {
        {"a 1 with one covered neighbour marks it; a 2 on that mine and one more cell marks that too",
         {"1.2.."},
         {"0*0*."},
         1,
         1,
         {false, 1, 5}},
        {"a 2 on the mine and two covered cells is only lowered; both get 1/2, the nearer wins",
         {"1.2.", "112."},
         {"0*1.", "001."},
         1,
         4,
         {false, 1, 4}},
        {"the same at equal distance: the earlier in scan order (lower row)",
         {"1.2.", "112."},
         {"0*1.", "001."},
         1,
         1,
         {false, 2, 4}},
        {"a 1 lowered to 0 by the mine makes its covered neighbours safe; the nearest is chosen",
         {"1.1..", "111.."},
         {"0*0..", "000.."},
         1,
         4,
         {false, 1, 4}},
        {"two safe cells at one distance: the lower row wins",
         {"1.1..", "111.."},
         {"0*0..", "000.."},
         1,
         5,
         {false, 2, 4}},
        {"a number's covered count leaves its proved mine out: 1/2 there loses to 2/5",
         {"1.2.##.2.", "112.##..."},
         {"0*1.##.2.", "001.##..."},
         1,
         4,
         {false, 2, 7}},
        {"safe cells all at one distance from the centre: bottom right wins",
         {"...", ".0.", "..."},
         {"...", ".0.", "..."},
         2,
         2,
         {false, 3, 3}},
        {"only proved mines left covered: finished", {"1."}, {"0*"}, 1, 1, {true, 0, 0}},
        {"no covered cell at all: finished", {"01", "01"}, {"01", "01"}, 1, 1, {true, 0, 0}},
        {"more proved mines than the number shows leave it at 255", {"1.1.1"}, {"0*#*0"}, 1, 1, {true, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MineGrid grid = MakeGrid(k.field);
        cursorReads = 0;
        const Choice got = Choose(grid, PointOf(k.targetRow, k.targetCol));
        EXPECT_EQ(Dump(grid), k.after);
        EXPECT_EQ(got.finished, k.expected.finished);
        EXPECT_EQ(got.row, k.expected.row);
        EXPECT_EQ(got.col, k.expected.col);
        EXPECT_EQ(cursorReads, 0);
    }
}

// Safe cells at equal distance in one row: the one further right wins; in one column
// the lower one.
TEST(ChooseCell, SafeTiesInScanOrder) {
    const std::vector<std::string> field = {"...", ".0.", "..."};
    struct Case {
        PixelPoint target;
        int32_t row, col;
    };
    const Case cases[] = {
        {{PointOf(3, 2).x, PointOf(3, 2).y + 500}, 3, 3},  // far below: the bottom row ties
        {{PointOf(2, 1).x - 500, PointOf(2, 1).y}, 3, 1},  // far left: the left column ties
        {{PointOf(1, 2).x, PointOf(1, 2).y - 500}, 1, 3},  // far above: the top row ties
        {PointOf(1, 1), 1, 1},
    };
    for (const Case& k : cases) {
        MineGrid grid = MakeGrid(field);
        const Choice got = Choose(grid, k.target);
        EXPECT_EQ(got.row, k.row);
        EXPECT_EQ(got.col, k.col);
    }
}

// Y's group (beside a 1 with three covered cells: 1/3) against X's (beside a 1 with
// two covered cells and a 2 with three: 2/3). Y's group wins wherever the target is
// and whichever side it stands on; within it the nearest to the target.
TEST(ChooseCell, LowerRiskWins) {
    const std::vector<std::string> field = {
        ".1##.##",
        "..#1.2#",
        "#####.#",
    };
    struct Case {
        bool mirrored;
        int32_t targetRow, targetCol;
        int32_t row, col;
    };
    const Case cases[] = {
        {false, 2, 5, 2, 2},                      // target on X: Y's nearest member
        {false, 1, 1, 1, 1},                      // target on Y
        {false, 3, 6, 2, 2}, {true, 2, 3, 2, 6},  // mirrored: target on X
        {true, 1, 7, 1, 7},
    };
    for (const Case& k : cases) {
        MineGrid grid = MakeGrid(k.mirrored ? Mirror(field) : field);
        const Choice got = Choose(grid, PointOf(k.targetRow, k.targetCol));
        EXPECT_FALSE(got.finished);
        EXPECT_EQ(got.row, k.row) << "mirrored " << k.mirrored << " target " << k.targetRow << "," << k.targetCol;
        EXPECT_EQ(got.col, k.col) << "mirrored " << k.mirrored << " target " << k.targetRow << "," << k.targetCol;
    }
}

// 1/2 (beside a 1 with two covered cells) ties with 2/4 (beside a 2 with four): the
// nearer wins, and at equal distance the earlier in scan order stays.
TEST(ChooseCell, EqualRisksGoByDistance) {
    const std::vector<std::string> field = {
        ".####..",
        "1####2.",
        ".#####.",
    };
    struct Case {
        PixelPoint target;
        int32_t row, col;
    };
    const int32_t midX = (PointOf(2, 1).x + PointOf(2, 6).x) / 2;  // 40 from columns 1 and 6
    const Case cases[] = {
        {PointOf(1, 1), 1, 1},
        {PointOf(2, 7), 2, 7},
        {PointOf(3, 1), 3, 1},
        {{midX, PointOf(2, 1).y}, 3, 1},  // (3,1), (1,1) and (1,6) all at 40: (3,1) comes first
    };
    for (const Case& k : cases) {
        MineGrid grid = MakeGrid(field);
        const Choice got = Choose(grid, k.target);
        EXPECT_EQ(got.row, k.row);
        EXPECT_EQ(got.col, k.col);
    }
}

// A fresh field with gliding on starts near the cursor, off the outer ring.
TEST(ChooseCell, FirstMoveNearTheCursor) {
    const std::vector<std::string> beginner(9, std::string(9, '.'));
    const int32_t faceX = Left + 170 / 2;
    struct Case {
        std::vector<std::string> field;
        PixelPoint cursor;
        int32_t row, col;
    };
    const Case cases[] = {
        {beginner, PointOf(1, 1), 2, 2},
        {beginner, {Left + 5000, Top + 5000}, 8, 8},
        {beginner, {Left - 300, Top - 300}, 2, 2},
        {beginner, {PointOf(4, 5).x + 15, PointOf(4, 5).y + 15}, 4, 5},  // still cell (4, 5)
        {beginner, {PointOf(4, 5).x - 1, PointOf(4, 5).y}, 4, 4},        // left of its point
        {beginner, {faceX, Top + 68}, 2, 4},                             // on the face after a loss
        {{"....."}, {Left + 5000, Top}, 1, 4},                           // a one-row field stays inside
        {{".", ".", "."}, {Left, Top + 5000}, 2, 1},
    };
    for (const Case& k : cases) {
        MineGrid grid = MakeGrid(k.field);
        cursorAt = k.cursor;
        cursorReads = 0;
        const Choice got = Choose(grid, PixelPoint{0, 0});
        EXPECT_FALSE(got.finished);
        EXPECT_EQ(got.row, k.row) << k.cursor.x << "," << k.cursor.y;
        EXPECT_EQ(got.col, k.col) << k.cursor.x << "," << k.cursor.y;
        EXPECT_EQ(cursorReads, 1);
    }
}

// A fresh field with gliding off takes the (pick + 1)-th covered cell in scan order,
// pick = (r * K) >> 15, without looking at the cursor.
TEST(ChooseCell, RandomCellWithGlidingOff) {
    generator = Random15{};
    cursorReads = 0;
    for (int32_t draw : {41, 18467, 6334, 26500}) {
        MineGrid grid = MakeGrid(std::vector<std::string>(9, std::string(9, '.')));
        const int32_t pick = (draw * 81) >> 15;
        const Choice got = Choose(grid, PointOf(5, 5), false);
        EXPECT_EQ(got.row, 9 - pick / 9);
        EXPECT_EQ(got.col, 9 - pick % 9);
    }
    EXPECT_EQ(cursorReads, 0);
}

// Covered cells that no number touches are drawn at random; a proved mine never is.
TEST(ChooseCell, RandomNeverTakesAProvedMine) {
    const std::vector<std::string> field = {
        "1.#",
        "##.",
        "..#",
    };
    generator = Random15{};
    bool seen[4][4] = {};
    for (int i = 0; i < 200; ++i) {
        MineGrid grid = MakeGrid(field);
        const Choice got = Choose(grid, PointOf(1, 1));
        ASSERT_FALSE(got.finished);
        ASSERT_EQ(grid.cells[CellIndex(1, 2)], CellMine);
        ASSERT_TRUE((got.row == 2 && got.col == 3) || (got.row == 3 && got.col <= 2)) << got.row << "," << got.col;
        seen[got.row][got.col] = true;
    }
    EXPECT_TRUE(seen[2][3] && seen[3][1] && seen[3][2]);
}

}  // namespace
