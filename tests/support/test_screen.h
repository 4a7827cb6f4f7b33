#pragma once
// A screen buffer for the tests: colours written at any depth, with an optional pitch
// larger than the row, and a ScreenFrame laid over it. For the tests of every reader.

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/screen_frame.h"

struct TestScreen {
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t pitch;
    std::vector<uint8_t> bytes;
    std::vector<framework::PixelColour> palette;  // depth 8: the colours met so far, by index

    TestScreen(int32_t w, int32_t h, int32_t d, int32_t padding = 0)
        : width(w), height(h), depth(d), pitch(w * ((d + 7) / 8) + padding), bytes(size_t(pitch) * size_t(h), 0) {}

    // Stores `colour` as the depth holds it (15 and 16 bits keep the top bits).
    void Set(int32_t x, int32_t y, framework::PixelColour colour) {
        uint8_t* p = bytes.data() + size_t(y) * size_t(pitch) + size_t(x) * size_t((depth + 7) / 8);
        const uint32_t r = colour >> 16 & 0xff, g = colour >> 8 & 0xff, b = colour & 0xff;
        switch (depth) {
        case 8: {
            size_t i = 0;
            while (i < palette.size() && palette[i] != colour) ++i;
            if (i == palette.size()) palette.push_back(colour);
            p[0] = uint8_t(i);
            break;
        }
        case 15: {
            const uint32_t w = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
            break;
        }
        case 16: {
            const uint32_t w = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
            p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
            break;
        }
        default:
            p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r);
            if (depth == 32) p[3] = 0;
            break;
        }
    }

    void Fill(framework::PixelColour colour) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) Set(x, y, colour);
    }

    // The frame as a player locks it; Quorvin's colours come normalised.
    framework::ScreenFrame Frame(
        framework::ColourNormalisation normalisation = framework::ColourNormalisation::Raw) const {
        framework::ScreenFrame frame =
            framework::FrameOverBuffer(bytes.data(), width, height, pitch, depth, normalisation);
        for (size_t i = 0; i < palette.size() && i < 256; ++i)
            frame.palette[i] =
                framework::PaletteColour{uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i]), 0};
        return frame;
    }
};
