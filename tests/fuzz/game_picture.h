#pragma once
// A stand-in game's window painted onto a test screen, for the readers' targets.

#include <cstdint>

#include "games/common/stand_in.h"
#include "tests/support/test_screen.h"

// Paints the whole window of `game` with its outer top-left corner at (left, top).
void PaintGamePicture(standin::Game& game, int32_t left, int32_t top, TestScreen& screen);
