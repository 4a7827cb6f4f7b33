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
#include "mines/engine/endgame.h"
#include "mines/engine/field_view.h"
#include "mines/engine/first_click.h"
#include "mines/engine/probability.h"
#include "mines/engine/strong_choice.h"
#include "tests/mines/allocation_watch.h"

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
    std::map<uint32_t, double> layouts;  // final layout -> weight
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
        count.layouts[layout] += weight;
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
    if (mines >= 0) {
        EXPECT_NEAR(result.total / count.total, 1, 1e-12) << name;
    }
    for (int32_t i = 0; i < view.count; ++i) {
        if (view.code[i] != CellCovered && view.code[i] != CellMine) continue;
        const double expected = count.mine[size_t(i)] / count.total;
        EXPECT_NEAR(result.MineChance(i), expected, 1e-12) << name << " cell " << i;
        const CellKnowledge k = result.knowledge[i];
        const CellKnowledge expectedKnowledge = view.code[i] == CellMine || !count.canBeFree[size_t(i)]
                                                    ? CellKnowledge::Mine
                                                : !count.canBeMine[size_t(i)] ? CellKnowledge::Safe
                                                                              : CellKnowledge::Unknown;
        EXPECT_EQ(k, expectedKnowledge) << name << " cell " << i;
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

// The probabilities prove what a combination of numbers proves: in 1-2-1 along a wall the
// cells under the 1s are mines and the one under the 2 is safe, though no single number
// proves any of them.
TEST(StrongProbability, ProvesWhatOnlyNumbersTogetherProve) {
    ReadFieldView(MakeGrid({"...", "121", "000"}), view);
    ResetProbabilitySolver(solver);
    SolveProbabilities(solver, view, GameFacts{-1, -1}, result);
    EXPECT_EQ(result.knowledge[0], CellKnowledge::Mine);
    EXPECT_EQ(result.knowledge[1], CellKnowledge::Safe);
    EXPECT_EQ(result.knowledge[2], CellKnowledge::Mine);
    // The count of mines left proves the cells no number touches: with one mine it lies
    // beside the 1 and the two far cells are safe; with two, nothing is proved.
    ReadFieldView(MakeGrid({"1..", "..."}), view);
    SolveProbabilities(solver, view, GameFacts{1, -1}, result);
    for (int32_t i : {1, 3, 4}) EXPECT_EQ(result.knowledge[i], CellKnowledge::Unknown) << i;
    for (int32_t i : {2, 5}) EXPECT_EQ(result.knowledge[i], CellKnowledge::Safe) << i;
    SolveProbabilities(solver, view, GameFacts{2, -1}, result);
    for (int32_t i : {1, 2, 3, 4, 5}) EXPECT_EQ(result.knowledge[i], CellKnowledge::Unknown) << i;
    // A field no layout explains is reported, not guessed at.
    ReadFieldView(MakeGrid({"3..", "...", "..."}), view);
    SolveProbabilities(solver, view, GameFacts{2, -1}, result);
    EXPECT_FALSE(result.consistent);
}

// Past its node budget a group is estimated: the result says it is not exact, no cell is
// claimed safe or a mine that some layout contradicts, and the chances still add up to
// the mines left among the unknown cells.
TEST(StrongProbability, AGroupPastItsBudgetIsEstimatedAndProvesNothingFalse) {
    std::mt19937 random(11);
    int32_t estimated = 0;
    for (int32_t round = 0; round < 60; ++round) {
        minesweeper::Board board;
        board.Start(5, 4, 5, random);
        board.Open(4, 1);
        std::vector<std::string> rows(4, std::string(5, '.'));
        for (int32_t r = 1; r <= 4; ++r)
            for (int32_t c = 1; c <= 5; ++c)
                if (!board.HasMine(r, c) && (board.Look(r, c) == minesweeper::CellLook::Open || random() % 3 == 0))
                    rows[size_t(r - 1)][size_t(c - 1)] = char('0' + board.Adjacent(r, c));
        ReadFieldView(MakeGrid(rows), view);
        const Count count = CountLayouts(view, 5, 15);
        ResetProbabilitySolver(solver);
        solver.groupNodeBudget = 3;
        SolveProbabilities(solver, view, GameFacts{5, 15}, result);
        ASSERT_TRUE(result.consistent) << round;
        if (result.exact) continue;
        ++estimated;
        double mines = 0;
        for (int32_t i = 0; i < view.count; ++i) {
            if (view.code[i] != CellCovered) continue;
            EXPECT_FALSE(result.knowledge[i] == CellKnowledge::Safe && count.canBeMine[size_t(i)]) << round;
            EXPECT_FALSE(result.knowledge[i] == CellKnowledge::Mine && count.canBeFree[size_t(i)]) << round;
            const double p = result.MineChance(i);
            EXPECT_TRUE(p >= 0 && p <= 1) << round << " cell " << i;
            mines += p;
        }
        EXPECT_NEAR(mines, 5, 1e-9) << round;
    }
    EXPECT_GT(estimated, 10);
}

// The stand-in deals: the first click's mine moves to the first free cell from the
// top-left. Over many deals each final layout comes up as often as its weight 1 + k says
// (k: mines in reading order before the first free cell, the first click left out), and
// the engine's chances match the frequencies seen after the first click.
TEST(StrongProbability, FirstClickWeightMatchesDealtGames) {
    constexpr int32_t Rows = 2, Cols = 3, Mines = 3, First = 5, Deals = 200000;
    std::mt19937 random(3);
    std::map<uint32_t, int32_t> seen;
    minesweeper::Board board;
    for (int32_t d = 0; d < Deals; ++d) {
        board.Start(Cols, Rows, Mines, random);
        board.Open(First / Cols + 1, First % Cols + 1);
        uint32_t layout = 0;
        for (int32_t i = 0; i < Rows * Cols; ++i)
            if (board.HasMine(i / Cols + 1, i % Cols + 1)) layout |= 1u << i;
        ++seen[layout];
    }
    double weights = 0;
    for (uint32_t layout = 0; layout < 64; ++layout)
        if (__builtin_popcount(layout) == Mines && !(layout >> First & 1)) {
            int32_t k = 0;
            while (k < First && (layout >> k & 1)) ++k;
            const double p = (1.0 + k) / Binomial(Rows * Cols, Mines);
            weights += p;
            const double expected = Deals * p;
            EXPECT_NEAR(seen[layout], expected, 5 * std::sqrt(expected * (1 - p))) << "layout " << layout;
        }
    EXPECT_NEAR(weights, 1, 1e-12);

    // The engine against frequencies: 3x3 with 3 mines, first click in the bottom-right
    // corner; each field seen after it, with the frequency of a mine in every covered cell.
    struct Seen {
        int32_t games = 0;
        std::vector<int32_t> mines = std::vector<int32_t>(9, 0);
    };
    std::map<std::string, Seen> fields;
    for (int32_t d = 0; d < Deals; ++d) {
        board.Start(3, 3, 3, random);
        board.Open(3, 3);
        std::string text;
        for (int32_t i = 0; i < 9; ++i) {
            const bool open = board.Look(i / 3 + 1, i % 3 + 1) == minesweeper::CellLook::Open;
            text += open ? char('0' + board.Adjacent(i / 3 + 1, i % 3 + 1)) : '.';
        }
        Seen& f = fields[text];
        ++f.games;
        for (int32_t i = 0; i < 9; ++i) f.mines[size_t(i)] += board.HasMine(i / 3 + 1, i % 3 + 1);
    }
    for (const auto& [text, f] : fields) {
        if (f.games < 2000) continue;
        ReadFieldView(MakeGrid({text.substr(0, 3), text.substr(3, 3), text.substr(6, 3)}), view);
        ResetProbabilitySolver(solver);
        SolveProbabilities(solver, view, GameFacts{3, 8}, result);
        for (int32_t i = 0; i < 9; ++i) {
            if (text[size_t(i)] != '.') continue;
            const double p = result.MineChance(i);
            EXPECT_NEAR(double(f.mines[size_t(i)]) / f.games, p, 5 * std::sqrt(p * (1 - p) / f.games) + 1e-9)
                << text << " cell " << i;
        }
    }
}

// The chance that a first click shows 0, in closed form, against every original layout.
TEST(StrongFirstClick, OpeningChanceMatchesEveryLayout) {
    struct Size {
        int32_t rows, cols, mines;
    };
    for (const Size& size : {Size{3, 4, 3}, Size{4, 4, 5}, Size{3, 5, 2}, Size{4, 3, 8}}) {
        const int32_t n = size.rows * size.cols;
        StartFieldView(size.rows, size.cols, view);
        for (int32_t at = 0; at < n; ++at) {
            double zeros = 0;
            double all = 0;
            for (uint32_t original = 0; original < (1u << n); ++original) {
                if (__builtin_popcount(original) != size.mines) continue;
                uint32_t layout = original;
                if (layout >> at & 1) {
                    layout &= ~(1u << at);
                    for (int32_t i = 0; i < n; ++i)
                        if (i != at && !(original >> i & 1)) {
                            layout |= 1u << i;
                            break;
                        }
                }
                bool zero = true;
                for (int32_t k = 0; k < view.neighbourCount[at]; ++k) zero &= !(layout >> view.neighbours[at][k] & 1);
                zeros += zero;
                all += 1;
            }
            EXPECT_NEAR(OpeningChance(size.rows, size.cols, size.mines, at), zeros / all, 1e-12)
                << size.rows << "x" << size.cols << " cell " << at;
        }
    }
    // On the standard fields the best first click is a corner, but not the top-left one,
    // where the moved mine lands beside it.
    EXPECT_EQ(FirstClickCell(9, 9, 10, FirstClickPolicy::BestOpening), 72);
    EXPECT_EQ(FirstClickCell(16, 30, 99, FirstClickPolicy::BestOpening), 450);
    EXPECT_LT(OpeningChance(9, 9, 10, 0), OpeningChance(9, 9, 10, 8));
}

// The best chance to win over the last layouts, from a plain search of every sequence
// of openings over the test's own count of layouts.
double BestWinChance(const std::map<uint32_t, double>& layouts, const FieldView& field) {
    if (layouts.size() <= 1) return 1;
    double total = 0;
    for (const auto& [layout, w] : layouts) total += w;
    double best = 0;
    for (int32_t x = 0; x < field.count; ++x) {
        if (field.code[x] != CellCovered) continue;
        std::map<int32_t, std::map<uint32_t, double>> parts;  // by the number x shows
        for (const auto& [layout, w] : layouts) {
            if (layout >> x & 1) continue;
            int32_t around = 0;
            for (int32_t k = 0; k < field.neighbourCount[x]; ++k) around += layout >> field.neighbours[x][k] & 1;
            parts[around][layout] = w;
        }
        if (parts.size() == 1 && parts.begin()->second.size() == layouts.size()) continue;  // tells nothing
        double win = 0;
        for (const auto& [shown, part] : parts) {
            double weight = 0;
            for (const auto& [layout, w] : part) weight += w;
            win += weight / total * BestWinChance(part, field);
        }
        best = std::max(best, win);
    }
    return best;
}

TEST(StrongEndgame, FindsTheBestChanceToWinOverTheLastLayouts) {
    std::mt19937 random(5);
    EndgameSearch search;
    ResetEndgameSearch(search);
    int32_t searched = 0;
    for (int32_t round = 0; round < 300 && searched < 40; ++round) {
        minesweeper::Board board;
        board.Start(4, 4, 4, random);
        board.Open(4, 4);
        std::vector<std::string> rows(4, std::string(4, '.'));
        for (int32_t i = 0; i < 16; ++i) {
            const int32_t r = i / 4 + 1, c = i % 4 + 1;
            if (!board.HasMine(r, c) && (board.Look(r, c) == minesweeper::CellLook::Open || random() % 3 == 0))
                rows[size_t(r - 1)][size_t(c - 1)] = char('0' + board.Adjacent(r, c));
        }
        ReadFieldView(MakeGrid(rows), view);
        const Count count = CountLayouts(view, 4, 15);
        if (count.layouts.size() < 3 || count.layouts.size() > 40) continue;
        ResetProbabilitySolver(solver);
        SolveProbabilities(solver, view, GameFacts{4, 15}, result);
        ASSERT_TRUE(ListEndgameLayouts(search, view, result, GameFacts{4, 15}));
        EXPECT_EQ(search.layoutCount, int32_t(count.layouts.size()));
        int32_t cell = -1;
        double win = 0;
        ASSERT_TRUE(SearchEndgame(search, cell, win));
        EXPECT_NEAR(win, BestWinChance(count.layouts, view), 1e-12) << "round " << round;
        EXPECT_EQ(view.code[cell], CellCovered);
        ++searched;
    }
    EXPECT_EQ(searched, 40);
}

// ---- Whole games --------------------------------------------------------------------

void ReadBoard(const minesweeper::Board& board, MineGrid& grid) {
    grid.rows = board.Rows();
    grid.cols = board.Cols();
    for (int32_t r = 0; r <= grid.rows + 1; ++r)
        for (int32_t c = 0; c <= grid.cols + 1; ++c) {
            MineCell& cell = grid.cells[CellIndex(r, c)];
            if (r == 0 || c == 0 || r > grid.rows || c > grid.cols)
                cell = CellBorder;
            else
                cell = board.Look(r, c) == minesweeper::CellLook::Open ? MineCell(board.Adjacent(r, c)) : CellCovered;
        }
}

StrongEngine engine;

// A fixed beginner field that logic clears from the first click on: every choice is a
// covered cell, none but the first is a guess, the game is won and the engine then says
// finished.
TEST(StrongChoice, PlaysAFixedGameToTheEnd) {
    minesweeper::Board board;
    board.StartWithMines(9, 9, {{1, 1}, {1, 6}, {2, 3}, {3, 5}, {4, 2}, {4, 8}, {5, 6}, {6, 8}, {8, 8}, {9, 6}});
    ResetStrongEngine(engine);
    MineGrid grid;
    int32_t moves = 0;
    for (; !board.Finished() && moves < 81; ++moves) {
        ReadBoard(board, grid);
        const StrongChoice choice = ChooseStrongCell(engine, grid, 10, moves == 0);
        ASSERT_FALSE(choice.finished) << "move " << moves;
        ASSERT_EQ(board.Look(choice.row, choice.col), minesweeper::CellLook::Covered) << "move " << moves;
        EXPECT_EQ(engine.lastReason, moves == 0 ? StrongReason::FirstClick : StrongReason::ProvedSafe) << moves;
        if (moves == 0) {
            EXPECT_EQ(choice.row * 10 + choice.col, 91);  // the bottom-left corner
        }
        board.Open(choice.row, choice.col);
    }
    EXPECT_EQ(board.State(), minesweeper::BoardState::Won);
    ReadBoard(board, grid);
    EXPECT_TRUE(ChooseStrongCell(engine, grid, 10, false).finished);
}

// Over dealt games of every level: a cell given as proved safe never holds a mine, no
// choice is an open cell, and the same games give the same choices again.
TEST(StrongChoice, ProvedCellsAreSafeInDealtGames) {
    struct Level {
        int32_t rows, cols, mines, games;
    };
    uint64_t digest[2] = {0, 0};
    for (int32_t pass = 0; pass < 2; ++pass) {
        ResetStrongEngine(engine);
        std::mt19937 random(21);
        for (const Level& level : {Level{9, 9, 10, 150}, Level{16, 16, 40, 40}, Level{16, 30, 99, 20}}) {
            for (int32_t g = 0; g < level.games; ++g) {
                minesweeper::Board board;
                board.Start(level.cols, level.rows, level.mines, random);
                MineGrid grid;
                for (int32_t move = 0; !board.Finished(); ++move) {
                    ReadBoard(board, grid);
                    const StrongChoice choice = ChooseStrongCell(engine, grid, level.mines, move == 0);
                    ASSERT_FALSE(choice.finished);
                    ASSERT_EQ(board.Look(choice.row, choice.col), minesweeper::CellLook::Covered);
                    const bool proved = engine.lastReason == StrongReason::ProvedSafe;
                    ASSERT_FALSE(proved && board.HasMine(choice.row, choice.col));
                    digest[pass] = digest[pass] * 1000003 + uint64_t(choice.row * 64 + choice.col);
                    board.Open(choice.row, choice.col);
                }
            }
        }
    }
    EXPECT_EQ(digest[0], digest[1]);
}

// The player's static engine allocates nothing while it plays, guesses and endgame
// searches included.
TEST(StrongChoice, AllocatesNothingWhilePlaying) {
    ResetStrongEngine(StrongMines);
    std::mt19937 random(8);
    struct Level {
        int32_t rows, cols, mines, games;
    };
    int64_t guesses = 0;
    for (const Level& level : {Level{9, 9, 10, 40}, Level{16, 16, 40, 10}, Level{16, 30, 99, 10}}) {
        for (int32_t g = 0; g < level.games; ++g) {
            minesweeper::Board board;
            board.Start(level.cols, level.rows, level.mines, random);
            MineGrid grid;
            for (int32_t move = 0; !board.Finished(); ++move) {
                ReadBoard(board, grid);
                WatchAllocations(true);
                const StrongChoice choice = ChooseStrongCell(StrongMines, grid, level.mines, move == 0);
                WatchAllocations(false);
                guesses += StrongMines.lastReason == StrongReason::Guess;
                board.Open(choice.row, choice.col);
            }
        }
    }
    EXPECT_EQ(WatchedAllocations(), 0);
    EXPECT_GT(guesses, 20);
}

}  // namespace
