#pragma once
// The mouse cursor as a replay or the live window draws it over the desk's screen (the
// desk itself keeps only the cursor's position): an arrow with its tip on the hot spot,
// filled yellow and ringed while the left button is down, so that a drag can be told
// from a glide.

#include <cstdint>

#include "desk.h"

namespace desk {

// The cursor's colour at (dx, dy) from the hot spot: true and `colour` where it covers
// that pixel.
bool CursorPixel(int32_t dx, int32_t dy, bool down, uint32_t& colour);

// The screen rectangle the cursor at `at` can cover.
RECT CursorBounds(POINT at, bool down);

}  // namespace desk
