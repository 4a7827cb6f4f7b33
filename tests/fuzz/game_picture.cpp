#include "game_picture.h"

#include <vector>

void PaintGamePicture(standin::Game& game, int32_t left, int32_t top, TestScreen& screen) {
    const int w = game.WindowWidth(), h = game.WindowHeight();
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    standin::Canvas canvas{pixels.data(), w, h, w};
    standin::ChangedRects changed;
    game.Paint(canvas, true, changed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) screen.Set(left + x, top + y, pixels[size_t(y) * size_t(w) + size_t(x)]);
}
