// Board model of the checkers engine: square numbering, directions, the
// constant neighbour and bit tables, the position record and the engine's own
// 15-bit random generator. Standard library only.
#pragma once

#include <array>
#include <cstdint>

namespace checkers {

// Squares. The 32 dark squares are numbered 0 to 31, four to a row, row 0 at
// the top of the board as the game draws it. Square s is bit s of every mask.
// Even rows hold their dark squares in columns 1, 3, 5, 7; odd rows in 0, 2, 4, 6.
inline constexpr int32_t SquareCount = 32;

// The index that stands for "no square": a step off the edge of the board.
inline constexpr int32_t OffBoard = 32;

constexpr int32_t SquareRow(int32_t square) { return square >> 2; }
constexpr int32_t SquareColumn(int32_t square) { return 2 * (square & 3) + 1 - ((square >> 2) & 1); }

// Directions: d = 2 * (row increases) + (column increases).
//   0 up-left, 1 up-right, 2 down-left, 3 down-right.
// Side 0 men move with 0 and 1 (towards row 0), side 1 men with 2 and 3.
inline constexpr int32_t DirectionCount = 4;

// Row 0 and row 7. A man can only reach the far row of its own side, so one
// mask serves both sides.
inline constexpr uint32_t PromotionRows = 0xF000000F;

using SquareMaskTable = std::array<uint32_t, SquareCount + 1>;
using NeighbourTable = std::array<std::array<int32_t, DirectionCount>, SquareCount>;

constexpr SquareMaskTable BuildSquareBit(uint32_t offBoardEntry) {
    SquareMaskTable table{};
    for (int32_t s = 0; s < SquareCount; ++s) table[s] = uint32_t{1} << s;
    table[OffBoard] = offBoardEntry;
    return table;
}

// For each square, the diagonal neighbour in each direction, or `missing`
// where the step leaves the board. Diagonal neighbours differ by 3, 4 or 5 in
// number, so scanning s - 5 to s + 5 finds all of them.
constexpr NeighbourTable BuildNeighbour(int32_t missing) {
    NeighbourTable table{};
    for (int32_t s = 0; s < SquareCount; ++s) {
        for (int32_t d = 0; d < DirectionCount; ++d) table[s][d] = missing;
        for (int32_t t = s - 5; t <= s + 5; ++t) {
            if (t < 0 || t >= SquareCount) continue;
            const int32_t rowStep = SquareRow(t) - SquareRow(s);
            const int32_t columnStep = SquareColumn(t) - SquareColumn(s);
            if ((rowStep == 1 || rowStep == -1) && (columnStep == 1 || columnStep == -1)) {
                table[s][2 * (rowStep > 0) + (columnStep > 0)] = t;
            }
        }
    }
    return table;
}

// The constant tables. They are computed by the compiler, so they are
// complete before any code can read them and never change.
//
// SquareBit and BlockedBit have an extra entry for OffBoard, so an index taken
// from NeighbourOrOff can be tested without asking first whether it is a
// square: SquareBit[OffBoard] is 0 (a step off the board never finds a piece),
// BlockedBit[OffBoard] has every bit set (off the board is never free).
inline constexpr SquareMaskTable SquareBit = BuildSquareBit(0);
inline constexpr SquareMaskTable BlockedBit = BuildSquareBit(0xFFFFFFFF);
inline constexpr std::array<uint32_t, SquareCount> ClearBit = [] {
    std::array<uint32_t, SquareCount> table{};
    for (int32_t s = 0; s < SquareCount; ++s) table[s] = ~(uint32_t{1} << s);
    return table;
}();
// Neighbour holds -1 where the step leaves the board; NeighbourOrOff holds
// OffBoard there. A jump from s in direction d passes over Neighbour[s][d] and
// lands on Neighbour[Neighbour[s][d]][d].
inline constexpr NeighbourTable Neighbour = BuildNeighbour(-1);
inline constexpr NeighbourTable NeighbourOrOff = BuildNeighbour(OffBoard);

// Bits of CheckersPosition::flags.
inline constexpr uint32_t SideToMoveBit = 1;      // 0: side 0 to move, 1: side 1
inline constexpr uint32_t CapturePendingBit = 2;  // the mover must jump again

// The position. The transposition table compares and stores all four words,
// so no word may carry stray bits.
//   side0Pieces, side1Pieces: the squares of each side's men and kings; disjoint.
//   kings: the squares holding a king of either side; a subset of the pieces.
//   flags: bit 0 side to move; bit 1 capture pending; while bit 1 is set,
//          bits 16-31 hold the square of the piece that must jump again, as a
//          signed 16-bit number. Every other bit is 0, and bits 1-31 are all 0
//          when no capture is pending.
struct CheckersPosition {
    uint32_t side0Pieces;
    uint32_t side1Pieces;
    uint32_t kings;
    uint32_t flags;
};
static_assert(sizeof(CheckersPosition) == 16, "CheckersPosition is four 32-bit words");

constexpr bool operator==(const CheckersPosition& a, const CheckersPosition& b) {
    return a.side0Pieces == b.side0Pieces && a.side1Pieces == b.side1Pieces && a.kings == b.kings && a.flags == b.flags;
}

// The square of the piece that must jump again (meaningful only while
// CapturePendingBit is set).
constexpr int32_t PendingSquare(uint32_t flags) { return static_cast<int16_t>(static_cast<uint16_t>(flags >> 16)); }

// Side 0 on rows 5 to 7, side 1 on rows 0 to 2, no kings, side 0 to move.
inline constexpr CheckersPosition OpeningPosition = {0xFFF00000, 0x00000FFF, 0, 0};

// Start-up of the engine: the engine's state back to that of a program just
// started (ResetEngine), then its random generator (Engine.random, the same
// on every platform) seeded: the program passes the system's millisecond tick
// count. The board tables above are built by the compiler and need nothing.
void InitBoard(uint32_t seed);

}  // namespace checkers
