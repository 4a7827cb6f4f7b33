#pragma once
// Drawing helpers every stand-in game paints with: single pixels, filled rectangles,
// bevelled box edges, glyphs from rows of text, a part of a canvas to paint within, and
// the 16 classic colours (which a 256-colour screen shows exactly). All painting is
// clipped to the canvas. Letters are in font.h.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "games/common/stand_in.h"

namespace standin {

namespace colour {
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Maroon = 0x800000;
constexpr uint32_t Green = 0x008000;
constexpr uint32_t Olive = 0x808000;
constexpr uint32_t Navy = 0x000080;
constexpr uint32_t Purple = 0x800080;
constexpr uint32_t Teal = 0x008080;
constexpr uint32_t Silver = 0xc0c0c0;
constexpr uint32_t Grey = 0x808080;
constexpr uint32_t Red = 0xff0000;
constexpr uint32_t Lime = 0x00ff00;
constexpr uint32_t Yellow = 0xffff00;
constexpr uint32_t Blue = 0x0000ff;
constexpr uint32_t Fuchsia = 0xff00ff;
constexpr uint32_t Aqua = 0x00ffff;
constexpr uint32_t White = 0xffffff;
}  // namespace colour

// The part `r` of a canvas, clipped to it, as a canvas of its own whose (0, 0) is the
// part's top-left corner: what is painted into it stays inside the part.
inline Canvas Part(Canvas& canvas, Rect r) {
    const int x0 = r.x < 0 ? 0 : r.x, y0 = r.y < 0 ? 0 : r.y;
    const int x1 = r.x + r.w > canvas.width ? canvas.width : r.x + r.w;
    const int y1 = r.y + r.h > canvas.height ? canvas.height : r.y + r.h;
    if (x1 <= x0 || y1 <= y0) return Canvas{canvas.pixels, 0, 0, canvas.pitch};
    return Canvas{canvas.pixels + size_t(y0) * size_t(canvas.pitch) + size_t(x0), x1 - x0, y1 - y0, canvas.pitch};
}

// Copies `count` pixels, 16 bytes at a time: for rows of a few hundred bytes this beats
// the block move a compiler makes of a memcpy of unknown length.
inline void CopyPixels(uint32_t* to, const uint32_t* from, int count) {
    for (; count >= 4; count -= 4, to += 4, from += 4) std::memcpy(to, from, 16);
    for (; count > 0; --count) *to++ = *from++;
}

inline void Put(Canvas& canvas, int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    canvas.pixels[size_t(y) * size_t(canvas.pitch) + size_t(x)] = c;
}

// A filled rectangle, clipped once and written row by row.
inline void Fill(Canvas& canvas, int x, int y, int w, int h, uint32_t c) {
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int x1 = x + w > canvas.width ? canvas.width : x + w;
    int y1 = y + h > canvas.height ? canvas.height : y + h;
    for (int j = y0; j < y1; ++j) {
        uint32_t* row = canvas.pixels + size_t(j) * size_t(canvas.pitch);
        for (int i = x0; i < x1; ++i) row[i] = c;
    }
}

// A box edge `thickness` pixels wide: `topLeft` on the top and left sides,
// `bottomRight` on the others, which also take the two corners where the sides meet.
inline void Bevel(Canvas& canvas, int x, int y, int w, int h, int thickness, uint32_t topLeft, uint32_t bottomRight) {
    for (int t = 0; t < thickness; ++t) {
        Fill(canvas, x + t, y + t, w - 1 - 2 * t, 1, topLeft);
        Fill(canvas, x + t, y + t, 1, h - 1 - 2 * t, topLeft);
        Fill(canvas, x + t, y + h - 1 - t, w - 2 * t, 1, bottomRight);
        Fill(canvas, x + w - 1 - t, y + t, 1, h - 2 * t, bottomRight);
    }
}

// A glyph whose rows are strings of width W: '#' in `ink`, 'w' in white, 'r' in red,
// anything else leaves the pixel as it is.
template <int W, int H>
void Glyph(Canvas& canvas, int x, int y, const char* const (&rows)[H], uint32_t ink) {
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            const char ch = rows[j][i];
            if (ch == '#')
                Put(canvas, x + i, y + j, ink);
            else if (ch == 'w')
                Put(canvas, x + i, y + j, colour::White);
            else if (ch == 'r')
                Put(canvas, x + i, y + j, colour::Red);
        }
}

}  // namespace standin
