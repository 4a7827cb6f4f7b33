// Move choice: a depth-limited minimax search with alpha-beta cut-offs over the
// rules of moves.h. A line is worth the sum of its moves' gains plus, at the
// horizon, the best gain of one more move. A side left without a move loses,
// and the loss weighs more the more depth is left, so sooner wins count for
// more. The root moves are shuffled first; the upper part of the tree uses the
// transposition table.
//
// Depth is the number of turns still to search. It drops by one when the turn
// passes; a jump that leaves a capture pending keeps depth and side, so a
// multiple jump counts as one turn.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"
#include "checkers/engine/engine_state.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/transposition.h"

namespace checkers {

// The search's score tables (WinScore, LossScore), TableDepthFloor and its
// node count live in the engine's state record (engine_state.h).

// Sets up a search of the given root depth (1 to MaxRootDepth): the score
// tables, an empty table, TableDepthFloor and the score values for the side to
// move in root. ChooseMove calls it; it is separate so a search node can be
// driven on its own.
void BeginSearch(const CheckersPosition& root, int32_t depth);

// The move to play, taken from list, which holds the position's count >= 1
// legal moves as ListMoves gave them and is reordered in place.
//  - depth 0: a random legal move, without search;
//  - depth < 0: the root minimises, at depth -depth; otherwise it maximises;
//  - a single legal move is returned at once, touching no search state;
//  - depths above MaxRootDepth are searched at MaxRootDepth.
// Of equally good moves, the one nearest the end of the shuffled list wins.
CheckersMove ChooseMove(const CheckersPosition& position, MoveList& list, int32_t count, int32_t depth);

// The value of a node. list and count are the position's legal moves; score
// is the sum of the gains from the root to this node; bound is the caller's
// best so far: SearchMax stops as soon as it reaches a value >= bound,
// SearchMin as soon as it reaches one <= bound.
int32_t SearchMax(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound);
int32_t SearchMin(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound);

}  // namespace checkers
