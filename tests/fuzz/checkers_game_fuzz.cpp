// The stand-in checkers game fed any stream of mouse buttons, keys and clock ticks: no
// side ever gains a piece within a game, the board never holds more than twelve pieces
// a side, and every finished game gives one result line.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "games/checkers/draughts_session.h"

using namespace draughts;

namespace {

void Count(const Position& p, int& bottom, int& top) {
    bottom = top = 0;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) {
            bottom += BelongsTo(p.At(r, c), Side::Bottom);
            top += BelongsTo(p.At(r, c), Side::Top);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Settings settings;
    settings.seed = in.Take<uint16_t>();
    settings.games = in.InRange(0, 3);
    settings.opponentDepth = in.InRange(0, 2);
    Session game(settings);
    std::vector<uint32_t> pixels(size_t(game.WindowWidth()) * size_t(game.WindowHeight()));
    standin::Canvas canvas{pixels.data(), game.WindowWidth(), game.WindowHeight(), game.WindowWidth()};
    standin::ChangedRects changed;
    game.Paint(canvas, true, changed);

    int bottom = 0, top = 0;
    Count(game.GetPosition(), bottom, top);
    size_t results = 0, started = 0;
    while (in.Remaining() > 0) {
        const uint8_t kind = in.Byte();
        if (kind < 150) {
            // Mostly on square centres (38 pixels apart from (139, 84)); sometimes anywhere.
            const bool aimed = in.Byte() < 220;
            const int x = aimed ? 139 + 38 * in.InRange(0, 7) + in.InRange(-3, 3) : in.InRange(-20, 700);
            const int y = aimed ? 84 + 38 * in.InRange(0, 7) + in.InRange(-3, 3) : in.InRange(-20, 500);
            game.Mouse(x, y, in.Byte() < 240 ? standin::MouseButton::Left : standin::MouseButton::Right, in.Bit());
        } else if (kind < 220) {
            game.Tick(uint32_t(in.InRange(0, 1500)));
        } else if (kind < 230) {
            game.Key(in.Byte() < 128 ? standin::KeyF2 : in.Byte());
        } else if (kind < 235) {
            game.NewGame();
            ++started;
        } else {
            changed.Clear();
            game.Paint(canvas, false, changed);
            FUZZ_CHECK(changed.everything || (changed.count >= 0 && changed.count <= standin::ChangedRects::Capacity));
        }

        int nowBottom = 0, nowTop = 0;
        Count(game.GetPosition(), nowBottom, nowTop);
        FUZZ_CHECK(nowBottom <= 12 && nowTop <= 12);
        const std::vector<std::string>& lines = game.Results();
        // Within one game no piece appears; a new game (by hand, by F2 or after a finished
        // one) sets out a full board again.
        const bool newGame = lines.size() != results || started > 0 || (nowBottom == 12 && nowTop == 12);
        if (!newGame) FUZZ_CHECK(nowBottom <= bottom && nowTop <= top);
        bottom = nowBottom, top = nowTop;
        started = 0;
        FUZZ_CHECK(lines.size() >= results && lines.size() <= results + 1);
        results = lines.size();
        if (settings.games > 0) FUZZ_CHECK(int(lines.size()) <= settings.games);
    }
    return 0;
}
