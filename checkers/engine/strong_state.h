// Everything the strong engine changes while it runs, in one static record:
// its transposition table, the search's stacks and move-ordering tables, the
// evaluation weights, the limits and counters of the search under way and
// what the player's entry point remembers of the game. ResetStrongEngine puts
// it all back to the state of a program just started.
#pragma once

#include <chrono>
#include <cstdint>

#include "checkers/engine/moves.h"
#include "checkers/engine/strong_eval.h"
#include "checkers/engine/strong_search.h"
#include "checkers/engine/strong_table.h"
#include "checkers/engine/strong_turns.h"

namespace checkers {

// The deepest the search goes, the root's iterations and the captures past
// the horizon together.
inline constexpr int32_t StrongMaxPly = 128;

// Positions kept of the game for repetitions; more than a long series of king
// moves needs.
inline constexpr int32_t StrongGameMemory = 256;

// What the player's entry point (strong_move.h) knows of the game it plays.
struct StrongPlayerGame {
    bool started;                     // a turn has been chosen since the reset
    CheckersPosition afterOwn;        // the position the last chosen turn left
    uint64_t keys[StrongGameMemory];  // since the last man move or capture
    int32_t keyCount;
    int32_t quietTurns;
    // The jumps of the chosen turn, handed out one call at a time.
    CheckersMove jumps[MaxJumpsPerTurn];
    int32_t jumpCount, nextJump;
    CheckersPosition beforeNextJump;
    StrongLimits limits;  // the player's own, DefaultMoveMilliseconds unless set
};

// Parts of the search that can be switched off, to measure what each is worth.
struct StrongSearchOptions {
    bool lateReductions = true;       // late quiet turns looked at one turn shallower first
    bool threatExtension = true;      // a threatened capture at the horizon gets one more turn
    bool forcedTurnExtension = true;  // a node with a single turn costs no depth
};

struct StrongEngineState {
    StrongTable table;

    // One frame per ply of the search.
    TurnList turns[StrongMaxPly];
    int32_t order[StrongMaxPly][TurnListCapacity];
    uint64_t pathKeys[StrongMaxPly + 1];
    uint16_t killers[StrongMaxPly][2];  // quiet turns that cut off: from | to << 8
    int32_t history[2][SquareCount][SquareCount];

    EvalWeights weights;
    StrongSearchOptions options;

    // The search under way.
    StrongLimits limits;
    StrongGameContext game;
    std::chrono::steady_clock::time_point started;
    uint64_t nodes;
    uint64_t nextClockCheck;
    bool stopped;

    StrongPlayerGame player;
};

// The one engine, static: about 17 MB, nearly all of it the table.
extern StrongEngineState Strong;

// Back to the start-up state: an empty table, no history, default weights.
// The endgame table is not part of it: it never changes once built.
void ResetStrongEngine();

}  // namespace checkers
