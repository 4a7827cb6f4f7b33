// The stand-in mine game fed any stream of mouse buttons, keys and clock ticks: its
// mine count never changes, opened cells never outnumber the safe ones, a won board has
// every safe cell open, every finished game gives one result line, and the canvas kept
// by repainting only what changed always equals a picture painted whole.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "games/mines/mines_session.h"

using namespace minesweeper;

namespace {

int CountMines(const Board& board) {
    int mines = 0;
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c) mines += board.HasMine(r, c);
    return mines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Settings settings;
    const Level levels[] = {Level::Beginner, Level::Intermediate, Level::Custom};
    settings.level = levels[in.Byte() % 3];
    if (settings.level == Level::Intermediate) settings.cols = 16, settings.rows = 16, settings.mines = 40;
    if (settings.level == Level::Custom) settings.cols = 12, settings.rows = 10, settings.mines = 60;
    settings.seed = in.Take<uint16_t>();
    settings.games = in.InRange(0, 4);
    Session game(settings);
    const int mines = game.GetBoard().Mines();
    const int w = game.WindowWidth(), h = game.WindowHeight();
    const int cells = game.GetBoard().Rows() * game.GetBoard().Cols();
    std::vector<uint32_t> kept(size_t(w) * size_t(h)), whole(size_t(w) * size_t(h));
    standin::Canvas keptCanvas{kept.data(), w, h, w}, wholeCanvas{whole.data(), w, h, w};
    standin::ChangedRects changed;
    game.Paint(keptCanvas, true, changed);

    size_t results = 0;
    while (in.Remaining() > 0) {
        const uint8_t kind = in.Byte();
        if (kind < 160) {
            // Mostly on the field or the face; sometimes anywhere near the window.
            const bool aimed = in.Byte() < 200;
            const int x =
                aimed ? 8 + 16 * in.InRange(1, game.GetBoard().Cols()) + in.InRange(-8, 7) : in.InRange(-20, w + 20);
            const int y = aimed ? (in.Byte() < 16 ? FaceY : 88 + 16 * in.InRange(1, game.GetBoard().Rows()))
                                : in.InRange(-20, h + 20);
            const MouseButton button = in.Byte() < 210 ? MouseButton::Left : MouseButton::Right;
            game.Mouse(x, y, button, kind < 150 ? true : in.Bit());
            if (kind < 150) game.Mouse(x + in.InRange(-1, 1) * in.Bit() * 16, y, button, false);
        } else if (kind < 200) {
            game.Tick(uint32_t(in.InRange(0, 3000)));
        } else if (kind < 215) {
            game.Key(in.Byte() < 128 ? KeyF2 : in.Byte());
        } else if (kind < 220) {
            game.NewGame();
        } else {
            changed.Clear();
            game.Paint(keptCanvas, false, changed);
            game.Paint(wholeCanvas);
            FUZZ_CHECK(std::memcmp(kept.data(), whole.data(), kept.size() * sizeof kept[0]) == 0);
        }

        const Board& board = game.GetBoard();
        FUZZ_CHECK(board.Mines() == mines && CountMines(board) == mines);
        FUZZ_CHECK(board.OpenCells() >= 0 && board.OpenCells() <= cells - mines);
        if (board.State() == BoardState::Won) FUZZ_CHECK(board.OpenCells() == cells - mines);
        FUZZ_CHECK(game.WindowWidth() == w && game.WindowHeight() == h);
        const std::vector<std::string>& lines = game.Results();
        FUZZ_CHECK(lines.size() >= results && lines.size() <= results + 1);
        for (; results < lines.size(); ++results)
            FUZZ_CHECK(lines[results].rfind("won clicks=", 0) == 0 || lines[results].rfind("lost clicks=", 0) == 0);
        if (settings.games > 0) FUZZ_CHECK(int(lines.size()) <= settings.games);
    }
    return 0;
}
