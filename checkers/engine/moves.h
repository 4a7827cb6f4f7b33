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
#include <cstdint>

#include "checkers/engine/board.h"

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

// What captures and crownings are worth, counted for the side to move at the
// root of the search (negative values when that is side 1). Set by the search
// before every search through SetScoreValues; 0 until the first one.
extern int32_t ManCaptureValue;
extern int32_t KingCaptureValue;
extern int32_t PromotionValue;

// 2, 3, 1 when rootSide is 0; -2, -3, -1 when it is 1.
void SetScoreValues(uint32_t rootSide);

// Writes the legal moves of the position from index 0 and returns their
// count. The order is part of the contract: pieces in decreasing order of
// their square, each piece's directions in increasing order; when any capture
// exists, only the captures, in that same order. With a capture pending only
// the jumps of the pending piece are listed.
int32_t ListMoves(const CheckersPosition& position, MoveList& list);

// Plays a move that ListMoves offered for this very position and returns its
// gain: the captured piece's value plus PromotionValue if it crowns, negated
// when side 1 moved. After a jump from whose landing square the piece can
// jump again, the same side stays to move with the capture pending on that
// square; otherwise the turn passes.
int32_t MakeMove(CheckersPosition& position, CheckersMove move);

// The gain MakeMove would return for the same move, without playing it.
int32_t MoveGain(const CheckersPosition& position, CheckersMove move);

}  // namespace checkers
