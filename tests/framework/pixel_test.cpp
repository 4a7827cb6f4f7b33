#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/screen_frame.h"

using namespace framework;

namespace {

struct PixelCase {
    int32_t depth;
    std::vector<uint8_t> bytes;  // the pixel's bytes as they lie in memory
    PixelColour raw;
    PixelColour normalised;
};

const PixelCase Cases[] = {
    {16, {0xff, 0xff}, 0xf8fcf8, 0xffffff},
    {15, {0xff, 0x7f}, 0xf8f8f8, 0xffffff},
    {15, {0xff, 0xff}, 0xf8f8f8, 0xffffff},  // bit 15 is ignored
    {16, {0x00, 0xf8}, 0xf80000, 0xff0707},
    {16, {0x00, 0x04}, 0x008000, 0x078707},  // the table green
    {15, {0x1f, 0x00}, 0x0000f8, 0x0707ff},
    {24, {0x10, 0x20, 0x30}, 0x302010, 0x372717},
    {32, {0x10, 0x20, 0x30, 0xff}, 0x302010, 0x372717},
    {32, {0x00, 0x80, 0x00, 0x00}, 0x008000, 0x078707},
    {8, {7}, 0xc0c0c0, 0xc7c7c7},
    {8, {0}, 0x000000, 0x070707},
    {16, {0, 0}, 0x000000, 0x070707},
    {24, {0, 0, 0}, 0x000000, 0x070707},
};

// A 3 x 2 screen whose rows are 7 bytes longer than they need be; the pixel under test
// lies at (2, 1), every other byte is 0xaa.
TEST(PixelAt, EveryDepthAndPitchAndNormalisation) {
    for (const PixelCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " raw 0x" << std::hex << c.raw);
        int32_t bytesPerPixel = (c.depth + 7) / 8;
        int32_t pitch = 3 * bytesPerPixel + 7;
        std::vector<uint8_t> buffer(size_t(pitch) * 2, 0xaa);
        std::memcpy(&buffer[size_t(pitch) + 2 * size_t(bytesPerPixel)], c.bytes.data(), c.bytes.size());
        for (ColourNormalisation n : {ColourNormalisation::Raw, ColourNormalisation::LowBitsSet}) {
            ScreenFrame frame = FrameOverBuffer(buffer.data(), 3, 2, pitch, c.depth, n);
            frame.palette[7] = {0xc0, 0xc0, 0xc0, 0};
            frame.palette[0xaa] = {1, 2, 3, 0};
            EXPECT_EQ(PixelAt(frame, 2, 1), n == ColourNormalisation::Raw ? c.raw : c.normalised);
        }
    }
}

TEST(PixelAt, ProbesOutsideTheSurfaceReadNothing) {
    // The frame lies over a buffer of exactly its size, so any read outside it would be
    // caught by the address sanitizer or valgrind; the answer is the fixed colour.
    std::vector<uint8_t> buffer(4 * 4 * 4, 0);
    ScreenFrame frame = FrameOverBuffer(buffer.data(), 4, 4, 16, 32, ColourNormalisation::Raw);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {-32000, -32000}, {100000, 3}}) {
        EXPECT_EQ(PixelAt(frame, x, y), OffSurfaceColour) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(frame, 3, 3), 0u);
}

}  // namespace
