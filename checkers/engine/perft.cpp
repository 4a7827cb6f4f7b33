#include "checkers/engine/perft.h"

#include <bit>

#include "checkers/engine/masks.h"
#include "checkers/engine/moves.h"

namespace checkers {

namespace {

// The turns of the last depth. With no jump on the board each step is one
// turn, so they are counted from the masks as they stand; a jump is followed
// through its whole series, each distinct series counting once.
uint64_t LastTurns(const CheckersPosition& position) {
    if (!(position.flags & CapturePendingBit)) {
        const uint32_t side = position.flags & SideToMoveBit;
        const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
        const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
        const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
        if (moves.anyJump == 0) {
            return std::popcount(moves.steps[0]) + std::popcount(moves.steps[1]) + std::popcount(moves.steps[2]) +
                   std::popcount(moves.steps[3]);
        }
    }
    MoveList list;
    const int32_t count = ListMoves(position, list);
    uint64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition child = position;
        MakeMove(child, list[i]);
        total += (child.flags & CapturePendingBit) ? LastTurns(child) : 1;
    }
    return total;
}

}  // namespace

uint64_t Perft(const CheckersPosition& position, int32_t depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return LastTurns(position);
    MoveList list;
    const int32_t count = ListMoves(position, list);
    uint64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition child = position;
        MakeMove(child, list[i]);
        total += Perft(child, (child.flags & CapturePendingBit) ? depth : depth - 1);
    }
    return total;
}

}  // namespace checkers
