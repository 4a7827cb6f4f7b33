#include "games/desk/cursor_art.h"

namespace desk {

namespace {

// The arrow, hot spot at the top left: 'X' outline, '.' fill, ' ' nothing.
constexpr int32_t ArrowWidth = 12, ArrowHeight = 19;
constexpr const char* Arrow[ArrowHeight] = {
    "X           ",  //
    "XX          ",  //
    "X.X         ",  //
    "X..X        ",  //
    "X...X       ",  //
    "X....X      ",  //
    "X.....X     ",  //
    "X......X    ",  //
    "X.......X   ",  //
    "X........X  ",  //
    "X.........X ",  //
    "X......XXXXX",  //
    "X...X..X    ",  //
    "X..XX..X    ",  //
    "X.X  X..X   ",  //
    "XX   X..X   ",  //
    "X     X..X  ",  //
    "      X..X  ",  //
    "       XX   ",  //
};

// The ring round the hot spot while the button is down: squared distances from it.
constexpr int32_t RingOuter = 8;
constexpr int32_t RingFillFrom = 25, RingFillTo = 45, RingEdgeTo = 64;

constexpr uint32_t Outline = 0x000000, Fill = 0xffffff, DownFill = 0xffff00;

}  // namespace

bool CursorPixel(int32_t dx, int32_t dy, bool down, uint32_t& colour) {
    if (dx >= 0 && dy >= 0 && dx < ArrowWidth && dy < ArrowHeight && Arrow[dy][dx] != ' ') {
        colour = Arrow[dy][dx] == 'X' ? Outline : down ? DownFill : Fill;
        return true;
    }
    if (!down) return false;
    const int32_t d2 = dx * dx + dy * dy;
    if (d2 < RingFillFrom || d2 > RingEdgeTo) return false;
    colour = d2 <= RingFillTo ? DownFill : Outline;
    return true;
}

RECT CursorBounds(POINT at, bool down) {
    const int32_t before = down ? RingOuter : 0;
    return RECT{at.x - before, at.y - before, at.x + ArrowWidth, at.y + ArrowHeight};
}

}  // namespace desk
