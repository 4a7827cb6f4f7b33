// The strong mine engine: its exact probabilities against a count of every mine layout,
// its proofs, the weight of the first-click rule against games the stand-in deals, and
// whole games played to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "games/mines/mines_board.h"
#include "mines/engine/binomial.h"
#include "mines/engine/field_view.h"
#include "mines/engine/probability.h"

using namespace mines;

namespace {

// Field rows as text: '.' covered, '*' a covered cell known to be a mine, '0'..'8'
// numbers.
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
            grid.cells[CellIndex(r, c)] = ch == '.' ? CellCovered : ch == '*' ? CellMine : MineCell(ch - '0');
        }
    }
    return grid;
}

// Every original layout of the mines counted: the first click's mine, if any, moved as
// the stand-in moves it, and the final layout kept when it agrees with the field. With
// the count unknown, every layout of any size, weighted by the prior odds per mine.
struct Count {
    double total = 0;
    std::vector<double> mine;
    std::vector<bool> canBeMine, canBeFree;
};

Count CountLayouts(const FieldView& field, int32_t mines, int32_t first) {
    const int32_t n = field.count;
    Count count;
    count.mine.assign(size_t(n), 0);
    count.canBeMine.assign(size_t(n), false);
    count.canBeFree.assign(size_t(n), false);
    const double density = AssumedMineDensity(field.rows, field.cols);
    const double odds = density / (1 - density);
    int32_t inputMines = 0;
    for (int32_t i = 0; i < n; ++i) inputMines += field.code[i] == CellMine;
    for (uint32_t original = 0; original < (1u << n); ++original) {
        const int32_t size = __builtin_popcount(original);
        if (mines >= 0 && size != mines) continue;
        uint32_t layout = original;
        if (first >= 0 && (layout >> first & 1)) {
            layout &= ~(1u << first);
            for (int32_t i = 0; i < n; ++i)
                if (i != first && !(original >> i & 1)) {
                    layout |= 1u << i;
                    break;
                }
        }
        bool agrees = true;
        for (int32_t i = 0; i < n && agrees; ++i) {
            const MineCell code = field.code[i];
            const bool mine = layout >> i & 1;
            if (code == CellMine) agrees = mine;
            if (code <= 8) {
                int32_t around = 0;
                for (int32_t k = 0; k < field.neighbourCount[i]; ++k) around += layout >> field.neighbours[i][k] & 1;
                agrees = !mine && around == code;
            }
        }
        if (!agrees) continue;
        const double weight = mines >= 0 ? 1 : std::pow(odds, size - inputMines);
        count.total += weight;
        for (int32_t i = 0; i < n; ++i) {
            const bool mine = layout >> i & 1;
            if (mine) count.mine[size_t(i)] += weight;
            (mine ? count.canBeMine : count.canBeFree)[size_t(i)] = true;
        }
    }
    return count;
}

ProbabilitySolver solver;
MineProbabilities result;
FieldView view;

void ExpectAgreement(const MineGrid& grid, int32_t mines, int32_t first, const std::string& name) {
    ReadFieldView(grid, view);
    const Count count = CountLayouts(view, mines, first);
    ResetProbabilitySolver(solver);
    SolveProbabilities(solver, view, GameFacts{mines, first}, result);
    ASSERT_EQ(result.consistent, count.total > 0) << name;
    if (count.total == 0) return;
    EXPECT_TRUE(result.exact) << name;
    if (mines >= 0) EXPECT_NEAR(result.total / count.total, 1, 1e-12) << name;
    for (int32_t i = 0; i < view.count; ++i) {
        if (view.code[i] != CellCovered && view.code[i] != CellMine) continue;
        const double expected = count.mine[size_t(i)] / count.total;
        EXPECT_NEAR(result.MineChance(i), expected, 1e-12) << name << " cell " << i;
        const CellKnowledge k = result.knowledge[i];
        if (view.code[i] == CellMine)
            EXPECT_EQ(k, CellKnowledge::Mine) << name << " cell " << i;
        else if (!count.canBeMine[size_t(i)])
            EXPECT_EQ(k, CellKnowledge::Safe) << name << " cell " << i;
        else if (!count.canBeFree[size_t(i)])
            EXPECT_EQ(k, CellKnowledge::Mine) << name << " cell " << i;
        else
            EXPECT_EQ(k, CellKnowledge::Unknown) << name << " cell " << i;
    }
}

