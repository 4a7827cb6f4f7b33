#pragma once
// The locked screen as the readers see it, and the colour of one pixel.
// Nothing here knows where the bytes came from: a frame can be laid over any
// buffer, which is how the readers are tested.

#include <cstdint>

namespace framework {

// 0xRRGGBB, top byte zero.
using PixelColour = uint32_t;

// One entry of the 256-colour system palette: red, green, blue, flags.
struct PaletteColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};
static_assert(sizeof(PaletteColour) == 4);

// Quorvin sets the low three bits of every channel; the other players read raw colours.
enum class ColourNormalisation : uint8_t { Raw, LowBitsSet };

// What a probe outside the locked surface answers: it reads nothing, and the colour is
// one that no reader takes for part of a game's picture.
constexpr PixelColour OffSurfaceColour = 0xff00ff;

struct ScreenFrame {
    const uint8_t* base;    // first byte of the surface
    int32_t pitch;          // bytes from one row to the next
    int32_t depth;          // bits per pixel: 8, 15, 16, 24 or 32
    int32_t bytesPerPixel;  // (depth + 7) / 8
    int32_t width;          // size of the locked surface, for the bounds test
    int32_t height;
    ColourNormalisation normalisation;
    PaletteColour palette[256];  // used at depth 8 only
};

// Lays a frame over a buffer of `height` rows of `pitch` bytes each. The palette is
// zeroed; fill it for depth 8.
ScreenFrame FrameOverBuffer(const void* bytes, int32_t width, int32_t height, int32_t pitch, int32_t depth,
                            ColourNormalisation normalisation);

// Colour of the screen point (x, y) in the frame. One address computation and one read;
// a point outside the surface answers OffSurfaceColour (normalised for Quorvin).
PixelColour PixelAt(const ScreenFrame& frame, int32_t x, int32_t y);

}  // namespace framework
