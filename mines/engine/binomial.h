#pragma once
// Binomial coefficients C(n, k) for every n up to the cells of the largest field, as
// doubles. C(720, 360) is about 1e215, well inside a double's range, and every count of
// mine layouts on a field is at most C(cells, mines), so the counts need no logarithms.

#include <cstdint>

namespace mines {

constexpr int32_t MaxBinomialN = 720;

// Row n starts at n * (n + 1) / 2; built once, before main, by Pascal's rule in long
// double and rounded once to double.
extern const double* const BinomialTriangle;

// C(n, k); 0 when k < 0, k > n or n is outside 0..MaxBinomialN.
inline double Binomial(int32_t n, int32_t k) {
    if (n < 0 || k < 0 || k > n || n > MaxBinomialN) return 0;
    return BinomialTriangle[n * (n + 1) / 2 + k];
}

}  // namespace mines
