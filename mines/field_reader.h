#pragma once
// Lusmoor's reader of the mine field: the field's size from the game window's
// rectangle, and one MineCell code per field cell from the screen's raw colours.

#include <cstdint>

#include "framework/geometry.h"
#include "framework/screen_frame.h"
#include "mines/engine/mine_grid.h"

namespace mines {

enum class ReadOutcome : uint8_t {
    Complete,            // every field cell was read
    Exploded,            // a mine went off: the game is lost
    UnrecognisedColour,  // a cell showed a colour outside the known set
    NoField,             // the window's size gives no field that fits the grid
};

// Reads the field of the game window `rect` from `frame` into `grid`; its size comes
// from the window's (FieldColumns, FieldRows).
//
// Complete: grid.rows and grid.cols are set, the border frame is written and every
// field cell holds 0..8 or CellCovered.
// Exploded / UnrecognisedColour: the reading stopped at the first such cell met,
// visiting from the last row up and, within a row, from the last column leftward;
// cells not reached keep whatever they held and must not be used.
// NoField: the size gives fewer than 1 or more than MaxFieldRows rows, or fewer than 1
// or more than MaxFieldColumns columns (a minimized window, for one). Nothing is read
// and the grid, rows and cols included, is left exactly as it was; the caller skips
// the pass.
ReadOutcome ReadBoard(const framework::WindowRect& rect, const framework::ScreenFrame& frame, MineGrid& grid);

}  // namespace mines
