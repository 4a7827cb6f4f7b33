// Whole-board shifts of square masks: every piece of a mask moved one square in
// a direction at once, so that the moves of a whole side can be found with a
// few bitwise operations instead of a walk over its pieces.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

// Rows of each parity, and the squares at the left and right end of their row
// (the first and the fourth dark square: i = s & 3 is 0 or 3).
inline constexpr uint32_t EvenRows = 0x0F0F0F0F;
inline constexpr uint32_t OddRows = 0xF0F0F0F0;
// Even-row squares that have a neighbour to the right (i < 3), odd-row squares
// that have one to the left (i > 0).
inline constexpr uint32_t EvenRowsRightOpen = 0x07070707;
inline constexpr uint32_t OddRowsLeftOpen = 0xE0E0E0E0;

// The squares reached from the squares of m by one step in direction d;
// steps off the board are dropped. From an even row, up-left and down-left are
// 4 apart and the right-hand directions 3 and 5; from an odd row the left-hand
// directions are 5 and 3 apart and the right-hand ones 4.
template <int d>
constexpr uint32_t Shift(uint32_t m) {
    if constexpr (d == 0) return ((m & EvenRows) >> 4) | ((m & OddRowsLeftOpen) >> 5);
    if constexpr (d == 1) return ((m & EvenRowsRightOpen) >> 3) | ((m & OddRows) >> 4);
    if constexpr (d == 2) return ((m & EvenRows) << 4) | ((m & OddRowsLeftOpen) << 3);
    if constexpr (d == 3) return ((m & EvenRowsRightOpen) << 5) | ((m & OddRows) << 4);
}

// The squares reached from the squares of m by one step in either upward
// direction (0 and 1), or either downward one (2 and 3): one of the pair is 4
// apart from every row, the other 5 or 3.
constexpr uint32_t ShiftUp(uint32_t m) {
    return (m >> 4) | ((m & OddRowsLeftOpen) >> 5) | ((m & EvenRowsRightOpen) >> 3);
}
constexpr uint32_t ShiftDown(uint32_t m) {
    return (m << 4) | ((m & OddRowsLeftOpen) << 3) | ((m & EvenRowsRightOpen) << 5);
}

// The squares from which one step in direction d reaches a square of m.
template <int d>
constexpr uint32_t ShiftBack(uint32_t m) {
    return Shift<3 - d>(m);
}

// The number of set bits of four masks together. A plain sum of bit counts,
// worked on two 64-bit words at once: processors without a bit-count
// instruction would otherwise make a library call per mask.
constexpr int32_t CountBits(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint64_t x = uint64_t{a} | uint64_t{b} << 32;
    uint64_t y = uint64_t{c} | uint64_t{d} << 32;
    x -= (x >> 1) & 0x5555555555555555ull;
    y -= (y >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    y = (y & 0x3333333333333333ull) + ((y >> 2) & 0x3333333333333333ull);
    // Each byte now holds at most 8: the two words can be added before the
    // last fold without a byte overflowing.
    x = ((x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full) + ((y + (y >> 4)) & 0x0F0F0F0F0F0F0F0Full);
    return static_cast<int32_t>((x * 0x0101010101010101ull) >> 56);
}

// Where each side's men may go: side 0 uses directions 0 and 1, side 1 uses 2
// and 3; kings of both sides use all four.
constexpr bool ManDirection(uint32_t side, int d) { return side == 0 ? d < 2 : d >= 2; }

// The pieces of the side to move that may jump (jumps[d]) or step (steps[d])
// in each direction, as masks of their starting squares. When any jump exists
// the steps are left zero: captures are compulsory.
struct SideMoves {
    uint32_t jumps[DirectionCount];
    uint32_t steps[DirectionCount];
    uint32_t anyJump;  // jumps[0] | ... | jumps[3]
};

template <int d>
constexpr uint32_t MoversIn(uint32_t side, uint32_t own, uint32_t ownKings) {
    return ManDirection(side, d) ? own : ownKings;
}

// The pieces of movers that can jump in direction d: the next square holds an
// opponent and the one after it is empty.
template <int d>
constexpr uint32_t JumpersIn(uint32_t movers, uint32_t opponent, uint32_t empty) {
    return ShiftBack<d>(ShiftBack<d>(empty) & opponent) & movers;
}

// The moves of a side whose men go in directions Forward0 and Forward1 and
// whose kings also go in the other two. Without kings only the men's two
// directions are worked out.
template <int Forward0, int Forward1, int Back0, int Back1>
constexpr SideMoves FindMovesOf(uint32_t own, uint32_t ownKings, uint32_t opponent, uint32_t empty) {
    SideMoves moves{};
    moves.jumps[Forward0] = JumpersIn<Forward0>(own, opponent, empty);
    moves.jumps[Forward1] = JumpersIn<Forward1>(own, opponent, empty);
    if (ownKings != 0) {
        moves.jumps[Back0] = JumpersIn<Back0>(ownKings, opponent, empty);
        moves.jumps[Back1] = JumpersIn<Back1>(ownKings, opponent, empty);
    }
    moves.anyJump = moves.jumps[0] | moves.jumps[1] | moves.jumps[2] | moves.jumps[3];
    if (moves.anyJump == 0) {
        moves.steps[Forward0] = ShiftBack<Forward0>(empty) & own;
        moves.steps[Forward1] = ShiftBack<Forward1>(empty) & own;
        if (ownKings != 0) {
            moves.steps[Back0] = ShiftBack<Back0>(empty) & ownKings;
            moves.steps[Back1] = ShiftBack<Back1>(empty) & ownKings;
        }
    }
    return moves;
}

constexpr SideMoves FindSideMoves(uint32_t side, uint32_t own, uint32_t opponent, uint32_t kings) {
    const uint32_t empty = ~(own | opponent);
    if (side == 0) return FindMovesOf<0, 1, 2, 3>(own, own & kings, opponent, empty);
    return FindMovesOf<2, 3, 0, 1>(own, own & kings, opponent, empty);
}

}  // namespace checkers
