#pragma once
// The screen as DirectDraw shows it: the player's own window, the DirectDraw object and
// the primary surface, locked once per pass so the readers can probe it in place.

#include <cstdint>

#include "framework/screen_frame.h"

namespace framework {

// The depth read once at start-up and the normalisation of the player; set before
// InitDisplay.
void SetFrameFormat(int32_t depth, ColourNormalisation normalisation);

// Creates the player's minimized window (class "DDClass", registered by the host), the
// DirectDraw object and the primary surface. False when any of them fails; what was
// made stays for ReleaseDisplay.
bool InitDisplay(const char* ownWindowTitle);
// Releases whatever InitDisplay made; safe with nothing or a part made.
void ReleaseDisplay();
// Restores a lost surface and locks the whole screen. False when the frame is not
// readable this pass (busy, or still lost).
bool LockFrame();
void UnlockFrame();
// Reads the system palette into the frame (depth 8).
void RefreshPalette();
// The frame of the present lock.
const ScreenFrame& LockedFrame();
int32_t FrameDepth();

}  // namespace framework
