#pragma once
// The field as the strong engine works on it: the cells of one reading in reading order
// (row by row from the top-left, index (row - 1) * cols + col - 1), each with the list
// of its neighbours inside the field.

#include <cstdint>

#include "mines/engine/mine_grid.h"

namespace mines {

constexpr int32_t MaxFieldCells = MaxFieldRows * MaxFieldColumns;  // 720

// An open cell that tells nothing about its neighbours (a code outside 0..8 met where a
// number belongs, such as a number lowered below 0).
constexpr MineCell CellNoNumber = 255;

struct FieldView {
    int32_t rows;
    int32_t cols;
    int32_t count;                 // rows * cols
    MineCell code[MaxFieldCells];  // 0..8, CellCovered, CellMine (known mine) or CellNoNumber
    uint8_t neighbourCount[MaxFieldCells];
    int16_t neighbours[MaxFieldCells][8];
};
static_assert(sizeof(FieldView) == 12 + MaxFieldCells * (1 + 1 + 16));

// Copies the field of `grid` (1..MaxFieldRows rows, 1..MaxFieldColumns columns) into
// `view`. The neighbour lists are rebuilt only when the size differs from the last one,
// so a view starts zeroed (static or value-initialised).
void ReadFieldView(const MineGrid& grid, FieldView& view);

// Sets `view` up for an empty field of rows x cols, every cell covered.
void StartFieldView(int32_t rows, int32_t cols, FieldView& view);

constexpr int32_t FieldIndex(int32_t cols, int32_t row, int32_t col) { return (row - 1) * cols + (col - 1); }

}  // namespace mines
