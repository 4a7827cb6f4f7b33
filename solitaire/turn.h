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

// What the latest gesture was.
enum class Gesture : uint8_t {
    None,        // no gesture awaits its effect
    Move,        // a move of the deal
    NewDeal,     // the new-deal gesture, F2 or the game's menu
    WinningMove  // the move that completes the deal
};

// Everything the turn keeps; the position and layout are rewritten by every read.
struct SolitairePlay {
    SolitairePosition position;  // as read, then with the chosen move applied
    SolitairePosition read;      // the position as read this turn
    // The read before this one: a table is acted on only when two reads in a row agree,
    // so that a picture half redrawn is never taken for the table.
    SolitairePosition lastRead;
    // The table the latest gesture was made from. Until the game shows something else,
    // or RedrawWaitMs have passed, a reading is only the picture from before it.
    SolitairePosition gestureRead;
    TableLayout layout;
    SolitaireMove gestureMove;  // the latest gesture's move; NoMove for a new deal
    uint32_t gestureMs;         // when it went out: at once, or at the glide's release
    uint32_t winMs;             // when the winning gesture last went out
    Gesture gesture;
    bool lastReadValid;
    bool clearOnceMade;  // gliding: the visited table is cleared once the new deal's drag went out
    bool glideUnderWay;  // the latest gesture went to the glide and has not been seen out yet
    uint8_t attempts;    // how often the winning move, or the new deal, went out
};
static_assert(sizeof(SolitairePlay) == 4 * sizeof(SolitairePosition) + sizeof(TableLayout) + 20);

// Back to the record of a program just started: nothing read, no gesture awaited.
void ResetSolitairePlay();

// The turn, with the frame locked. EndNow once the table shows the winning move made
// (or WinShownWaitMs after it went out without the table showing anything readable),
// and when new deals change nothing on the screen: the window is no game to play.
// ReadNothing when the table cannot be read; LookAgain when it reads otherwise than
// the look before.
framework::TurnVerdict SolitaireTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                     const framework::RunSettings& settings, framework::CursorGlide& glide);

// How the move is chosen once the table reads the same twice in a row: Quorvin's own
// choice (the first move to a position not yet met in this deal), or another engine's.
// It gets the table as read, with the frame and layout it was read from for a choice
// that reads more of the table. NoMove asks for a new deal. The turn is the same
// whatever chooses.
using MoveChoice = SolitaireMove (*)(const SolitairePosition& read, const TableLayout& layout,
                                     const framework::ScreenFrame& frame);
// Quorvin's own choice, as SolitaireTurn makes it.
SolitaireMove QuorvinChoice(const SolitairePosition& read, const TableLayout& layout,
                            const framework::ScreenFrame& frame);
framework::TurnVerdict SolitaireTurnWith(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                         const framework::RunSettings& settings, framework::CursorGlide& glide,
                                         MoveChoice choose);

// The turn's record, for tests.
const SolitairePlay& TheSolitairePlay();

}  // namespace solitaire
