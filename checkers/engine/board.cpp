#include "checkers/engine/board.h"

#include "checkers/engine/engine_state.h"

namespace checkers {

void InitBoard(uint32_t seed) {
    ResetEngine();
    SeedRandom(seed);
}

void SeedRandom(uint32_t seed) { Engine.random.Seed(seed); }

int32_t NextRandom() { return Engine.random.Next(); }

}  // namespace checkers
