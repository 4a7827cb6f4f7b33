#pragma once
// Synthetic input as a person at the mouse would give it. Every event is one INPUT
// record sent on its own; button records carry no position, so the cursor is placed
// first. No result of an input call is looked at.

#include <cstdint>

#include "framework/geometry.h"

namespace framework {

void MouseLeftDown();
void MouseLeftUp();
// Key down, then key up, in two calls.
void TapKey(uint16_t virtualKey);
// SetCursorPos, then left button down and up.
void ClickAt(int32_t x, int32_t y);
// Drags from A to B with no pause and puts the cursor back where it was.
void DragAndRestore(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// The user's own mouse movement, measured between the placements we make.
struct UserDisplacement {
    int32_t sumX;
    int32_t sumY;
    ScreenPoint lastPlaced;
    // Our placements before the last one, newest first. A system that carries placements
    // out late or on its own way (Wine, with placements a millisecond apart, shows the
    // cursor at earlier ones, between them, or already at the next) shows it on the path
    // of our latest placements: that is our own movement, not the user's.
    ScreenPoint earlier[3];
};

// Starts measuring from the cursor's start position.
void ResetUserDisplacement(ScreenPoint start);
// Places the cursor, first adding whatever the user moved since our last placement: a
// cursor found within two pixels of the path of our latest placements has not been moved.
void MoveCursorTracked(int32_t x, int32_t y);
// The guard: true once the summed movement is longer than 32 pixels.
bool UserMovedTooFar();

ScreenPoint CursorPosition();

}  // namespace framework
