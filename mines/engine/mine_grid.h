#pragma once
// Lusmoor's picture of the mine field: one code per cell, with a frame of border
// cells around the field so that every field cell has eight neighbours in the grid.

#include <cstdint>

namespace mines {

// What one cell shows. 0 to 8 are opened cells with that many mines around them; a
// number lowered below 0 by the deduction wraps to 255, which counts as no number.
using MineCell = uint8_t;

constexpr MineCell CellBorder = 9;    // the frame around the field
constexpr MineCell CellCovered = 10;  // a raised, unopened cell
constexpr MineCell CellMine = 11;     // a covered cell proved to be a mine

constexpr int32_t GridRows = 26;
constexpr int32_t GridColumns = 32;
// The field proper: rows 1..rows and columns 1..cols, inside the frame.
constexpr int32_t MaxFieldRows = GridRows - 2;        // 24
constexpr int32_t MaxFieldColumns = GridColumns - 2;  // 30

// Cell (r, c) is cells[r * GridColumns + c]. Only the field and its frame are
// meaningful in a pass; everything outside them is neither written nor read.
struct MineGrid {
    MineCell cells[GridRows * GridColumns];
    int32_t rows;
    int32_t cols;
};
static_assert(sizeof(MineGrid) == GridRows * GridColumns + 8);

constexpr int32_t CellIndex(int32_t r, int32_t c) { return r * GridColumns + c; }

}  // namespace mines
