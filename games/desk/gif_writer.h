#pragma once
// An animated GIF kept as what it is made of until it is written: one palette for every
// frame, and frames that each cover a rectangle of the picture with palette indices and
// leave the rest as the frames before drew it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace desk {

// Index 0 of every palette is kept free: a frame that has `transparent` leaves its
// pixels of index 0 as they were.
constexpr uint8_t GifTransparent = 0;

struct GifFrame {
    int32_t x, y, width, height;  // the rectangle within the picture
    uint32_t delayCs;             // how long the frame shows, in hundredths of a second
    uint32_t transparent;         // 1: index 0 shows what lies below
    uint64_t offset;              // where its indices begin in `pixels`, row after row
};
static_assert(sizeof(GifFrame) == 32);

struct GifAnimation {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256; entry 0 is the transparent slot
    std::vector<GifFrame> frames;
    std::vector<uint8_t> pixels;
};

// Writes the animation to `path`, playing in a loop for ever: empty, or why it could not.
std::string WriteGif(const GifAnimation& animation, const std::string& path);

}  // namespace desk
