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
    case 8: return ColourFrom8Bits(PixelAddress(frame, x, y), frame.palette);
    case 15: return ColourFrom15Bits(PixelAddress(frame, x, y));
    case 16: return ColourFrom16Bits(PixelAddress(frame, x, y));
    case 24:
    case 32: return ColourFrom24Bits(PixelAddress(frame, x, y));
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
