#pragma once
// The locked screen as the readers see it, and the colour of one pixel.
// Nothing here knows where the bytes came from: a frame can be laid over any
// buffer, which is how the readers are tested.

#include <bit>
#include <cstdint>
#include <cstring>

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

// The colour of one pixel from its bytes on the surface, one small function per depth,
// written once for PixelAt and for readers that walk the surface at a fixed depth.
// 15 and 16 bits are words stored low byte first (5-5-5 and 5-6-5), each channel's bits
// at the top of its byte; 24 and 32 bits store blue, green, red.
inline PixelColour ColourFrom8Bits(const uint8_t* p, const PaletteColour* palette) {
    const PaletteColour& entry = palette[p[0]];
    return uint32_t(entry.red) << 16 | uint32_t(entry.green) << 8 | entry.blue;
}
inline PixelColour ColourFrom15Bits(const uint8_t* p) {
    const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
    return ((w >> 10) & 0x1f) << 19 | ((w >> 5) & 0x1f) << 11 | (w & 0x1f) << 3;
}
inline PixelColour ColourFrom16Bits(const uint8_t* p) {
    const uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
    return ((w >> 11) & 0x1f) << 19 | ((w >> 5) & 0x3f) << 10 | (w & 0x1f) << 3;
}
inline PixelColour ColourFrom24Bits(const uint8_t* p) { return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

// The same, the depth (8, 15, 16, 24 or 32) chosen when the reader is compiled.
template <int32_t Depth>
inline PixelColour ColourFromBits(const uint8_t* p, const PaletteColour* palette) {
    static_assert(Depth == 8 || Depth == 15 || Depth == 16 || Depth == 24 || Depth == 32);
    if constexpr (Depth == 8)
        return ColourFrom8Bits(p, palette);
    else if constexpr (Depth == 15)
        return ColourFrom15Bits(p);
    else if constexpr (Depth == 16)
        return ColourFrom16Bits(p);
    else
        return ColourFrom24Bits(p);
}

// PixelAt with the depth fixed when the reader is compiled (8, 15, 16, 24 or 32; 0
// leaves it to the frame): the same bounds test, conversion and normalisation, with no
// look at the depth per probe and one load for the pixel's bytes where the depth
// allows (at 24 bits a four-byte load could pass the surface's end).
template <int32_t Depth>
inline PixelColour PixelAtDepth(const ScreenFrame& frame, int32_t x, int32_t y);

// Lays a frame over a buffer of `height` rows of `pitch` bytes each. The palette is
// zeroed; fill it for depth 8.
ScreenFrame FrameOverBuffer(const void* bytes, int32_t width, int32_t height, int32_t pitch, int32_t depth,
                            ColourNormalisation normalisation);

// Colour of the screen point (x, y) in the frame. One address computation and one read;
// a point outside the surface answers OffSurfaceColour (normalised for Quorvin).
PixelColour PixelAt(const ScreenFrame& frame, int32_t x, int32_t y);

template <int32_t Depth>
inline PixelColour PixelAtDepth(const ScreenFrame& frame, int32_t x, int32_t y) {
    if constexpr (Depth == 0) {
        return PixelAt(frame, x, y);
    } else {
        PixelColour colour = OffSurfaceColour;
        if (x >= 0 && y >= 0 && x < frame.width && y < frame.height) {
            const uint8_t* p =
                frame.base + static_cast<intptr_t>(y) * frame.pitch + static_cast<intptr_t>(x) * ((Depth + 7) / 8);
            if constexpr (Depth == 32 && std::endian::native == std::endian::little) {
                uint32_t word;
                std::memcpy(&word, p, sizeof word);
                colour = word & 0xffffff;
            } else {
                colour = ColourFromBits<Depth>(p, frame.palette);
            }
        }
        if (frame.normalisation == ColourNormalisation::LowBitsSet) colour = (colour & 0xf8f8f8) | 0x070707;
        return colour;
    }
}

}  // namespace framework
