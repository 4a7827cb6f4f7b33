// Whole turns for the strong engine: a step, or a jump together with every
// jump that must follow it, as one move that changes the position in one go.
// The rules are those of moves.h; a turn is what a series of its moves adds
// up to. Standard library only.
#pragma once

#include <bit>
#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

// The number of squares of a mask. Worked out by hand: processors without a
// bit-count instruction would otherwise make a library call for it.
constexpr int32_t BitCount(uint32_t m) {
    m -= (m >> 1) & 0x55555555u;
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    m = (m + (m >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int32_t>((m * 0x01010101u) >> 24);
}

// One turn as three masks to exclusive-or into the position. A king whose
// jumps end on the square they began from leaves moverChange zero.
struct StrongTurn {
    uint32_t moverChange;     // the square left and the square reached
    uint32_t opponentChange;  // the pieces taken
    uint32_t kingChange;      // a king's travel, a crowning, the kings taken
    uint8_t from;
    uint8_t to;
    uint8_t captures;  // pieces taken
    uint8_t crowns;    // 1 when a man is crowned
};
static_assert(sizeof(StrongTurn) == 16, "StrongTurn is four 32-bit words");

// Room for the turns of any position the screen can show. A series of jumps
// that branches beyond it is cut short: only odd boards come near it.
inline constexpr int32_t TurnListCapacity = 128;

// The most jumps one turn can take: every piece of a side.
inline constexpr int32_t MaxJumpsPerTurn = 16;

struct TurnList {
    StrongTurn turns[TurnListCapacity];
    int32_t count;
};

// Lists the turns of the side to move, the jumps only when there is any. With
// a capture pending, only the series that go on from the pending square. The
// order depends only on the position: pieces from the highest square down,
// each piece's directions upward, a series depth first. Series that end in the
// same position are listed once.
void GenerateTurns(const CheckersPosition& position, TurnList& list);

// True when the side to move must capture.
bool HasCapture(const CheckersPosition& position);

// Plays a turn that GenerateTurns listed for this very position: the turn
// passes and any pending capture ends.
inline void PlayTurn(CheckersPosition& position, const StrongTurn& turn) {
    if (position.flags & SideToMoveBit) {
        position.side1Pieces ^= turn.moverChange;
        position.side0Pieces ^= turn.opponentChange;
    } else {
        position.side0Pieces ^= turn.moverChange;
        position.side1Pieces ^= turn.opponentChange;
    }
    position.kings ^= turn.kingChange;
    position.flags = (position.flags & SideToMoveBit) ^ SideToMoveBit;
}

// Mirror image through the centre of the board: square s becomes 31 - s, so
// each side's pieces now stand where the other side's would and move the
// other way. With the colours exchanged as well, a position for side 1 turns
// into the same position for side 0.
constexpr uint32_t ReverseSquares(uint32_t m) {
    m = ((m >> 1) & 0x55555555u) | ((m & 0x55555555u) << 1);
    m = ((m >> 2) & 0x33333333u) | ((m & 0x33333333u) << 2);
    m = ((m >> 4) & 0x0F0F0F0Fu) | ((m & 0x0F0F0F0Fu) << 4);
    m = ((m >> 8) & 0x00FF00FFu) | ((m & 0x00FF00FFu) << 8);
    return (m >> 16) | (m << 16);
}

// The board turned round and the colours exchanged, the side to move kept:
// the side to move now has what the other side had. No capture is pending.
constexpr CheckersPosition SwapSides(const CheckersPosition& p) {
    return {ReverseSquares(p.side1Pieces), ReverseSquares(p.side0Pieces), ReverseSquares(p.kings),
            p.flags & SideToMoveBit};
}

// The same position seen from the side to move: if side 1 is to move, the
// board turned round with the colours exchanged, so that side 0 is to move.
constexpr CheckersPosition FromMoverSide(const CheckersPosition& p) {
    if (!(p.flags & SideToMoveBit)) return {p.side0Pieces, p.side1Pieces, p.kings, 0};
    return {ReverseSquares(p.side1Pieces), ReverseSquares(p.side0Pieces), ReverseSquares(p.kings), 0};
}

constexpr int32_t PieceCount(const CheckersPosition& p) { return BitCount(p.side0Pieces | p.side1Pieces); }

}  // namespace checkers
