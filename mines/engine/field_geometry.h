#pragma once
// Where the mine game draws its field, in screen pixels from its window's outer
// rectangle (frame and title bar included, as GetWindowRect gives it): the one place
// that knows these numbers, with their inverse, the cell at a point. Plain integers and
// a point of the engine's own, so that the engine needs no screen types of the framework.

#include <cstdint>

namespace mines {

// A screen pixel: x to the right, y downward.
struct PixelPoint {
    int32_t x;
    int32_t y;
};

constexpr bool operator==(PixelPoint a, PixelPoint b) { return a.x == b.x && a.y == b.y; }

// Cells are 16 pixels square. Cell (r, c), counted from 1, is probed around and clicked
// at its point, 8 + 16c to the right of the window's left and 88 + 16r below its top.
constexpr int32_t CellShift = 4;
constexpr int32_t CellPitch = 1 << CellShift;
constexpr int32_t CellPointLeft = 8;
constexpr int32_t CellPointTop = 88;

// Frame, counters and face take 26 pixels of the window's width and 107 of its height;
// the rest holds the field's cells.
constexpr int32_t FieldMarginWidth = 26;
constexpr int32_t FieldMarginHeight = 107;

// The face that starts a new game: in the middle of the window, 68 below its top.
constexpr int32_t FaceTop = 68;

constexpr PixelPoint CellPoint(int32_t left, int32_t top, int32_t r, int32_t c) {
    return PixelPoint{left + CellPointLeft + CellPitch * c, top + CellPointTop + CellPitch * r};
}

// The inverse: the column whose point lies at x or less than a cell to its left, and
// the row likewise. Arithmetic shifts: a point before column or row 0's gives a
// negative number.
constexpr int32_t ColumnAt(int32_t left, int32_t x) { return (x - left - CellPointLeft) >> CellShift; }
constexpr int32_t RowAt(int32_t top, int32_t y) { return (y - top - CellPointTop) >> CellShift; }

// The field's size in a window of this outer size, rounded down; a window smaller than
// the margins gives a negative count.
constexpr int32_t FieldColumns(int32_t windowWidth) { return (windowWidth - FieldMarginWidth) >> CellShift; }
constexpr int32_t FieldRows(int32_t windowHeight) { return (windowHeight - FieldMarginHeight) >> CellShift; }

constexpr PixelPoint FacePoint(int32_t left, int32_t top, int32_t right) {
    return PixelPoint{(left + right) >> 1, top + FaceTop};
}

}  // namespace mines
