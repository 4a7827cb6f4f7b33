// Dravelo's move choice with the strong engine, in the shape of ChooseMove
// (search.h), so that the turn can call one in place of the other. The turn
// plays a multiple jump one jump a pass: the first call of a turn searches
// and returns the first jump, the calls that follow, while the position is
// the one the last jump left, return the rest of the same series at once.
// Between turns it remembers the positions of the game it has seen, for the
// draw rule and for repetitions. Standard library only.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/strong_search.h"

namespace checkers {

// The move to play, one of the count >= 1 moves of list, which holds the
// position's legal moves as ListMoves gave them. InitStrongEngine must have
// run once before.
CheckersMove ChooseStrongMove(const CheckersPosition& position, const MoveList& list, int32_t count);

// The limits of the player's searches (a second a move until set).
void SetStrongPlayerLimits(const StrongLimits& limits);

// A new game: what was remembered of the last one is dropped.
void ForgetStrongGame();

// The jumps (moves.h) that make up a turn of position, in order; their count.
// 0 when the turn is not one of the position's.
int32_t TurnAsMoves(const CheckersPosition& position, const StrongTurn& turn, CheckersMove (&moves)[MaxJumpsPerTurn]);

}  // namespace checkers
