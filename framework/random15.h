#pragma once
// The classic C-runtime generator: state = state * 214013 + 2531011, and the value is
// bits 16 to 30 of the new state, 0 to 32767. Lusmoor draws its random cells from it
// (state 1, never seeded from the clock) and Dravelo its shuffles and random moves (seeded
// from the clock). Standard library only, so the engines may use it.

#include <cstdint>

namespace framework {

struct Random15 {
    uint32_t state = 1;

    void Seed(uint32_t seed) { state = seed; }
    int32_t Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
};
static_assert(sizeof(Random15) == 4);

}  // namespace framework
