#pragma once
// Lusmoor's choice of the next cell to open: one round of single-cell deduction,
// then the nearest safe cell, the least risky cell, a first move near the cursor or
// a random cell. A pure function of its inputs, the generator it is handed among them.

#include <cstdint>

#include "framework/random15.h"
#include "mines/engine/field_geometry.h"
#include "mines/engine/mine_grid.h"

namespace mines {

// Either a field cell or finished: no covered cell is left to open.
struct ChooseResult {
    bool finished;
    int32_t row;  // 1..rows, 0 when finished
    int32_t col;  // 1..cols, 0 when finished
};

// The larger of |dx| and |dy|.
int32_t ChebyshevDistance(int32_t dx, int32_t dy);

// Chooses the next cell of a grid filled by a complete reading (1..MaxFieldRows rows,
// 1..MaxFieldColumns columns). The grid is changed in place: covered cells proved to
// be mines become CellMine and numbers are lowered by their proved mines.
// The field lies in the window whose outer top-left corner is (left, top); distances
// are measured in pixels from `currentTarget`, where the last choice aimed, to the
// cells' points.
// `readCursor` is called only for the first move of a fresh game with gliding on;
// `random` is drawn once, only for a random cell.
ChooseResult ChooseCell(MineGrid& grid, int32_t left, int32_t top, PixelPoint currentTarget, bool glideEnabled,
                        PixelPoint (*readCursor)(), framework::Random15& random);

}  // namespace mines
