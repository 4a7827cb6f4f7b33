#include "mines/engine/deduction.h"

#include <bit>
#include <cstring>

namespace mines {

namespace {

struct NeighbourStep {
    int32_t dc;
    int32_t dr;
};

// Every walk over a cell's neighbours goes through this table from its last entry
// to its first.
constexpr NeighbourStep Neighbours[8] = {
    {-1, -1}, {+1, -1}, {-1, +1}, {+1, +1}, {-1, 0}, {+1, 0}, {0, -1}, {0, +1},
};

struct NeighbourOffsets {
    int32_t at[8];
};

constexpr NeighbourOffsets BuildOffsets() {
    NeighbourOffsets offsets{};
    for (int32_t i = 0; i < 8; ++i) offsets.at[i] = Neighbours[i].dr * GridColumns + Neighbours[i].dc;
    return offsets;
}

// The same table as element offsets within the grid.
constexpr NeighbourOffsets NeighbourOffset = BuildOffsets();

constexpr int32_t NoDistance = 2147483647;

bool IsNumber(MineCell code) { return code <= 8; }

int32_t CountAround(const MineGrid& grid, int32_t at, MineCell a, MineCell b) {
    int32_t count = 0;
    for (int32_t i = 7; i >= 0; --i) {
        const MineCell n = grid.cells[at + NeighbourOffset.at[i]];
        if (n == a || n == b) ++count;
    }
    return count;
}

// Eight neighbouring cells of a row as one word, so that a row mostly covered is passed
// over eight cells at a time.
constexpr int32_t CellsPerWord = 8;

uint64_t EightCells(const MineCell* first) {
    uint64_t word;
    std::memcpy(&word, first, sizeof word);
    return word;
}

constexpr uint64_t EveryByte(uint8_t value) { return 0x0101010101010101ull * value; }

// True when some cell of the word holds a number (a byte below 9): the byte-wise
// borrow of the subtraction shows it, exact for the question whether any byte does.
bool AnyNumber(uint64_t word) { return ((word - EveryByte(9)) & ~word & EveryByte(0x80)) != 0; }

// How many cells of the word hold `code`.
int32_t CountOf(uint64_t word, MineCell code) {
    const uint64_t x = word ^ EveryByte(code);  // a zero byte where the code is
    const uint64_t low = EveryByte(0x7f);
    return std::popcount(~(((x & low) + low) | x | low));
}

// Visits the field's cells of row r from the last column leftward, in scan order, but
// only within the eight-cell words that `worthALook` accepts; `visit(at)` returns true
// to stop the walk. A row's first few cells, left of its last whole word, are looked at
// as the word of columns 1 to 8 with the cells already passed made 255, which is
// neither a number nor covered; a row shorter than a word goes cell by cell.
template <typename WorthALook, typename Visit>
bool WalkRow(const MineCell* cells, int32_t r, int32_t cols, const WorthALook& worthALook, const Visit& visit) {
    int32_t c = cols;
    for (; c >= CellsPerWord; c -= CellsPerWord) {
        const int32_t last = CellIndex(r, c);
        if (!worthALook(EightCells(cells + last - (CellsPerWord - 1)))) continue;
        for (int32_t at = last; at > last - CellsPerWord; --at)
            if (visit(at)) return true;
    }
    if (c == 0) return false;
    if (cols >= CellsPerWord) {
        const uint64_t passed = ~uint64_t(0) << (8 * c);
        if (!worthALook(EightCells(cells + CellIndex(r, 1)) | passed)) return false;
    }
    for (int32_t at = CellIndex(r, c); c >= 1; --c, --at)
        if (visit(at)) return true;
    return false;
}

}  // namespace

int32_t ChebyshevDistance(int32_t dx, int32_t dy) {
    const int32_t ax = dx < 0 ? -dx : dx;
    const int32_t ay = dy < 0 ? -dy : dy;
    return ax > ay ? ax : ay;
}

ChooseResult ChooseCell(MineGrid& grid, int32_t left, int32_t top, PixelPoint currentTarget, bool glideEnabled,
                        PixelPoint (*readCursor)(), framework::Random15& random) {
    const int32_t rows = grid.rows;
    const int32_t cols = grid.cols;
    MineCell* cells = grid.cells;

    // A cell's grid index is r * GridColumns + c, so the scan order (rows from the
    // last up, each row from the last column leftward) is the order of falling
    // indices: of two cells, the earlier in scan order has the larger index.
    auto distanceAt = [&](int32_t at) {
        const PixelPoint p = CellPoint(left, top, at / GridColumns, at % GridColumns);
        return ChebyshevDistance(p.x - currentTarget.x, p.y - currentTarget.y);
    };
    auto choice = [&](int32_t r, int32_t c) { return ChooseResult{false, r, c}; };
    auto choiceAt = [&](int32_t at) { return choice(at / GridColumns, at % GridColumns); };

    // 1. Mark mines: a number with exactly as many covered-or-mine neighbours as it
    // shows makes all its covered neighbours mines. The same sweep notes where the
    // numbers are, in scan order, for the rules that follow: only they can make a
    // cell safe or risky.
    int16_t numbers[MaxFieldRows * MaxFieldColumns];
    int32_t numberCount = 0;
    // Marking turns covered cells into mines and leaves every number as it is, so a word
    // found without numbers stays without.
    for (int32_t r = rows; r >= 1; --r) {
        WalkRow(cells, r, cols, AnyNumber, [&](int32_t at) {
            const MineCell n = cells[at];
            if (!IsNumber(n)) return false;
            numbers[numberCount++] = static_cast<int16_t>(at);
            if (n == 0 || CountAround(grid, at, CellCovered, CellMine) != n) return false;
            for (int32_t i = 7; i >= 0; --i) {
                MineCell& m = cells[at + NeighbourOffset.at[i]];
                if (m == CellCovered) m = CellMine;
            }
            return false;
        });
    }

    // 2. Lower every number by its proved mines; a number then counts the mines it
    // still misses. Lowered one mine at a time, a number that passes below 0 wraps
    // to 255 and stops being a number, so no later mine lowers it further.
    for (int32_t j = 0; j < numberCount; ++j) {
        MineCell& n = cells[numbers[j]];
        const int32_t mines = CountAround(grid, numbers[j], CellMine, CellMine);
        n = mines <= n ? static_cast<MineCell>(n - mines) : MineCell{255};
    }

    // 3. Nearest safe cell: a covered cell beside a number that misses no mine. On
    // equal distance the earlier cell in scan order stays.
    int32_t bestDistance = NoDistance;
    int32_t bestAt = -1;
    for (int32_t j = 0; j < numberCount; ++j) {
        if (cells[numbers[j]] != 0) continue;
        for (int32_t i = 7; i >= 0; --i) {
            const int32_t at = numbers[j] + NeighbourOffset.at[i];
            if (cells[at] != CellCovered) continue;
            const int32_t d = distanceAt(at);
            if (d < bestDistance || (d == bestDistance && at > bestAt)) {
                bestDistance = d;
                bestAt = at;
            }
        }
    }
    if (bestAt >= 0) return choiceAt(bestAt);

    // 4. Least risky cell. A cell's risk is the largest ratio of missing mines to
    // covered cells among the numbers around it: each number hands its ratio n/k to
    // its covered neighbours, which keep the largest. The choice is the cell of least
    // risk (1/2 and 2/4 are equal), of those the nearest, of those the earliest in
    // scan order. A cell that no number still missing a mine touches is no candidate.
    uint8_t riskMines[GridRows * GridColumns];
    uint8_t riskCovered[GridRows * GridColumns];
    std::memset(riskMines, 0, sizeof riskMines);
    int16_t candidates[MaxFieldRows * MaxFieldColumns];
    int32_t candidateCount = 0;
    for (int32_t j = 0; j < numberCount; ++j) {
        const int32_t n = cells[numbers[j]];
        if (n < 1 || n > 8) continue;
        const int32_t k = CountAround(grid, numbers[j], CellCovered, CellCovered);
        for (int32_t i = 7; i >= 0; --i) {
            const int32_t at = numbers[j] + NeighbourOffset.at[i];
            if (cells[at] != CellCovered) continue;
            const int32_t a = riskMines[at];
            if (a == 0) candidates[candidateCount++] = static_cast<int16_t>(at);
            if (a == 0 || n * riskCovered[at] > k * a) {
                riskMines[at] = static_cast<uint8_t>(n);
                riskCovered[at] = static_cast<uint8_t>(k);
            }
        }
    }
    int32_t bestMines = 1;
    int32_t bestCovered = 0;  // the best risk so far, starting as 1/0: worse than any
    for (int32_t j = 0; j < candidateCount; ++j) {
        const int32_t at = candidates[j];
        const int32_t a = riskMines[at];
        const int32_t b = riskCovered[at];
        const int32_t g = a * bestCovered - b * bestMines;  // the sign of a/b - best
        if (g > 0) continue;
        const int32_t d = distanceAt(at);
        if (g < 0 || d < bestDistance || (d == bestDistance && at > bestAt)) {
            bestMines = a;
            bestCovered = b;
            bestDistance = d;
            bestAt = at;
        }
    }
    if (bestAt >= 0) return choiceAt(bestAt);

    // 5. Covered cells left (proved mines do not count).
    int32_t covered = 0;
    auto countWord = [&](uint64_t word) {
        covered += CountOf(word, CellCovered);
        return false;
    };
    auto countCell = [&](int32_t at) {
        covered += cells[at] == CellCovered;
        return false;
    };
    for (int32_t r = rows; r >= 1; --r) WalkRow(cells, r, cols, countWord, countCell);

    // 6. A fresh game with gliding on: start near the cursor, off the outermost ring.
    // On a field of one row or column that ring is all there is, so the cell is kept
    // inside the field rather than on its frame.
    if (covered > 0 && covered == rows * cols && glideEnabled) {
        const PixelPoint cursor = readCursor();
        int32_t c = ColumnAt(left, cursor.x);
        if (c < 2) c = 2;
        if (c > cols - 1) c = cols - 1;
        if (c < 1) c = 1;
        int32_t r = RowAt(top, cursor.y);
        if (r < 2) r = 2;
        if (r > rows - 1) r = rows - 1;
        if (r < 1) r = 1;
        return choice(r, c);
    }

    // 7. Nothing left to open.
    if (covered == 0) return ChooseResult{true, 0, 0};

    // 8. A random covered cell: the (pick + 1)-th in scan order.
    // Words that hold fewer covered cells than are still to be passed are passed whole.
    int32_t pick = (random.Next() * covered) >> 15;
    int32_t pickedAt = -1;
    auto pickedInWord = [&](uint64_t word) {
        const int32_t n = CountOf(word, CellCovered);
        if (pick < n) return true;
        pick -= n;
        return false;
    };
    auto pickCell = [&](int32_t at) {
        if (cells[at] != CellCovered) return false;
        if (pick-- > 0) return false;
        pickedAt = at;
        return true;
    };
    for (int32_t r = rows; r >= 1; --r)
        if (WalkRow(cells, r, cols, pickedInWord, pickCell)) return choiceAt(pickedAt);
    return ChooseResult{true, 0, 0};  // not reached: pick < covered
}

}  // namespace mines
