#include "checkers/engine/perft.h"

#include "checkers/engine/moves.h"

namespace checkers {

uint64_t Perft(const CheckersPosition& position, int32_t depth) {
    if (depth <= 0) return 1;
    MoveList list;
    const int32_t count = ListMoves(position, list);
    if (count == 0) return 0;

    // On the last turn a list of steps is counted as it stands: a step never
    // leaves a capture pending. (Listed moves are either all steps or all jumps.)
    if (depth == 1 && !(position.flags & CapturePendingBit)) {
        const int32_t t = Neighbour[MoveSquare(list[0])][MoveDirection(list[0])];
        if (!(SquareBit[t] & (position.side0Pieces | position.side1Pieces))) return count;
    }

    uint64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition child = position;
        MakeMove(child, list[i]);
        total += Perft(child, (child.flags & CapturePendingBit) ? depth : depth - 1);
    }
    return total;
}

}  // namespace checkers
