#include "checkers/engine/moves.h"

#include <bit>

namespace checkers {

int32_t ManCaptureValue = 0;
int32_t KingCaptureValue = 0;
int32_t PromotionValue = 0;

void SetScoreValues(uint32_t rootSide) {
    const int32_t sign = rootSide == 0 ? 1 : -1;
    ManCaptureValue = 2 * sign;
    KingCaptureValue = 3 * sign;
    PromotionValue = sign;
}

int32_t ListMoves(const CheckersPosition& position, MoveList& list) {
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    const uint32_t occupied = own | opponent;
    // A man's two forward directions are side * 2 and side * 2 + 1.
    const int32_t manFirst = static_cast<int32_t>(side) * 2;
    int32_t count = 0;

    if (position.flags & CapturePendingBit) {
        const int32_t s = PendingSquare(position.flags);
        // A well-formed position always names a square here; anything else has
        // no move rather than reading outside the tables.
        if (s < 0 || s >= SquareCount) return 0;
        const bool king = (position.kings & SquareBit[s]) != 0;
        const int32_t first = king ? 0 : manFirst;
        const int32_t last = king ? 3 : manFirst + 1;
        for (int32_t d = first; d <= last; ++d) {
            const int32_t t = NeighbourOrOff[s][d];
            // SquareBit[OffBoard] is 0, so t is a square whenever the first test holds.
            if ((SquareBit[t] & opponent) && !(BlockedBit[NeighbourOrOff[t][d]] & occupied)) {
                list[count++] = MoveCode(s, d);
            }
        }
        return count;
    }

    bool captureFound = false;
    uint32_t rest = own;
    while (rest != 0) {
        const int32_t s = 31 - std::countl_zero(rest);
        rest &= ClearBit[s];
        const bool king = (position.kings & SquareBit[s]) != 0;
        const int32_t first = king ? 0 : manFirst;
        const int32_t last = king ? 3 : manFirst + 1;
        for (int32_t d = first; d <= last; ++d) {
            const int32_t t = Neighbour[s][d];
            if (t < 0) continue;
            const uint32_t target = SquareBit[t];
            if (!(target & occupied)) {
                if (!captureFound) list[count++] = MoveCode(s, d);
                continue;
            }
            if (target & own) continue;
            if (BlockedBit[NeighbourOrOff[t][d]] & occupied) continue;
            if (!captureFound) {
                count = 0;  // the first capture drops every step listed so far
                captureFound = true;
            }
            list[count++] = MoveCode(s, d);
        }
    }
    return count;
}

int32_t MakeMove(CheckersPosition& position, CheckersMove move) {
    const int32_t from = MoveSquare(move);
    const int32_t d = MoveDirection(move);
    position.flags &= SideToMoveBit;  // any pending capture ends; the mover stays
    const uint32_t side = position.flags;
    uint32_t& mover = side == 0 ? position.side0Pieces : position.side1Pieces;
    uint32_t& opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    const bool movesKing = (position.kings & SquareBit[from]) != 0;
    const int32_t t = Neighbour[from][d];
    int32_t gain = 0;

    if (!(SquareBit[t] & (mover | opponent))) {
        // A step.
        const uint32_t m = SquareBit[from] | SquareBit[t];
        if (movesKing) position.kings ^= m;  // the crown moves with the piece
        mover ^= m;
        if ((SquareBit[t] & PromotionRows) && !(position.kings & SquareBit[t])) {
            position.kings |= SquareBit[t];
            gain = PromotionValue;
        }
    } else {
        // A jump over the piece on t, landing on l.
        gain = (position.kings & SquareBit[t]) ? KingCaptureValue : ManCaptureValue;
        const int32_t l = Neighbour[t][d];
        const uint32_t m = SquareBit[from] | SquareBit[l];
        if (movesKing) position.kings ^= m;
        position.kings &= ClearBit[t];
        opponent ^= SquareBit[t];
        mover ^= m;
        if ((SquareBit[l] & PromotionRows) && !(position.kings & SquareBit[l])) {
            // Crowning ends the turn: no further jump is looked for.
            position.kings |= SquareBit[l];
            gain += PromotionValue;
        } else {
            const int32_t manFirst = static_cast<int32_t>(side) * 2;
            const int32_t first = movesKing ? 0 : manFirst;
            const int32_t last = movesKing ? 3 : manFirst + 1;
            const uint32_t occupied = mover | opponent;
            for (int32_t e = first; e <= last; ++e) {
                const int32_t t2 = Neighbour[l][e];
                if (t2 < 0 || !(SquareBit[t2] & opponent)) continue;
                const int32_t l2 = Neighbour[t2][e];
                if (l2 < 0 || (SquareBit[l2] & occupied)) continue;
                // The same side moves again, with this piece only.
                position.flags += CapturePendingBit + (static_cast<uint32_t>(l) << 16);
                return side == 0 ? gain : -gain;
            }
        }
    }
    position.flags ^= SideToMoveBit;
    return side == 0 ? gain : -gain;
}

int32_t MoveGain(const CheckersPosition& position, CheckersMove move) {
    const int32_t from = MoveSquare(move);
    const int32_t d = MoveDirection(move);
    const uint32_t occupied = position.side0Pieces | position.side1Pieces;
    int32_t t = Neighbour[from][d];
    int32_t gain = 0;
    if (SquareBit[t] & occupied) {
        gain = (position.kings & SquareBit[t]) ? KingCaptureValue : ManCaptureValue;
        t = Neighbour[t][d];
    }
    if (!(position.kings & SquareBit[from]) && (SquareBit[t] & PromotionRows)) {
        gain += PromotionValue;
    }
    return (position.flags & SideToMoveBit) ? -gain : gain;
}

}  // namespace checkers
