#include "checkers/engine/board.h"

#include "checkers/engine/engine_state.h"

namespace checkers {

void InitBoard(uint32_t seed) {
    ResetEngine();
    Engine.random.Seed(seed);
}

}  // namespace checkers
