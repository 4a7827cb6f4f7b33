// Dravelo's board reader over pictures of the stand-in checkers game painted once, at
// start-up: games of either colour played some way, caught while the player is to move,
// while a piece settles or moves and at the end, at every depth with a padded pitch. An
// input picks one, overwrites a few of its bytes, moves the window's rectangle or makes
// one up, reads, and puts the bytes back: some thousands of inputs a second instead of
// the painting's hundreds. Nothing is read outside the frame (AddressSanitizer watches),
// the masks never overlap and the kings are among the pieces; an undamaged picture reads
// the indicator as the game shows it and, when settled, exactly the game's pieces.
#include <memory>
#include <random>
#include <vector>

#include "checkers/board_reader.h"
#include "fuzz_input.h"
#include "game_picture.h"
#include "games/checkers/draughts_session.h"

using namespace framework;

namespace {

constexpr int32_t Left = 4, Top = 6, Margin = 5, Padding = 3;
constexpr int32_t Depths[] = {8, 15, 16, 24, 32};

struct Picture {
    checkers::IndicatorReading indicator;
    bool settled;
    uint32_t light, red, kings;  // the squares of the game's pieces
    std::vector<std::unique_ptr<TestScreen>> screens;
};

// The square numbers of the player's reader: row r, column 1 + 2c - (r & 1).
int32_t SquareOf(int row, int col) { return 4 * row + (col - 1 + (row & 1)) / 2; }

Picture Catch(draughts::Session& game) {
    Picture p{};
    const bool playerLight = game.GetSettings().colour == draughts::Colour::Light;
    for (int row = 0; row < draughts::BoardSize; ++row)
        for (int col = 0; col < draughts::BoardSize; ++col) {
            const draughts::Piece piece = game.GetPosition().At(row, col);
            if (piece == draughts::Piece::None) continue;
            const uint32_t bit = 1u << SquareOf(row, col);
            (draughts::BelongsTo(piece, draughts::Side::Bottom) == playerLight ? p.light : p.red) |= bit;
            if (draughts::IsKing(piece)) p.kings |= bit;
        }
    p.settled = true;
    for (int row = 0; row < draughts::BoardSize; ++row)
        for (int col = 0; col < draughts::BoardSize; ++col)
            if (draughts::IsDark(row, col) && game.LookOf(row, col).look == draughts::Look::Moving) p.settled = false;
    switch (game.Indicator()) {
    case draughts::IndicatorLook::Waiting: p.indicator = checkers::IndicatorReading::NoMove; break;
    case draughts::IndicatorLook::Light: p.indicator = checkers::IndicatorReading::PlayerLight; break;
    case draughts::IndicatorLook::Red: p.indicator = checkers::IndicatorReading::PlayerRed; break;
    }
    for (int32_t depth : Depths) {
        p.screens.push_back(std::make_unique<TestScreen>(Left + game.WindowWidth() + Margin,
                                                         Top + game.WindowHeight() + Margin, depth, Padding));
        PaintGamePicture(game, Left, Top, *p.screens.back());
    }
    return p;
}

// Two games, one of each colour, the player's moves drawn at random from the game's own
// rules, a picture taken at every fifth step of game time.
std::vector<Picture> PaintPictures() {
    std::vector<Picture> pictures;
    std::mt19937 random(11);
    for (const draughts::Colour colour : {draughts::Colour::Light, draughts::Colour::Red}) {
        draughts::Settings settings;
        settings.seed = 3;
        settings.colour = colour;
        settings.first = draughts::FirstMove::Alternate;
        draughts::Session game(settings);
        for (int step = 0; step < 120 && game.FinishedGames() == 0; ++step) {
            if (game.CurrentPhase() == draughts::Phase::PlayerToMove) {
                draughts::MoveSet moves;
                game.GetPosition().LegalMoves(moves);
                if (moves.count > 0) {
                    const draughts::Move m = moves.moves[random() % moves.count];
                    game.Mouse(139 + 38 * m.fromCol, 84 + 38 * m.fromRow, standin::MouseButton::Left, true);
                    game.Mouse(139 + 38 * m.toCol, 84 + 38 * m.toRow, standin::MouseButton::Left, false);
                }
            }
            if (step % 5 == 0) pictures.push_back(Catch(game));
            game.Tick(20);
        }
        pictures.push_back(Catch(game));
    }
    return pictures;
}

int32_t Far(FuzzInput& in) { return in.InRange(-(1 << 24), 1 << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<Picture> pictures = PaintPictures();
    FuzzInput in(data, size);
    const Picture& picture = pictures[in.Take<uint16_t>() % pictures.size()];
    TestScreen& screen = *picture.screens[in.Byte() % picture.screens.size()];

    // Damage, undone at the end: bytes overwritten, the old ones kept.
    Damage damage(screen);
    damage.SetFrom(in, in.InRange(0, 3) == 0 ? in.InRange(1, 40) : 0);
    WindowRect rect{Left, Top, screen.width - Margin, screen.height - Margin};
    const uint8_t rectMode = in.Byte();
    if (rectMode >= 224)
        rect = WindowRect{Far(in), Far(in), Far(in), Far(in)};
    else if (rectMode >= 160)
        rect.left += in.Take<int8_t>(), rect.top += in.Take<int8_t>();
    const bool intact = rectMode < 160 && damage.Intact();

    const ScreenFrame frame = screen.Frame();
    const checkers::IndicatorReading indicator = checkers::ReadIndicator(rect, frame);
    checkers::CheckersPosition position{in.Take<uint32_t>(), in.Take<uint32_t>(), in.Take<uint32_t>(), 0};
    const bool settled = checkers::ReadSquares(rect, frame, position);
    FUZZ_CHECK((position.side0Pieces & position.side1Pieces) == 0);
    FUZZ_CHECK((position.kings & ~(position.side0Pieces | position.side1Pieces)) == 0);
    if (intact) {
        FUZZ_CHECK(indicator == picture.indicator);
        FUZZ_CHECK(settled == picture.settled);
        if (settled) {
            FUZZ_CHECK(position.side0Pieces == picture.light);
            FUZZ_CHECK(position.side1Pieces == picture.red);
            FUZZ_CHECK(position.kings == picture.kings);
        }
    }
    return 0;
}
