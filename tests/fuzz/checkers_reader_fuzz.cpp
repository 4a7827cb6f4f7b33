// Dravelo's board reader over the stand-in checkers game's picture at every depth, with
// pixels overwritten and the window's rectangle moved at will: nothing is
// read outside the frame (AddressSanitizer watches), the masks never overlap and the
// kings are among the pieces. On an intact picture of a settled board, the reading
// holds exactly the game's pieces.
#include <bit>
#include <memory>
#include <random>

#include "checkers/board_reader.h"
#include "fuzz_input.h"
#include "game_picture.h"
#include "games/checkers/draughts_session.h"

using namespace framework;

namespace {

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

// The pictures: games from eight seeds after 0 to 30 steps of play (the game's own moves
// and clicks of the user, with time passing), at every depth. Painted once each and
// kept, all of them; each input damages one and puts it back.
constexpr int32_t Games = 16, Depths[] = {8, 15, 16, 24, 32}, Pictures = Games * 5;
constexpr int32_t Left = 5, Top = 7;

struct Picture {
    TestScreen screen;
    std::unique_ptr<draughts::Session> game;
};

Picture Paint(uint64_t key) {
    const int32_t index = int32_t(key % Games), depth = Depths[key / Games];
    draughts::Settings settings;
    settings.seed = uint32_t(index % 8);
    auto game = std::make_unique<draughts::Session>(settings);
    std::mt19937 rng{uint32_t(index)};
    for (int steps = index < 8 ? 0 : int(rng() % 31); steps > 0; --steps) {
        const int x = 139 + 38 * int(rng() % 8), y = 84 + 38 * int(rng() % 8);
        game->Mouse(x, y, standin::MouseButton::Left, rng() % 2 == 1);
        game->Tick(uint32_t(rng() % 401));
    }
    Picture picture{TestScreen(Left + game->WindowWidth() + 6, Top + game->WindowHeight() + 2, depth, 5),
                    std::move(game)};
    PaintGamePicture(*picture.game, Left, Top, picture.screen);
    return picture;
}

PictureCache<Picture> pictures(Pictures);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Picture& picture = pictures.Get(in.Byte() % Pictures, Paint);
    const draughts::Session& game = *picture.game;
    TestScreen& screen = picture.screen;
    const int32_t left = Left, top = Top;
    Damage damage(screen);
    const int damaged = in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0;
    for (int i = 0; i < damaged; ++i) damage.Set(in.Take<uint32_t>(), in.Byte());
    WindowRect rect{left, top, left + game.WindowWidth(), top + game.WindowHeight()};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224)
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    else if (rectMode >= 160)
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
    const bool intact = damaged == 0 && rectMode < 160;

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
