#include "mines/engine/field_view.h"

namespace mines {

namespace {

void BuildNeighbours(int32_t rows, int32_t cols, FieldView& view) {
    view.rows = rows;
    view.cols = cols;
    view.count = rows * cols;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t at = r * cols + c;
            uint8_t n = 0;
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || r + dr < 0 || r + dr >= rows || c + dc < 0 || c + dc >= cols) continue;
                    view.neighbours[at][n++] = static_cast<int16_t>((r + dr) * cols + c + dc);
                }
            view.neighbourCount[at] = n;
        }
    }
}

}  // namespace

void StartFieldView(int32_t rows, int32_t cols, FieldView& view) {
    if (view.rows != rows || view.cols != cols || view.count != rows * cols) BuildNeighbours(rows, cols, view);
    for (int32_t i = 0; i < view.count; ++i) view.code[i] = CellCovered;
}

void ReadFieldView(const MineGrid& grid, FieldView& view) {
    StartFieldView(grid.rows, grid.cols, view);
    for (int32_t r = 1; r <= grid.rows; ++r) {
        for (int32_t c = 1; c <= grid.cols; ++c) {
            const MineCell code = grid.cells[CellIndex(r, c)];
            view.code[FieldIndex(grid.cols, r, c)] =
                code <= 8 || code == CellCovered || code == CellMine ? code : CellNoNumber;
        }
    }
}

}  // namespace mines
