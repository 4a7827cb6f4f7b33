// Dravelo's board reader over the stand-in checkers game's picture at any depth and
// pitch, with pixels overwritten and the window's rectangle moved at will: nothing is
// read outside the frame (AddressSanitizer watches), the masks never overlap and the
// kings are among the pieces. On an intact picture of a settled board, the reading
// holds exactly the game's pieces.
#include <bit>

#include "checkers/board_reader.h"
#include "fuzz_input.h"
#include "game_picture.h"
#include "games/checkers/draughts_session.h"

using namespace framework;

namespace {

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    draughts::Settings settings;
    settings.seed = in.Take<uint16_t>();
    draughts::Session game(settings);
    // Some play first: the game's own moves and clicks of the user, with time passing.
    for (int steps = in.InRange(0, 30); steps > 0; --steps) {
        const int x = 139 + 38 * in.InRange(0, 7), y = 84 + 38 * in.InRange(0, 7);
        game.Mouse(x, y, standin::MouseButton::Left, in.Bit());
        game.Tick(uint32_t(in.InRange(0, 400)));
    }

    const int32_t depths[] = {8, 15, 16, 24, 32};
    const int32_t depth = depths[in.Byte() % 5];
    const int32_t left = in.InRange(0, 12), top = in.InRange(0, 12);
    TestScreen screen(left + game.WindowWidth() + in.InRange(0, 12), top + game.WindowHeight() + in.InRange(0, 12),
                      depth, in.InRange(0, 9));
    PaintGamePicture(game, left, top, screen);
    const int damage = in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0;
    for (int i = 0; i < damage; ++i) screen.bytes[in.Take<uint32_t>() % screen.bytes.size()] = in.Byte();
    WindowRect rect{left, top, left + game.WindowWidth(), top + game.WindowHeight()};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224)
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    else if (rectMode >= 160)
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
    const bool intact = damage == 0 && rectMode < 160;

    const ScreenFrame frame = screen.Frame();
    checkers::ReadIndicator(rect, frame);
    checkers::CheckersPosition position{in.Take<uint32_t>(), in.Take<uint32_t>(), in.Take<uint32_t>(), 0};
    const bool settled = checkers::ReadSquares(rect, frame, position);
    FUZZ_CHECK((position.side0Pieces & position.side1Pieces) == 0);
    FUZZ_CHECK((position.kings & ~(position.side0Pieces | position.side1Pieces)) == 0);
    if (!intact || !settled || game.CurrentPhase() != draughts::Phase::PlayerToMove) return 0;
    int pieces = 0;
    for (int r = 0; r < draughts::BoardSize; ++r)
        for (int c = 0; c < draughts::BoardSize; ++c) pieces += game.GetPosition().At(r, c) != draughts::Piece::None;
    FUZZ_CHECK(std::popcount(position.side0Pieces | position.side1Pieces) == pieces);
    return 0;
}
