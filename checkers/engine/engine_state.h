// Everything the checkers engine changes while it runs, in one static record:
// the score values, the search's score tables and counters, the random
// generator and the transposition table. ResetEngine puts all of it back to
// the state of a program just started.
#pragma once

#include <cstdint>

#include "checkers/engine/transposition.h"
#include "framework/random15.h"

namespace checkers {

// What the moves of one side gain, counted for the root of the search: the
// score values for side 0, their negation for side 1; and whether its moves
// can only raise the score, or only lower it.
struct SideGains {
    int32_t man;    // a capture of a man
    int32_t king;   // a capture of a king
    int32_t crown;  // a crowning
    bool raisesOnly;
    bool lowersOnly;
    int32_t leastRaise;  // the smaller capture, when raisesOnly
    int32_t leastLower;  // minus the larger capture, when lowersOnly
};
static_assert(sizeof(SideGains) == 24, "SideGains is six words with the two flags in one");

struct EngineState {
    // What captures and crownings are worth, counted for the side to move at
    // the root of the search (negative when that is side 1); 0 until the
    // first search sets them.
    int32_t manCaptureValue;
    int32_t kingCaptureValue;
    int32_t promotionValue;
    // Those values by side, worked out from them whenever a search starts.
    SideGains sideGains[2];

    // WinScore[i] = 256 * 2^i and LossScore[i] = -WinScore[i], filled for
    // depths 0 to the root depth by every search.
    int32_t winScore[MaxRootDepth + 1];
    int32_t lossScore[MaxRootDepth + 1];
    // Root depth - 10: only nodes at this depth or deeper use the table.
    int32_t tableDepthFloor;
    // Search nodes visited (every call of SearchMax and SearchMin), for the
    // bench; never reset by a search.
    uint64_t searchNodeCount;

    // Shuffles the root moves and picks the move of a depth-0 search.
    framework::Random15 random;

    TranspositionTable table;
};

// The one engine, static: about 34.7 MB, nearly all of it the table's pool
// and the filter beside it.
extern EngineState Engine;

// Back to the start-up state: values and counters 0, an empty table, the
// generator at state 1.
void ResetEngine();

}  // namespace checkers
