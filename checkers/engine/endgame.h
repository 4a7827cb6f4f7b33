// The endgame table of the strong engine: every position of up to four
// pieces, both sides on the board, solved at start-up by working back from
// the positions in which the side to move has no move. For each position it
// holds the outcome with best play and how many turns the game then lasts:
// the winner ending it as soon as it can, the loser holding out as long as
// it can. The draw after 50 turns of each side without a capture or a
// crowning is not taken into account. Standard library only.
#pragma once

#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

inline constexpr int32_t EndgameMaxPieces = 4;

enum class EndgameOutcome : uint8_t { Draw, Win, Loss };

struct EndgameValue {
    EndgameOutcome outcome;  // for the side to move
    int32_t turns;           // turns until the side to lose has no move (0 for a draw)
};

// Solves the table; the first call does the work and later calls return at
// once. Takes about a second; memory is fixed (EndgameTableBytes).
void BuildEndgameTable();
bool EndgameTableBuilt();

// The value of the position, false when it is not in the table: more than
// four pieces, a side without pieces, a capture pending, a man on the row it
// would have been crowned on, or the table not built yet.
bool ProbeEndgame(const CheckersPosition& position, EndgameValue& value);

// One byte per position of the table.
extern const uint32_t EndgameTableBytes;

// The longest win in the table, in turns, and the time the last build took.
int32_t EndgameLongestWin();
double EndgameBuildSeconds();

}  // namespace checkers