// Hand-made fields: groups that touch through shared cells, cells no number touches,
// few and many mines left, known mines and the first click.
TEST(StrongProbability, AgreesWithEveryLayoutOnHandMadeFields) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t mines;
        int32_t first;  // field index, -1 none
    };
    const std::vector<Case> cases = {
        {"one number, free cells", {"1..", "...", "..."}, 3, -1},
        {"one number, first click on it", {"1..", "...", "..."}, 3, 0},
        {"first click mid-field, run from the corner", {"....", ".2..", "....", "...."}, 4, 5},
        {"first click bottom right, long run", {"....", "....", "...1", "..11"}, 3, 15},
        {"1-2-1 wall", {"....", "1221", "0000"}, 2, 9},
        {"two groups apart", {"..0..", "1.0.1", "..0..", "....."}, 5, 2},
        {"groups that share a cell", {"1.1", "...", "1.1"}, 2, -1},
        {"mines left fix the free cells", {"01..", "01..", "12.."}, 2, 0},
        {"all remaining mines needed by the numbers", {"2...", "....", "...."}, 2, 0},
        {"known mine beside a number", {"1*..", "11..", "...."}, 3, 4},
        {"known mine at the top-left", {"*1..", "11..", "...."}, 4, 5},
        {"closed pocket", {"000.", "0111", "01..", "01.."}, 3, 0},
        {"no number at all", {"....", "....", "...."}, 3, -1},
        {"one covered cell left", {"1100", "*100", "1100"}, 1, 3},
    };
    for (const Case& c : cases) {
        ExpectAgreement(MakeGrid(c.rows), c.mines, c.first, c.name);
        ExpectAgreement(MakeGrid(c.rows), -1, c.first, std::string(c.name) + ", count unknown");
    }
}

// Fields from dealt games: a layout dealt under the first-click rule, the first click and
// a random set of other free cells opened.
TEST(StrongProbability, AgreesWithEveryLayoutOnDealtFields) {
    struct Size {
        int32_t rows, cols, mines;
    };
    const Size sizes[] = {{3, 4, 3}, {4, 4, 4}, {4, 5, 6}, {3, 6, 5}, {5, 4, 2}, {4, 5, 9}};
    std::mt19937 random(7);
    for (const Size& size : sizes) {
        for (int32_t round = 0; round < 40; ++round) {
            minesweeper::Board board;
            board.Start(size.cols, size.rows, size.mines, random);
            const int32_t n = size.rows * size.cols;
            const int32_t first = int32_t(random() % uint32_t(n));
            board.Open(first / size.cols + 1, first % size.cols + 1);
            const double openShare = double(random() % 60) / 100;
            std::vector<std::string> rows(size_t(size.rows), std::string(size_t(size.cols), '.'));
            for (int32_t i = 0; i < n; ++i) {
                const int32_t r = i / size.cols + 1, c = i % size.cols + 1;
                char& ch = rows[size_t(r - 1)][size_t(c - 1)];
                if (board.HasMine(r, c)) {
                    if (random() % 8 == 0) ch = '*';
                } else if (board.Look(r, c) == minesweeper::CellLook::Open || random() % 100 < openShare * 100) {
                    ch = char('0' + board.Adjacent(r, c));
                }
            }
            const std::string name =
                std::to_string(size.rows) + "x" + std::to_string(size.cols) + " round " + std::to_string(round);
            ExpectAgreement(MakeGrid(rows), size.mines, first, name);
            if (n <= 16) ExpectAgreement(MakeGrid(rows), -1, first, name + ", count unknown");
            ExpectAgreement(MakeGrid(rows), size.mines, -1, name + ", first click not known");
        }
    }
}

}  // namespace
