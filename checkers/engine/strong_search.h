// The strong engine's move choice: iterative deepening under a time budget,
// a principal variation search with alpha-beta cut-offs over whole turns, its
// own transposition table's best turn first, then killer turns and the history
// of cut-offs; captures are followed past the horizon until the position is
// quiet, and positions of up to four pieces are read from the endgame table.
//
// A side without a move loses. The game is drawn after 50 turns of each side
// without a capture or a crowning, and a position repeated since the last man
// moved counts as a draw: so the side ahead makes progress. Standard library
// only.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"
#include "checkers/engine/strong_turns.h"

namespace checkers {

// The time a move may take unless the caller says otherwise.
inline constexpr int32_t DefaultMoveMilliseconds = 1000;

// When a search stops. Any limit at 0 is no limit; with none at all the search
// runs to StrongMaxDepth. With only depth and nodes set, the search is the
// same every time for the same position, game and seed.
struct StrongLimits {
    int32_t moveMilliseconds = DefaultMoveMilliseconds;
    int32_t maxDepth = 0;   // iterations, in turns
    uint64_t maxNodes = 0;  // nodes, checked every few thousand
    uint32_t seed = 0;      // stirs the first order of the root's turns
};

inline constexpr int32_t StrongMaxDepth = 64;

// What the search needs to know of the game before the root: the keys
// (StrongHash) of the positions since the last turn that moved a man or took
// a piece, oldest first, the one just before the root last; and the turns of
// either side since the last capture or crowning.
struct StrongGameContext {
    const uint64_t* earlierKeys = nullptr;
    int32_t earlierCount = 0;
    int32_t quietTurns = 0;
};

// Scores, for the side to move at the root: hundredths of a man, or a win or
// a loss within so many turns.
inline constexpr int32_t StrongMateScore = 30000;
inline constexpr int32_t StrongMateBound = StrongMateScore - 1000;

struct StrongResult {
    bool hasTurn;  // false when the root has no turn
    StrongTurn turn;
    int32_t score;
    int32_t depth;  // the deepest iteration completed (0 with a single turn)
    uint64_t nodes;
    double seconds;
};

// Start-up: the endgame table built and the engine's state reset. Needed once
// before the first search; later calls only reset.
void InitStrongEngine();

// The best turn for the side to move in root (a pending capture allowed).
StrongResult StrongSearch(const CheckersPosition& root, const StrongLimits& limits, const StrongGameContext& game);

}  // namespace checkers
