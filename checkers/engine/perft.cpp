#include "checkers/engine/perft.h"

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
            return static_cast<uint64_t>(CountBits(moves.steps[0], moves.steps[1], moves.steps[2], moves.steps[3]));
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

// A step of the piece on `from` (one bit) to `to`, as MakeMove plays it: the
// crown moves with a king, a man reaching the far row is crowned, the turn
// passes.
template <int d>
CheckersPosition Step(const CheckersPosition& position, uint32_t from) {
    const uint32_t to = Shift<d>(from);
    CheckersPosition child = position;
    (position.flags & SideToMoveBit ? child.side1Pieces : child.side0Pieces) ^= from | to;
    if (position.kings & from) {
        child.kings ^= from | to;
    } else {
        child.kings |= to & PromotionRows;
    }
    child.flags ^= SideToMoveBit;
    return child;
}

template <int d>
uint64_t PerftSteps(const CheckersPosition& position, uint32_t froms, int32_t depth) {
    uint64_t total = 0;
    while (froms != 0) {
        const uint32_t from = froms & (0u - froms);
        froms ^= from;
        total += Perft(Step<d>(position, from), depth);
    }
    return total;
}

}  // namespace

uint64_t Perft(const CheckersPosition& position, int32_t depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return LastTurns(position);
    if (!(position.flags & CapturePendingBit)) {
        // Steps are played straight from the masks; the sum does not depend on
        // the order in which the moves are taken.
        const uint32_t side = position.flags & SideToMoveBit;
        const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
        const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
        const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
        if (moves.anyJump == 0) {
            return PerftSteps<0>(position, moves.steps[0], depth - 1) +
                   PerftSteps<1>(position, moves.steps[1], depth - 1) +
                   PerftSteps<2>(position, moves.steps[2], depth - 1) +
                   PerftSteps<3>(position, moves.steps[3], depth - 1);
        }
    }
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
