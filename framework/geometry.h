#pragma once
// Screen geometry shared by the host, the readers and the turn drivers.
// Pixels, x to the right, y downward, signed 32-bit.

#include <cstdint>

namespace framework {

struct ScreenPoint {
    int32_t x;
    int32_t y;
};

inline bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

// The game window's outer rectangle as GetWindowRect gives it (frame and title bar
// included). Every point a reader probes is a fixed offset from its left and top.
struct WindowRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

}  // namespace framework
