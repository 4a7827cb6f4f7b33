#include "mines/engine/first_click.h"

#include "mines/engine/binomial.h"

namespace mines {

double OpeningChance(int32_t rows, int32_t cols, int32_t mines, int32_t at) {
    const int32_t n = rows * cols;
    const int32_t r = at / cols;
    const int32_t c = at % cols;
    int32_t neighbours = 0;
    int32_t firstNeighbour = n;
    for (int32_t dr = -1; dr <= 1; ++dr)
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if ((dr == 0 && dc == 0) || r + dr < 0 || r + dr >= rows || c + dc < 0 || c + dc >= cols) continue;
            ++neighbours;
            const int32_t i = (r + dr) * cols + c + dc;
            if (i < firstNeighbour) firstNeighbour = i;
        }
    if (mines >= n || n > MaxBinomialN) return 0;
    if (neighbours == 0) return 1;
    const int32_t place = firstNeighbour < at ? firstNeighbour + 1 : firstNeighbour;
    const double opened = Binomial(n - neighbours, mines) - Binomial(n - neighbours - place, mines - place);
    return opened / Binomial(n, mines);
}

int32_t FirstClickCell(int32_t rows, int32_t cols, int32_t mines, FirstClickPolicy policy) {
    if (policy == FirstClickPolicy::Centre) return (rows - 1) / 2 * cols + (cols - 1) / 2;
    int32_t best = 0;
    double bestChance = -1;
    for (int32_t at = 0; at < rows * cols; ++at) {
        const int32_t r = at / cols;
        const int32_t c = at % cols;
        const bool rowEdge = r == 0 || r == rows - 1;
        const bool colEdge = c == 0 || c == cols - 1;
        if (policy == FirstClickPolicy::Corner && !(rowEdge && colEdge)) continue;
        if (policy == FirstClickPolicy::Edge && (rowEdge == colEdge)) continue;
        const double chance = OpeningChance(rows, cols, mines, at);
        if (chance > bestChance) {
            bestChance = chance;
            best = at;
        }
    }
    return best;
}

}  // namespace mines
