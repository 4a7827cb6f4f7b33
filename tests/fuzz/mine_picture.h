#pragma once
// The stand-in mine game's window painted onto a test screen, for the reader's target.

#include <cstdint>

#include "games/mines/mines_session.h"
#include "tests/support/test_screen.h"

// Paints the whole window of `game` with its outer top-left corner at (left, top).
void PaintMinePicture(const minesweeper::Session& game, int32_t left, int32_t top, TestScreen& screen);
