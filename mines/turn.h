#pragma once
// Lusmoor's part of every pass: read the field with the screen locked, turn what it
// shows into the next target (a cell, the face after a loss, home once the board is
// done), and after the unlock carry the target out by a click glide or at once. A
// field that clicks no longer change counts as done too when it could be a won board
// with a mine Lusmoor cannot prove, and as no game at all (Lusmoor ends) when no cell of
// it is open.

#include <cstdint>

#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/host.h"
#include "framework/random15.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"
#include "mines/engine/deduction.h"
#include "mines/engine/mine_grid.h"

namespace mines {

enum class PlayState : uint8_t { Waiting = 0, Playing = 1, Finished = 2 };

// Everything the turn keeps from pass to pass.
struct MinesPlay {
    PlayState state = PlayState::Waiting;
    framework::ScreenPoint target{};               // where the next click goes; the glide's targets[0] when gliding
    framework::ScreenPoint lastClicked = {-1, 0};  // gliding off: the same target is clicked only once...
    uint32_t lastClickMs = 0;                      // ...unless the board still asks for it this long after
    bool readThisPass = false;                     // a reading of this pass chose the target
    bool actThisPass = true;                       // false when the reading gave no field or ends the program
    bool noFieldThisPass = false;                  // the window gave no field: the act step only pauses
    bool takenAsOver = false;                      // clicks no longer change the field: done, as after a win
    bool pauseThisPass = false;                    // the field is watched for clicks that change nothing
    MineGrid grid{};                               // this pass's reading, then the deduction's marks
    // The last complete reading, as read, where the window then lay, and the clicks made
    // since either last changed.
    MineGrid lastReading{};
    framework::WindowRect lastReadingRect{};
    int32_t clicksSinceChange = 0;
    uint32_t firstClickSinceChangeMs = 0;
    // The deduction's random cells: state 1 at start, never seeded from the clock, so
    // every run draws the same sequence.
    framework::Random15 random{};
};
static_assert(sizeof(MinesPlay) == 2 * sizeof(MineGrid) + 60);

// Back to the record of a program just started: waiting, aiming at the start cursor
// position, nothing clicked, the generator at its first number.
void ResetMinesPlay();
// The game window was seen for the first time.
void StartMinesPlay();

framework::TurnVerdict MinesTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                 const framework::RunSettings& settings, framework::CursorGlide& glide);

// How the next cell is chosen from a complete reading of the field in `game`: Lusmoor's
// own deduction (ChooseCell, which marks the mines it proves in the grid), or another
// engine's. The turn is the same whatever chooses.
using CellChoice = ChooseResult (*)(MineGrid& grid, const framework::WindowRect& game,
                                    const framework::RunSettings& settings);
// Lusmoor's own choice, as MinesTurn makes it.
ChooseResult LusmoorChoice(MineGrid& grid, const framework::WindowRect& game, const framework::RunSettings& settings);
framework::TurnVerdict MinesTurnWith(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                     const framework::RunSettings& settings, framework::CursorGlide& glide,
                                     CellChoice choose);
framework::TurnVerdict MinesActStep(const framework::RunSettings& settings, framework::CursorGlide& glide);
void MinesArrival(framework::CursorGlide& glide);

// The turn's record, for tests.
const MinesPlay& TheMinesPlay();

}  // namespace mines
