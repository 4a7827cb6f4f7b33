// The rules of checkers as the engine plays them: listing the legal moves of
// a position, playing one, and valuing one without playing it.
//
//  - A man steps one square diagonally forward onto an empty square; a king
//    steps one square in any of the four directions.
//  - A capture jumps an opponent piece on a neighbouring square and lands on
//    the empty square straight behind it. Men capture forward only.
//  - Captures are compulsory; among captures nothing is preferred.
//  - A multiple jump is played one jump at a time: while the capturing piece
//    can jump again, the same side moves again with that piece only (the
//    capture-pending state of the flags).
//  - A man ending a step or a jump on the far row is crowned; a jump that
//    crowns ends the turn even if the new king could jump again.
#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cstdint>

#include "checkers/engine/board.h"
#include "checkers/engine/engine_state.h"
#include "checkers/engine/masks.h"

namespace checkers {

// A move: (direction << 16) + square the piece starts from. Whether it is a
// step or a jump follows from the position it is played in.
using CheckersMove = uint32_t;

constexpr CheckersMove MoveCode(int32_t square, int32_t direction) {
    return (static_cast<uint32_t>(direction) << 16) + static_cast<uint32_t>(square);
}
constexpr int32_t MoveSquare(CheckersMove move) { return static_cast<int32_t>(move & 0xFFFF); }
constexpr int32_t MoveDirection(CheckersMove move) { return static_cast<int32_t>(move >> 16); }

// Room for every move of any position, however odd: a board read from the
// screen may hold more than 12 pieces of a side, and 32 pieces with four
// directions each is the most there can be.
inline constexpr int32_t MoveListCapacity = SquareCount * DirectionCount;
using MoveList = std::array<CheckersMove, MoveListCapacity>;

// What captures and crownings are worth lives in the engine's state record
// (engine_state.h): counted for the side to move at the root of the search,
// negative when that is side 1, set by the search before every search through
// SetScoreValues, 0 until the first one.

// 2, 3, 1 when rootSide is 0; -2, -3, -1 when it is 1.
void SetScoreValues(uint32_t rootSide);

// Writes the legal moves of the position from index 0 and returns their
// count. The order is part of the contract: pieces in decreasing order of
// their square, each piece's directions in increasing order; when any capture
// exists, only the captures, in that same order. With a capture pending only
// the jumps of the pending piece are listed.
inline int32_t ListMoves(const CheckersPosition& position, MoveList& list);

// Plays a move that ListMoves offered for this very position and returns its
// gain: the captured piece's value plus PromotionValue if it crowns, negated
// when side 1 moved. After a jump from whose landing square the piece can
// jump again, the same side stays to move with the capture pending on that
// square; otherwise the turn passes.
inline int32_t MakeMove(CheckersPosition& position, CheckersMove move);

// The gain MakeMove would return for the same move, without playing it.
inline int32_t MoveGain(const CheckersPosition& position, CheckersMove move);

// The three operations are the inner loop of the search and of perft, so
// they are defined here, where every caller can inline them.

// Writes one move per set bit of the direction masks, pieces from the highest
// square down and each piece's directions upward. Every direction's slot is
// written and the count grows only where the piece has that move, so there is
// no branch per move; the list has room for the one extra write.
inline int32_t WriteMoves(const uint32_t (&byDirection)[DirectionCount], uint32_t pieces, MoveList& list) {
    int32_t count = 0;
    while (pieces != 0) {
        const int32_t s = 31 - std::countl_zero(pieces);
        pieces &= ClearBit[s];
        for (int32_t d = 0; d < DirectionCount; ++d) {
            list[count] = MoveCode(s, d);
            count += static_cast<int32_t>((byDirection[d] >> s) & 1);
        }
    }
    return count;
}

// For each square and direction, the squares a jump passes over and lands
// on, as one bit each; both 0 where the jump would leave the board.
struct JumpPath {
    uint32_t over;
    uint32_t land;
};
inline constexpr std::array<std::array<JumpPath, DirectionCount>, SquareCount> JumpPaths = [] {
    std::array<std::array<JumpPath, DirectionCount>, SquareCount> table{};
    for (int32_t s = 0; s < SquareCount; ++s) {
        for (int32_t d = 0; d < DirectionCount; ++d) {
            const int32_t t = Neighbour[s][d];
            if (t < 0 || Neighbour[t][d] < 0) continue;
            table[s][d] = {SquareBit[t], SquareBit[Neighbour[t][d]]};
        }
    }
    return table;
}();
static_assert(sizeof(JumpPath) == 8, "JumpPath is two masks");

// A jump moves a piece two rows and two columns, which is the same change of
// square number from every row.
inline constexpr int32_t JumpOffset[DirectionCount] = {-9, -7, 7, 9};
static_assert(
    [] {
        for (int32_t s = 0; s < SquareCount; ++s) {
            for (int32_t d = 0; d < DirectionCount; ++d) {
                if (JumpPaths[s][d].land != 0 && JumpPaths[s][d].land != SquareBit[s + JumpOffset[d]]) return false;
            }
        }
        return true;
    }(),
    "a jump lands JumpOffset squares away");

inline int32_t ListMoves(const CheckersPosition& position, MoveList& list) {
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;

    if (position.flags & CapturePendingBit) {
        const uint32_t occupied = own | opponent;
        const int32_t s = PendingSquare(position.flags);
        // A well-formed position always names a square here; anything else has
        // no move rather than reading outside the tables.
        if (s < 0 || s >= SquareCount) return 0;
        const bool king = (position.kings & SquareBit[s]) != 0;
        const int32_t manFirst = static_cast<int32_t>(side) * 2;
        const int32_t first = king ? 0 : manFirst;
        const int32_t last = king ? 3 : manFirst + 1;
        int32_t count = 0;
        for (int32_t d = first; d <= last; ++d) {
            const int32_t t = NeighbourOrOff[s][d];
            // SquareBit[OffBoard] is 0, so t is a square whenever the first test holds.
            if ((SquareBit[t] & opponent) && !(BlockedBit[NeighbourOrOff[t][d]] & occupied)) {
                list[count++] = MoveCode(s, d);
            }
        }
        return count;
    }

    const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
    if (moves.anyJump != 0) return WriteMoves(moves.jumps, moves.anyJump, list);
    return WriteMoves(moves.steps, moves.steps[0] | moves.steps[1] | moves.steps[2] | moves.steps[3], list);
}

// True when the piece on the square `at` (one bit) can jump again: an
// opponent next to it in one of its directions and an empty square behind.
inline bool CanJumpAgain(uint32_t at, bool king, uint32_t side, uint32_t opponent, uint32_t empty) {
    const uint32_t up = (Shift<0>(Shift<0>(at) & opponent) | Shift<1>(Shift<1>(at) & opponent)) & empty;
    const uint32_t down = (Shift<2>(Shift<2>(at) & opponent) | Shift<3>(Shift<3>(at) & opponent)) & empty;
    if (king) return (up | down) != 0;
    return (side == 0 ? up : down) != 0;
}

// True when the piece that has just landed on square l can jump again, found
// from the jump paths of that square: in its side's two forward directions,
// and for a king the other two as well.
template <uint32_t Side>
inline bool CanJumpAgainFrom(int32_t l, bool king, uint32_t opponent, uint32_t empty) {
    constexpr int32_t Forward = Side == 0 ? 0 : 2, Back = Side == 0 ? 2 : 0;
    const std::array<JumpPath, DirectionCount>& paths = JumpPaths[l];
    auto can = [&](int32_t d) { return ((paths[d].over & opponent) != 0) & ((paths[d].land & empty) != 0); };
    if (can(Forward) | can(Forward + 1)) return true;
    return king && (can(Back) | can(Back + 1));
}

// A jump by side Side from the square `from` in direction d, as MakeMove
// plays it: the piece passed over is taken with its crown; a man landing on
// the far row is crowned and the turn passes; otherwise the turn passes
// unless the piece can jump again. Returns the gain.
template <uint32_t Side>
inline int32_t MakeJumpOf(CheckersPosition& position, int32_t from, int32_t d) {
    uint32_t& mover = Side == 0 ? position.side0Pieces : position.side1Pieces;
    uint32_t& opponent = Side == 0 ? position.side1Pieces : position.side0Pieces;
    const JumpPath path = JumpPaths[from][d];
    const uint32_t fromBit = SquareBit[from];
    const bool movesKing = (position.kings & fromBit) != 0;
    int32_t gain = (position.kings & path.over) ? Engine.kingCaptureValue : Engine.manCaptureValue;
    const uint32_t m = fromBit | path.land;
    if (movesKing) position.kings ^= m;
    position.kings &= ~path.over;
    opponent ^= path.over;
    mover ^= m;
    const int32_t l = from + JumpOffset[d];
    if ((path.land & PromotionRows) && !(position.kings & path.land)) {
        // Crowning ends the turn: no further jump is looked for.
        position.kings |= path.land;
        gain += Engine.promotionValue;
        position.flags = Side ^ SideToMoveBit;
    } else if (CanJumpAgainFrom<Side>(l, movesKing, opponent, ~(mover | opponent))) {
        // The same side moves again, with this piece only.
        position.flags = Side + CapturePendingBit + (static_cast<uint32_t>(l) << 16);
    } else {
        position.flags = Side ^ SideToMoveBit;
    }
    return Side == 0 ? gain : -gain;
}

inline int32_t MakeJump(CheckersPosition& position, int32_t from, int32_t d) {
    return (position.flags & SideToMoveBit) ? MakeJumpOf<1>(position, from, d) : MakeJumpOf<0>(position, from, d);
}

inline int32_t MakeMove(CheckersPosition& position, CheckersMove move) {
    const int32_t from = MoveSquare(move);
    const int32_t d = MoveDirection(move);
    const int32_t t = Neighbour[from][d];
    if (SquareBit[t] & (position.side0Pieces | position.side1Pieces)) return MakeJump(position, from, d);

    // A step: the crown moves with a king, a man reaching the far row is
    // crowned, the turn passes.
    const uint32_t side = position.flags & SideToMoveBit;
    uint32_t& mover = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t m = SquareBit[from] | SquareBit[t];
    if (position.kings & SquareBit[from]) position.kings ^= m;
    mover ^= m;
    int32_t gain = 0;
    if ((SquareBit[t] & PromotionRows) && !(position.kings & SquareBit[t])) {
        position.kings |= SquareBit[t];
        gain = Engine.promotionValue;
    }
    position.flags = side ^ SideToMoveBit;
    return side == 0 ? gain : -gain;
}

inline int32_t MoveGain(const CheckersPosition& position, CheckersMove move) {
    const int32_t from = MoveSquare(move);
    const int32_t d = MoveDirection(move);
    const uint32_t occupied = position.side0Pieces | position.side1Pieces;
    int32_t t = Neighbour[from][d];
    int32_t gain = 0;
    if (SquareBit[t] & occupied) {
        gain = (position.kings & SquareBit[t]) ? Engine.kingCaptureValue : Engine.manCaptureValue;
        t = Neighbour[t][d];
    }
    if (!(position.kings & SquareBit[from]) && (SquareBit[t] & PromotionRows)) {
        gain += Engine.promotionValue;
    }
    return (position.flags & SideToMoveBit) ? -gain : gain;
}

// The lowest and highest gain over the listed moves of the position; false
// when it has none. The masks below leave capture-pending positions to it.
bool ListedGainRange(const CheckersPosition& position, int32_t& lowest, int32_t& highest);

// The opponent pieces that the side to move can jump, split by whether the
// jump crowns. Only a man two rows before its far row lands on that row, so
// those men's forward jumps are the crowning ones and every other jump is
// plain. A jump in direction d passes over a square of Shift<d>(movers) that
// holds an opponent and lies before an empty square: the squares before the
// empty ones are shared by all movers, and no landing mask is needed.
struct JumpTargets {
    uint32_t plain;
    uint32_t crowning;
};

// Men two rows before the far row: row 2 for side 0, row 5 for side 1.
inline constexpr uint32_t CrowningJumpRows[2] = {0x00000F00, 0x00F00000};

template <int Forward0, int Forward1, int Back0, int Back1>
inline JumpTargets FindJumpTargetsOf(uint32_t own, uint32_t ownKings, uint32_t crowners, uint32_t opponent,
                                     uint32_t empty) {
    const uint32_t before0 = ShiftBack<Forward0>(empty) & opponent;
    const uint32_t before1 = ShiftBack<Forward1>(empty) & opponent;
    const uint32_t plainMovers = own & ~crowners;
    JumpTargets targets{(Shift<Forward0>(plainMovers) & before0) | (Shift<Forward1>(plainMovers) & before1), 0};
    if (crowners != 0) targets.crowning = (Shift<Forward0>(crowners) & before0) | (Shift<Forward1>(crowners) & before1);
    if (ownKings != 0) {
        targets.plain |=
            ((Shift<Back0>(ownKings) & ShiftBack<Back0>(empty)) | (Shift<Back1>(ownKings) & ShiftBack<Back1>(empty))) &
            opponent;
    }
    return targets;
}

inline JumpTargets FindJumpTargets(uint32_t side, uint32_t own, uint32_t opponent, uint32_t kings) {
    const uint32_t empty = ~(own | opponent);
    const uint32_t crowners = own & ~kings & CrowningJumpRows[side];
    if (side == 0) return FindJumpTargetsOf<0, 1, 2, 3>(own, own & kings, crowners, opponent, empty);
    return FindJumpTargetsOf<2, 3, 0, 1>(own, own & kings, crowners, opponent, empty);
}

// The highest (or, with Highest false, the lowest) gain among jumps to the
// targets: each kind of jump that is present offers its gain, the gains
// already signed for the side that jumps.
template <bool Highest>
inline int32_t ExtremeJumpGain(const JumpTargets& targets, uint32_t opponentKings, int32_t man, int32_t king,
                               int32_t crown) {
    constexpr int32_t None = Highest ? INT32_MIN : INT32_MAX;
    int32_t best = None;
    auto offer = [&best](uint32_t present, int32_t gain) {
        const int32_t candidate = present != 0 ? gain : None;
        best = Highest ? (candidate > best ? candidate : best) : (candidate < best ? candidate : best);
    };
    offer(targets.plain & ~opponentKings, man);
    offer(targets.crowning & ~opponentKings, man + crown);
    offer(targets.plain & opponentKings, king);
    offer(targets.crowning & opponentKings, king + crown);
    return best;
}

// The highest (or, with Highest false, the lowest) gain among the position's
// legal moves, the same number as the best MoveGain over ListMoves, found from
// the masks without listing. False when the side to move has no move.
template <bool Highest>
inline bool ExtremeGain(const CheckersPosition& position, int32_t& extreme) {
    if (position.flags & CapturePendingBit) {
        int32_t lowest, highest;
        if (!ListedGainRange(position, lowest, highest)) return false;
        extreme = Highest ? highest : lowest;
        return true;
    }
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    const int32_t sign = side == 0 ? 1 : -1;
    const int32_t crown = sign * Engine.promotionValue;

    const JumpTargets targets = FindJumpTargets(side, own, opponent, position.kings);
    if ((targets.plain | targets.crowning) != 0) {
        extreme = ExtremeJumpGain<Highest>(targets, opponent & position.kings, sign * Engine.manCaptureValue,
                                           sign * Engine.kingCaptureValue, crown);
        return true;
    }
    // Without a capture: a crowning step gains the promotion value, any other
    // step nothing.
    const uint32_t empty = ~(own | opponent);
    const uint32_t ownKings = own & position.kings;
    const uint32_t ownMen = own & ~position.kings;
    const uint32_t manSteps = (side == 0 ? ShiftUp(ownMen) : ShiftDown(ownMen)) & empty;
    const uint32_t kingSteps = ownKings != 0 ? (ShiftUp(ownKings) | ShiftDown(ownKings)) & empty : 0;
    const bool plainStep = ((manSteps & ~PromotionRows) | kingSteps) != 0;
    const bool crowningStep = (manSteps & PromotionRows) != 0;
    constexpr int32_t None = Highest ? INT32_MIN : INT32_MAX;
    const int32_t plain = plainStep ? 0 : None, crowning = crowningStep ? crown : None;
    extreme = Highest ? (plain > crowning ? plain : crowning) : (plain < crowning ? plain : crowning);
    return plainStep || crowningStep;
}

}  // namespace checkers
