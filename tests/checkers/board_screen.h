// A synthetic screen holding an Internet Checkers window: the colour of the indicator
// point and of every square point, and nothing else, at any depth.
#pragma once

#include <cstdint>

#include "checkers/board_reader.h"
#include "tests/support/test_screen.h"

using namespace checkers;
using framework::PixelColour;

// An odd place on an 800 x 600 screen, so that no offset is taken for another.
constexpr framework::WindowRect GameRect{13, 7, 13 + 500, 7 + 410};

struct BoardScreen {
    TestScreen screen;
    explicit BoardScreen(int32_t depth, int32_t padding = 6) : screen(800, 600, depth, padding) {
        screen.Fill(0x336633);
    }
    void Indicator(PixelColour colour) {
        screen.Set(GameRect.left + IndicatorPoint.x, GameRect.top + IndicatorPoint.y, colour);
    }
    void Square(int32_t square, PixelColour colour) {
        const framework::ScreenPoint p = SquarePoint(square);
        screen.Set(GameRect.left + p.x, GameRect.top + p.y, colour);
    }
    // Every square of `mask` in one colour.
    void Squares(uint32_t mask, PixelColour colour) {
        for (int32_t s = 0; s < SquareCount; ++s)
            if (mask >> s & 1) Square(s, colour);
    }
    framework::ScreenFrame Frame() const { return screen.Frame(); }
};
