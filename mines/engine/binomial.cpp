#include "mines/engine/binomial.h"

namespace mines {

namespace {

double triangle[(MaxBinomialN + 1) * (MaxBinomialN + 2) / 2];

struct FillTriangle {
    FillTriangle() {
        long double row[MaxBinomialN + 1] = {1.0L};
        for (int32_t n = 0; n <= MaxBinomialN; ++n) {
            if (n > 0) {
                row[n] = 1.0L;
                for (int32_t k = n - 1; k >= 1; --k) row[k] += row[k - 1];
            }
            for (int32_t k = 0; k <= n; ++k) triangle[n * (n + 1) / 2 + k] = static_cast<double>(row[k]);
        }
    }
};

const FillTriangle fill;

}  // namespace

const double* const BinomialTriangle = triangle;

}  // namespace mines
