#include "framework/screen_frame.h"

#include <cstring>

namespace framework {

ScreenFrame FrameOverBuffer(const void* bytes, int32_t width, int32_t height, int32_t pitch, int32_t depth,
                            ColourNormalisation normalisation) {
    ScreenFrame frame;
    std::memset(&frame, 0, sizeof frame);
    frame.base = static_cast<const uint8_t*>(bytes);
    frame.width = width;
    frame.height = height;
    frame.pitch = pitch;
    frame.depth = depth;
    frame.bytesPerPixel = (depth + 7) / 8;
    frame.normalisation = normalisation;
    return frame;
}

static const uint8_t* PixelAddress(const ScreenFrame& frame, int32_t x, int32_t y) {
    return frame.base + static_cast<intptr_t>(y) * frame.pitch + static_cast<intptr_t>(x) * frame.bytesPerPixel;
}

static PixelColour RawPixelAt(const ScreenFrame& frame, int32_t x, int32_t y) {
    switch (frame.depth) {
    case 8: {
        const PaletteColour& entry = frame.palette[PixelAddress(frame, x, y)[0]];
        return uint32_t(entry.red) << 16 | uint32_t(entry.green) << 8 | entry.blue;
    }
    case 15: {
        const uint8_t* p = PixelAddress(frame, x, y);
        uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return ((w >> 10) & 0x1f) << 19 | ((w >> 5) & 0x1f) << 11 | (w & 0x1f) << 3;
    }
    case 16: {
        const uint8_t* p = PixelAddress(frame, x, y);
        uint32_t w = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return ((w >> 11) & 0x1f) << 19 | ((w >> 5) & 0x3f) << 10 | (w & 0x1f) << 3;
    }
    case 24:
    case 32: {
        const uint8_t* p = PixelAddress(frame, x, y);
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    default:
        // No conversion is defined for other depths: no address is even formed, and the
        // answer is that of a point off the surface.
        return OffSurfaceColour;
    }
}

PixelColour PixelAt(const ScreenFrame& frame, int32_t x, int32_t y) {
    PixelColour colour =
        (x < 0 || y < 0 || x >= frame.width || y >= frame.height) ? OffSurfaceColour : RawPixelAt(frame, x, y);
    if (frame.normalisation == ColourNormalisation::LowBitsSet) colour = (colour & 0xf8f8f8) | 0x070707;
    return colour;
}

}  // namespace framework
