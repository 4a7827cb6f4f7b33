#pragma once
// Dravelo-strong: Dravelo in everything (window rules, reader, drags) but the choice of
// the move, which the strong engine makes (checkers/engine/strong_move.h): a search
// under a time budget with a positional evaluation and an endgame table of every
// position with up to four pieces, built at start-up (about a second).

#include "framework/host.h"

namespace checkers {

// The thinking time a move when DRAVELO_MOVE_MS does not set it (1 to 60000 ms).
inline constexpr int32_t StrongPlayerMoveMs = 1000;

const framework::PlayerProfile& DraveloStrongProfile();

}  // namespace checkers
