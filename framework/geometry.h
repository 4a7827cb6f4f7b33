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

// A reader adds offsets of a few thousand pixels at most to a window's corner and
// divides its width. Within this range none of that can overflow 32 bits; a window
// rectangle beyond it (no screen has one) fails the read instead.
constexpr int32_t ReadableCoordinateLimit = 1 << 30;

constexpr bool Readable(const WindowRect& r) {
    auto within = [](int32_t v) { return v >= -ReadableCoordinateLimit && v <= ReadableCoordinateLimit; };
    return within(r.left) && within(r.top) && within(r.right) && within(r.bottom) &&
           int64_t(r.right) - r.left <= ReadableCoordinateLimit && int64_t(r.bottom) - r.top <= ReadableCoordinateLimit;
}

}  // namespace framework
