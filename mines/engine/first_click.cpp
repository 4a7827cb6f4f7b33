#include "mines/engine/first_click.h"

#include "mines/engine/binomial.h"

namespace mines {

namespace {

// The two parts of the chance: C(N - a, M) / C(N, M), which depends only on the number
// of neighbours, and the small share lost to a moved mine, far below the first's
// rounding for most cells and so compared on its own.
struct Opening {
    double open;
    double lost;
};

Opening OpeningParts(int32_t rows, int32_t cols, int32_t mines, int32_t at) {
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
    if (mines >= n || n > MaxBinomialN) return Opening{0, 0};
    if (neighbours == 0) return Opening{1, 0};
    const int32_t place = firstNeighbour < at ? firstNeighbour + 1 : firstNeighbour;
    const double all = Binomial(n, mines);
    return Opening{Binomial(n - neighbours, mines) / all, Binomial(n - neighbours - place, mines - place) / all};
}

}  // namespace

double OpeningChance(int32_t rows, int32_t cols, int32_t mines, int32_t at) {
    const Opening o = OpeningParts(rows, cols, mines, at);
    return o.open - o.lost;
}

int32_t FirstClickCell(int32_t rows, int32_t cols, int32_t mines, FirstClickPolicy policy) {
    if (policy == FirstClickPolicy::Centre) return (rows - 1) / 2 * cols + (cols - 1) / 2;
    int32_t best = -1;
    Opening bestOpening{0, 0};
    for (int32_t at = 0; at < rows * cols; ++at) {
        const int32_t r = at / cols;
        const int32_t c = at % cols;
        const bool rowEdge = r == 0 || r == rows - 1;
        const bool colEdge = c == 0 || c == cols - 1;
        if (policy == FirstClickPolicy::Corner && !(rowEdge && colEdge)) continue;
        if (policy == FirstClickPolicy::Edge && (rowEdge == colEdge)) continue;
        const Opening o = OpeningParts(rows, cols, mines, at);
        const double gap = o.open - bestOpening.open;
        const bool same = gap <= 1e-12 * o.open && -gap <= 1e-12 * o.open;
        if (best < 0 || (!same && gap > 0) || (same && o.lost < bestOpening.lost)) {
            best = at;
            bestOpening = o;
        }
    }
    return best < 0 ? 0 : best;
}

}  // namespace mines
