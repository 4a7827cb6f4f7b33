#pragma once
// Dravelo's part of every pass, with the screen locked: when the indicator shows the
// player's colour and the board is settled, read the board, choose a move with the
// 12-turn search, drag the piece and play the same move on the player's own game
// position. Only that position's flags carry from pass to pass: a capture left pending
// by a jump makes the next turn list only the jumps of the piece that must go on.

#include "checkers/engine/board.h"
#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/host.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"

namespace checkers {

// Turns the search looks ahead.
inline constexpr int32_t PlayerSearchDepth = 12;

// Back to the state of a program just started: the opening position, side 0 to move,
// no capture pending, no move made.
void ResetCheckersPlay();

// The host's turn hook. It never asks the loop to end.
framework::TurnVerdict CheckersTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                    const framework::RunSettings& settings, framework::CursorGlide& glide);

// The player's game position as the last turn left it. The player's colour is always
// side 0.
const CheckersPosition& CurrentGamePosition();
// Moves dragged since the last reset.
uint32_t MovesMade();

}  // namespace checkers
