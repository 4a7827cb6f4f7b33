// Move-path counting over the rules of moves.h, to check the move generator
// and to measure its speed.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

// The number of distinct move sequences of `depth` turns from the position.
// A turn is a step, or a jump together with every jump that must follow it:
// a capture-pending continuation stays within the same turn, and each
// distinct series counts. Depth 0 gives 1.
uint64_t Perft(const CheckersPosition& position, int32_t depth);

}  // namespace checkers
