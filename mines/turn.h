#pragma once
// Lusmoor's part of every pass: read the field with the screen locked, turn what it
// shows into the next target (a cell, the face after a loss, home once the board is
// done), and after the unlock carry the target out by a click glide or at once. A
// field that clicks no longer change (a won board with a mine Lusmoor cannot prove)
// counts as done too.

#include <cstdint>

#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/host.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"

namespace mines {

enum class PlayState : uint8_t { Waiting = 0, Playing = 1, Finished = 2 };

// Back to the state of a program just started: waiting, aiming at the start cursor
// position, nothing clicked, the generator at its first number.
void ResetMinesPlay();
// The game window was seen for the first time.
void StartMinesPlay();

framework::TurnVerdict MinesTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                 const framework::RunSettings& settings, framework::CursorGlide& glide);
framework::TurnVerdict MinesActStep(const framework::RunSettings& settings, framework::CursorGlide& glide);
void MinesArrival(framework::CursorGlide& glide);

PlayState CurrentPlayState();
framework::ScreenPoint CurrentMinesTarget();

}  // namespace mines
