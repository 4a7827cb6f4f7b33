#pragma once
// Where to make the first click of a game. The first click never finds a mine: a mine
// under it moves to the first free cell in reading order. Its chance to open an area
// (to show 0) is then exact in closed form.

#include <cstdint>

namespace mines {

enum class FirstClickPolicy : uint8_t {
    BestOpening = 0,  // the cell with the best chance to show 0
    Corner = 1,       // the best corner
    Edge = 2,         // the best cell of an edge that is no corner
    Centre = 3,       // the middle of the field
};

// The chance that a first click on field index `at` shows 0 on a field of rows x cols
// with `mines` mines. With N cells, a neighbours of the cell and p the place in reading
// order (the cell itself left out, counting from 1) of its first neighbour, it is
//   (C(N - a, M) - C(N - a - p, M - p)) / C(N, M):
// the layouts with no mine around the cell, less those whose moved mine lands on the
// first neighbour because every cell before it is a mine already.
double OpeningChance(int32_t rows, int32_t cols, int32_t mines, int32_t at);

// The field index of the first click under `policy`; of equal chances the first in
// reading order.
int32_t FirstClickCell(int32_t rows, int32_t cols, int32_t mines, FirstClickPolicy policy);

}  // namespace mines
