#include "mines/field_reader.h"

namespace mines {

using namespace framework;

namespace {

// Code for the colour at the centre of an opened cell, or -1 when it is not one of
// ours. Black (7) still needs the exploded-mine probe. The ranges accept a full
// channel both as 0xff and as 0xf8, which is what 15 and 16 bits per pixel give.
int32_t CentreCode(PixelColour colour) {
    if (colour >= 0x0000f8 && colour <= 0x0000ff) return 1;
    if (colour >= 0xf80000 && colour <= 0xff0000 && (colour & 0x00ffff) == 0) return 3;
    switch (colour) {
    case 0xc0c0c0: return 0;
    case 0x008000: return 2;
    case 0x000080: return 4;
    case 0x800000: return 5;
    case 0x008080: return 6;
    case 0x000000: return 7;
    case 0x808080: return 8;
    default: return -1;
    }
}

}  // namespace

ReadOutcome ReadBoard(const WindowRect& rect, const ScreenFrame& frame, MineGrid& grid) {
    const int32_t cols = FieldColumns(rect);
    const int32_t rows = FieldRows(rect);
    if (cols < 1 || rows < 1 || cols > MaxFieldColumns || rows > MaxFieldRows) return ReadOutcome::NoField;

    grid.rows = rows;
    grid.cols = cols;
    for (int32_t r = 0; r <= rows + 1; ++r) {
        grid.cells[CellIndex(r, 0)] = CellBorder;
        grid.cells[CellIndex(r, cols + 1)] = CellBorder;
    }
    for (int32_t c = 0; c <= cols + 1; ++c) {
        grid.cells[CellIndex(0, c)] = CellBorder;
        grid.cells[CellIndex(rows + 1, c)] = CellBorder;
    }

    for (int32_t r = rows; r >= 1; --r) {
        for (int32_t c = cols; c >= 1; --c) {
            const ScreenPoint p = CellPoint(rect, r, c);
            MineCell& cell = grid.cells[CellIndex(r, c)];

            // A covered cell's top-left corner is its white highlight.
            if ((PixelAt(frame, p.x - 9, p.y - 8) | 0x070707) == 0xffffff) {
                cell = CellCovered;
                continue;
            }
            const int32_t code = CentreCode(PixelAt(frame, p.x, p.y));
            if (code < 0) return ReadOutcome::UnrecognisedColour;
            // A black centre is a 7 or a mine; only the mine that went off has red ground.
            if (code == 7 && (PixelAt(frame, p.x - 8, p.y - 7) | 0x070000) == 0xff0000) return ReadOutcome::Exploded;
            cell = static_cast<MineCell>(code);
        }
    }
    return ReadOutcome::Complete;
}

}  // namespace mines
