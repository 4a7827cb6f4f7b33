#include "checkers/engine/perft.h"

#include "checkers/engine/masks.h"
#include "checkers/engine/moves.h"

namespace checkers {

namespace {

// Sides that share no square and kings among the pieces: what the counts from
// the masks below rely on. Any other four words are followed move by move.
bool WellFormed(const CheckersPosition& p) {
    return (p.side0Pieces & p.side1Pieces) == 0 && (p.kings & ~(p.side0Pieces | p.side1Pieces)) == 0;
}

// The directions of a side's men, then the two only its kings use.
template <uint32_t Side>
struct Directions {
    static constexpr int Forward0 = Side == 0 ? 0 : 2;
    static constexpr int Forward1 = Forward0 + 1;
    static constexpr int Back0 = Side == 0 ? 2 : 0;
    static constexpr int Back1 = Back0 + 1;
};

template <uint32_t Side>
uint64_t SeriesFrom(uint32_t at, bool king, uint32_t opponent, uint32_t empty);

// The series that go on from a jump in direction d by the piece on `at` (one
// bit), or 0 when there is no such jump. A man that lands on the far row is
// crowned and the turn ends there; otherwise the piece jumps on while it can,
// and a landing with no jump after it ends one series: the common case, told
// without a call.
template <uint32_t Side, int d>
uint64_t SeriesIn(uint32_t at, bool king, uint32_t opponent, uint32_t empty) {
    const uint32_t over = Shift<d>(at) & opponent;
    const uint32_t land = Shift<d>(over) & empty;
    if (land == 0) return 0;
    if (!king && (land & PromotionRows)) return 1;
    const uint32_t opponentAfter = opponent ^ over, emptyAfter = (empty | at | over) ^ land;
    if (!CanJumpAgain(land, king, Side, opponentAfter, emptyAfter)) return 1;
    return SeriesFrom<Side>(land, king, opponentAfter, emptyAfter);
}

// The jump series of the piece on `at`: men jump forward only, kings both ways.
template <uint32_t Side>
uint64_t SeriesFrom(uint32_t at, bool king, uint32_t opponent, uint32_t empty) {
    using D = Directions<Side>;
    uint64_t total =
        SeriesIn<Side, D::Forward0>(at, king, opponent, empty) + SeriesIn<Side, D::Forward1>(at, king, opponent, empty);
    if (king) {
        total +=
            SeriesIn<Side, D::Back0>(at, king, opponent, empty) + SeriesIn<Side, D::Back1>(at, king, opponent, empty);
    }
    return total;
}

// The turns of the side to move when it has jumps (jumps[d]: the pieces that
// can jump in direction d), each distinct series counting once.
template <uint32_t Side>
uint64_t JumpTurns(const uint32_t (&jumps)[DirectionCount], uint32_t own, uint32_t opponent, uint32_t kings) {
    const uint32_t empty = ~(own | opponent);
    uint64_t total = 0;
    auto add = [&]<int d>(uint32_t froms) {
        while (froms != 0) {
            const uint32_t from = froms & (0u - froms);
            froms ^= from;
            total += SeriesIn<Side, d>(from, (kings & from) != 0, opponent, empty);
        }
    };
    add.template operator()<0>(jumps[0]);
    add.template operator()<1>(jumps[1]);
    add.template operator()<2>(jumps[2]);
    add.template operator()<3>(jumps[3]);
    return total;
}

// The turns of the last depth: each step is one turn, counted from the masks
// as they stand; each distinct jump series counts once.
uint64_t LastTurns(const CheckersPosition& position) {
    if (!(position.flags & CapturePendingBit)) {
        const uint32_t side = position.flags & SideToMoveBit;
        const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
        const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
        const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
        if (moves.anyJump == 0) {
            return static_cast<uint64_t>(CountBits(moves.steps[0], moves.steps[1], moves.steps[2], moves.steps[3]));
        }
        if (WellFormed(position)) {
            return side == 0 ? JumpTurns<0>(moves.jumps, own, opponent, position.kings)
                             : JumpTurns<1>(moves.jumps, own, opponent, position.kings);
        }
    }
    // Followed move by move, as the rules play it.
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

// The last turns after each step of side Mover, two turns from the end. A step
// leaves the other side's pieces as they were, so where they could step or
// jump to is worked out once; each step then only changes which squares hold
// a piece of Mover and which are empty.
template <uint32_t Mover>
struct LastTurnsAfterSteps {
    static constexpr uint32_t Other = Mover ^ 1;
    using D = Directions<Other>;

    const CheckersPosition& position;
    uint32_t mover, empty;
    bool otherKings;
    // Squares next to the other side's pieces in each direction its pieces
    // use: where it can step to when they are empty, or jump over a piece of
    // Mover.
    uint32_t next[DirectionCount];

    explicit LastTurnsAfterSteps(const CheckersPosition& p) : position(p) {
        mover = Mover == 0 ? p.side0Pieces : p.side1Pieces;
        const uint32_t other = Mover == 0 ? p.side1Pieces : p.side0Pieces;
        const uint32_t kings = other & p.kings;
        empty = ~(mover | other);
        otherKings = kings != 0;
        next[D::Forward0] = Shift<D::Forward0>(other);
        next[D::Forward1] = Shift<D::Forward1>(other);
        next[D::Back0] = Shift<D::Back0>(kings);
        next[D::Back1] = Shift<D::Back1>(kings);
    }

    template <int d>
    uint64_t After(uint32_t froms) const {
        uint64_t total = 0;
        while (froms != 0) {
            const uint32_t from = froms & (0u - froms);
            froms ^= from;
            const uint32_t moved = from | Shift<d>(from);
            const uint32_t moverAfter = mover ^ moved, emptyAfter = empty ^ moved;
            uint32_t lands =
                Shift<D::Forward0>(next[D::Forward0] & moverAfter) | Shift<D::Forward1>(next[D::Forward1] & moverAfter);
            if (otherKings) {
                lands |= Shift<D::Back0>(next[D::Back0] & moverAfter) | Shift<D::Back1>(next[D::Back1] & moverAfter);
            }
            if ((lands & emptyAfter) != 0) {
                total += LastTurns(Step<d>(position, from));
            } else {
                total += static_cast<uint64_t>(
                    CountBits(next[0] & emptyAfter, next[1] & emptyAfter, next[2] & emptyAfter, next[3] & emptyAfter));
            }
        }
        return total;
    }

    uint64_t Count(const uint32_t (&steps)[DirectionCount]) const {
        return After<0>(steps[0]) + After<1>(steps[1]) + After<2>(steps[2]) + After<3>(steps[3]);
    }
};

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
            if (depth == 2 && WellFormed(position)) {
                return side == 0 ? LastTurnsAfterSteps<0>(position).Count(moves.steps)
                                 : LastTurnsAfterSteps<1>(position).Count(moves.steps);
            }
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
