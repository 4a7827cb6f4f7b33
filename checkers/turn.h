#pragma once
// Dravelo's part of every pass, with the screen locked: when the indicator shows the
// player's colour and the board is settled, read the board, choose a move with the
// 12-turn search, drag the piece and play the same move on the player's own game
// position. Only that position's flags carry from pass to pass: a capture left pending
// by a jump makes the next turn list only the jumps of the piece that must go on. A move
// the game would not take three times running gives way to the next; drags that change
// nothing for long, several in a row, end Dravelo: the window is no game.

#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"
#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/host.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"

namespace checkers {

// Turns the search looks ahead.
inline constexpr int32_t PlayerSearchDepth = 12;

// Everything the turn keeps from pass to pass.
struct CheckersPlay {
    CheckersPosition position = OpeningPosition;    // the player's colour is side 0
    MoveList moves{};                               // room for any board the screen can show
    uint32_t movesMade = 0;                         // moves dragged since the last reset
    CheckersPosition beforeDrag = OpeningPosition;  // the position the last drag was made from...
    bool dragPending = false;                       // ...until a board is read after it
    int32_t unchangedDrags = 0;                     // drags in a row after which the board was as before,
    uint32_t firstUnchangedDragMs = 0;              // since this time
    CheckersMove lastDragged = 0;                   // the move of the last drag, and how often
    int32_t sameMoveRefusals = 0;                   // in a row the board stayed as it was after it
    uint32_t refusedByDirection[DirectionCount]{};  // moves the game would not take on this board
};
static_assert(sizeof(CheckersPlay) == 2 * sizeof(CheckersPosition) + sizeof(MoveList) + 40);

// Back to the record of a program just started: the opening position, side 0 to move,
// no capture pending, no move made.
void ResetCheckersPlay();

// The host's turn hook. It asks the loop to end only after drags that changed nothing.
framework::TurnVerdict CheckersTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                    const framework::RunSettings& settings, framework::CursorGlide& glide);

// How the move is chosen among the `count` legal moves of `list` (ListMoves' order):
// Dravelo's 12-turn search, or another engine's. The turn is the same whatever chooses.
using MoveChoice = CheckersMove (*)(const CheckersPosition& position, MoveList& list, int32_t count);
CheckersMove DraveloChoice(const CheckersPosition& position, MoveList& list, int32_t count);
framework::TurnVerdict CheckersTurnWith(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                        const framework::RunSettings& settings, framework::CursorGlide& glide,
                                        MoveChoice choose);

// The turn's record, for tests and tools: the game position as the last turn left it
// (the player's colour always side 0) and the moves made.
const CheckersPlay& TheCheckersPlay();

}  // namespace checkers
