#pragma once
// Quorvin's part of every pass: read the table, choose a move, turn it into a press
// point and a release point, and make the gesture at once or hand it to the glide.
// When no move is left it asks for a new deal; a move that wins ends the program.

#include <cstdint>

#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/host.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"
#include "solitaire/table_reader.h"

namespace solitaire {

// A gesture's two points, relative to the table's reference corner.
struct MovePointPair {
    framework::ScreenPoint press;
    framework::ScreenPoint release;
};

// Where the new-deal gesture presses and releases while gliding (the game's menu and
// its first item); acting at once, F2 deals anew.
inline constexpr framework::ScreenPoint NewDealPress = {23, 32};
inline constexpr framework::ScreenPoint NewDealRelease = {23, 50};

// The press and release points of `move` made from `position`, the position as read
// (before the move is applied). Only reads.
MovePointPair MovePoints(const SolitairePosition& position, SolitaireMove move, const TableLayout& layout,
                         bool glideEnabled);

// Everything the turn keeps; the position and layout are rewritten by every read.
struct SolitairePlay {
    SolitairePosition position;
    SolitairePosition read;  // the position as read, before the move is applied
    TableLayout layout;
    bool gameComplete;  // a winning move went to the glide; the next turn ends the program
    // The table as read when the latest gesture went out, and when that was: until the
    // game shows something else, or RedrawWaitMs have passed, a reading is only the
    // picture from before the gesture.
    bool awaitingRedraw;
    SolitairePosition gestureRead;
    uint32_t gestureMs;
};
static_assert(sizeof(SolitairePlay) == 3 * sizeof(SolitairePosition) + sizeof(TableLayout) + 8);

// Back to the record of a program just started: nothing read, the game-complete flag clear.
void ResetSolitairePlay();

// The turn, with the frame locked. EndNow once a winning move has gone out: at once
// when gliding is off, in the first turn after the glide's release when it is on.
framework::TurnVerdict SolitaireTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                     const framework::RunSettings& settings, framework::CursorGlide& glide);

// The turn's record, for tests.
const SolitairePlay& TheSolitairePlay();

}  // namespace solitaire
