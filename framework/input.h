#pragma once
// Synthetic input as a person at the mouse would give it. Every event is one INPUT
// record sent on its own; button records carry no position, so the cursor is placed
// first. No result of an input call is looked at.

#include <cstdint>

#include "framework/geometry.h"

// The platform's window handle, named here without its header.
struct HWND__;

namespace framework {

// --- where gestures may go ---

// The game window the players' mouse gestures are meant for, and where it lay when the
// gesture was planned. The host names it in every pass that finds the game.
void AimGesturesAt(HWND__* game, const WindowRect& planned);
// A press, or the release of a drag, may go out at p: the game is not minimized, still
// lies where it lay when the gesture was planned, p is on it, and the top-level window
// under p is the game's (not one that covers it). True while no game has been named.
bool GestureFits(ScreenPoint p);

// The screen's size, for button records that carry their point. The host measures it
// at start-up; until then the buttons carry none.
void MeasureScreenForInput();
// The left button goes down (up) at `at`, where the cursor has been placed. The record
// carries the point too, with the move flag and absolute coordinates: a system that
// reports placements late (Wine) may meanwhile have moved the cursor back to an earlier
// placement of ours, and a button without a point acts wherever the cursor is. A point
// off the screen, or a screen not measured, gives a record with no point.
void MouseLeftDown(ScreenPoint at);
void MouseLeftUp(ScreenPoint at);
// The left button goes down at `at`, a point that fitted the game just before. While a
// press is on its way (under Wine it waits for every low-level mouse hook) another
// program may move or cover the game; a press after which `at` no longer fits may have
// landed elsewhere: the button comes up there at once, and the result is false.
bool PressLanded(ScreenPoint at);
// Key down, then key up, in two calls.
void TapKey(uint16_t virtualKey);
// SetCursorPos, then left button down and up. False, with no click, when the point
// does not fit (GestureFits).
bool ClickAt(int32_t x, int32_t y);
// Drags from A to B with no pause and puts the cursor back where it was. False when A
// does not fit (nothing is pressed), the game changed while the press was on its way
// (PressLanded), or B does not fit (the button comes up where it went down): the drag
// was given up.
bool DragAndRestore(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// How long, and over how many placements, a system may go on reporting the cursor at
// one of our earlier placements. Under Wine a placement a millisecond after the last
// is reported late: a report is always exactly one of our own placements, mostly the
// latest, now and then up to ten back (with a low-level mouse hook running, more
// often), late reports mostly come in the order of the placements, and they catch up
// within a few milliseconds of the last placement. On a machine loaded far beyond its
// cores (a load of 24 on 15) they lagged up to 27 placements and 256 ms. The memory
// below is several times that.
constexpr int32_t PlacementMemory = 256;
constexpr uint32_t LateReportMs = 1000;
// On a loaded machine now and then a late report is of an older placement than the
// late report before it (measured: up to 15 placements back, 32 ms old, a few times in
// a minute of gliding). Within this many of our latest placements a report counts as
// late whatever the order; beyond them only in order.
constexpr int32_t OutOfOrderReach = 32;

// The user's own mouse movement, measured between the placements we make.
struct UserDisplacement {
    int32_t sumX;
    int32_t sumY;
    ScreenPoint lastPlaced;  // our latest placement, or where the user was last seen
    // Our latest placements and when each was made: placement n (counted from the
    // reset) at n mod PlacementMemory.
    ScreenPoint placed[PlacementMemory];
    uint32_t placedMs[PlacementMemory];
    uint32_t placements;
    // The placement the latest late report showed: a report of an older one is no
    // late report, it is the user's cursor that happens to stand there.
    uint32_t lastLate;
};
static_assert(sizeof(UserDisplacement) == 16 + PlacementMemory * 12 + 8);

// Starts measuring from the cursor's start position.
void ResetUserDisplacement(ScreenPoint start);
// Places the cursor, first adding whatever the user moved since our last placement. A
// cursor reported exactly at one of our placements of the last LateReportMs, no older
// than the one a late report showed before or among our latest OutOfOrderReach, has
// not been moved: the report is late.
void MoveCursorTracked(int32_t x, int32_t y);
// The same measure without a placement: the guard sees the user even while we place
// nothing (waiting for a redraw, or for a game that cannot be read).
void NoteUserMovement();
// The guard: true once the summed movement is longer than 32 pixels.
bool UserMovedTooFar();
// Quorvin's drag at once: MoveCursorTracked to the press point, button down, to the
// release point, button up. False when it was given up as DragAndRestore gives it up.
bool DragTracked(ScreenPoint press, ScreenPoint release);
// Where the button comes up when a drag is given up after its press: where the press
// was on the game, wherever the game lies now (the press point itself when the game
// is not on the screen).
ScreenPoint WherePressWas(ScreenPoint press);

ScreenPoint CursorPosition();

}  // namespace framework
