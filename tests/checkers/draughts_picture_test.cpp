// The stand-in's picture read back by Dravelo's reader, over positions of real play:
// what the reader makes of the screen must be the game's position, for either colour
// of the player, at depths 16 and 32, and the picture painted piece by piece must be
// the picture painted whole.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "checkers/board_reader.h"
#include "games/checkers/draughts_session.h"
#include "tests/support/test_screen.h"

namespace {

using checkers::IndicatorReading;
using draughts::Piece;
using draughts::Side;

constexpr framework::WindowRect Place{31, 17, 31 + draughts::WindowWidth, 17 + draughts::WindowHeight};

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(draughts::WindowWidth) * draughts::WindowHeight);
    standin::Canvas Canvas() {
        return {pixels.data(), draughts::WindowWidth, draughts::WindowHeight, draughts::WindowWidth};
    }
};

TestScreen OnScreen(const Picture& picture, int32_t depth) {
    TestScreen screen(560, 440, depth, 4);
    for (int y = 0; y < draughts::WindowHeight; ++y)
        for (int x = 0; x < draughts::WindowWidth; ++x)
            screen.Set(Place.left + x, Place.top + y, picture.pixels[size_t(y) * draughts::WindowWidth + size_t(x)]);
    return screen;
}

// The position as the reader gives it: light pieces as side 0.
checkers::CheckersPosition Expected(const draughts::Position& p, draughts::Colour player) {
    checkers::CheckersPosition e{0, 0, 0, 0};
    for (int s = 0; s < 32; ++s) {
        const int row = s >> 2, col = 2 * (s & 3) + 1 - (row & 1);
        const Piece piece = p.At(row, col);
        if (piece == Piece::None) continue;
        const bool light = draughts::BelongsTo(piece, Side::Bottom) == (player == draughts::Colour::Light);
        (light ? e.side0Pieces : e.side1Pieces) |= 1u << s;
        if (draughts::IsKing(piece)) e.kings |= 1u << s;
    }
    return e;
}

int CentreX(int col) { return draughts::BoardLeft + draughts::SquareSize * col + draughts::SquareSize / 2; }
int CentreY(int row) { return draughts::BoardTop + draughts::SquareSize * row + draughts::SquareSize / 2; }

TEST(DraughtsPicture, ReadBackOverRealPlayInEitherColour) {
    for (draughts::Colour colour : {draughts::Colour::Light, draughts::Colour::Red}) {
        draughts::Settings settings;
        settings.seed = 3;
        settings.colour = colour;
        settings.first = draughts::FirstMove::Alternate;
        settings.opponentDepth = 1;
        draughts::Session session(settings);
        std::mt19937 rng(11);
        Picture kept;
        standin::Canvas canvas = kept.Canvas();
        standin::ChangedRects changed;
        session.Paint(canvas, true, changed);
        const IndicatorReading mine =
            colour == draughts::Colour::Light ? IndicatorReading::PlayerLight : IndicatorReading::PlayerRed;
        int readings = 0, kingsSeen = 0, unsettledSeen = 0;
        while (session.FinishedGames() < 3) {
            changed.Clear();
            session.Paint(canvas, false, changed);
            ASSERT_FALSE(session.PictureChanged());
            const bool read = readings % 3 == 0;  // every third picture, at both depths
            ++readings;
            if (read) {
                draughts::Session copy = session;
                Picture whole;
                standin::Canvas wholeCanvas = whole.Canvas();
                standin::ChangedRects all;
                copy.Paint(wholeCanvas, true, all);
                ASSERT_EQ(whole.pixels, kept.pixels) << "after " << readings << " pictures";
                for (int32_t depth : {16, 32}) {
                    const TestScreen screen = OnScreen(kept, depth);
                    const framework::ScreenFrame frame = screen.Frame();
                    // The player's colour shows while it is to move, a jump that must go on
                    // settling included.
                    const bool playerToMove = session.CurrentPhase() == draughts::Phase::PlayerToMove ||
                                              (session.CurrentPhase() == draughts::Phase::Settling &&
                                               session.GetPosition().ToMove() == Side::Bottom);
                    EXPECT_EQ(checkers::ReadIndicator(Place, frame) == mine, playerToMove);
                    checkers::CheckersPosition masks{};
                    const bool settled = checkers::ReadSquares(Place, frame, masks);
                    const bool moving = session.CurrentPhase() == draughts::Phase::Settling ||
                                        session.CurrentPhase() == draughts::Phase::OpponentMoving;
                    EXPECT_EQ(settled, !moving);
                    unsettledSeen += !settled;
                    if (settled) {
                        ASSERT_EQ(masks, Expected(session.GetPosition(), colour));
                        kingsSeen += masks.kings != 0;
                    }
                }
            }
            if (session.CurrentPhase() == draughts::Phase::PlayerToMove) {
                // A random legal move by press and release, as a user makes it.
                draughts::MoveSet moves;
                session.GetPosition().LegalMoves(moves);
                const draughts::Move m =
                    moves.moves[size_t(std::uniform_int_distribution<int>(0, moves.count - 1)(rng))];
                session.Mouse(CentreX(m.fromCol), CentreY(m.fromRow), standin::MouseButton::Left, true);
                session.Mouse(CentreX(m.toCol) + 9, CentreY(m.toRow) - 9, standin::MouseButton::Left, false);
            } else {
                session.Tick(10);
            }
        }
        EXPECT_GT(kingsSeen, 0);
        EXPECT_GT(unsettledSeen, 0);
    }
}

// Every colour of the picture, over a whole game in either colour, is one of the twenty
// that a screen of 256 colours always keeps or one of the game's palette, which it
// realizes there.
TEST(DraughtsPicture, EveryColourIsStaticOrInThePalette) {
    const std::set<uint32_t> statics = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                        0xc0c0c0, 0xc0dcc0, 0xa6caf0, 0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000,
                                        0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    const std::vector<uint32_t>& palette = draughts::PaletteColours();
    std::set<uint32_t> known(palette.begin(), palette.end());
    EXPECT_EQ(known.size(), palette.size());
    EXPECT_LE(palette.size(), 236u);
    for (uint32_t c : palette) EXPECT_EQ(statics.count(c), 0u) << std::hex << c;
    known.insert(statics.begin(), statics.end());
    for (draughts::Colour colour : {draughts::Colour::Light, draughts::Colour::Red}) {
        draughts::Settings settings;
        settings.seed = 4;
        settings.colour = colour;
        draughts::Session session(settings);
        std::mt19937 rng(5);
        Picture kept;
        standin::Canvas canvas = kept.Canvas();
        standin::ChangedRects changed;
        session.Paint(canvas, true, changed);
        std::set<uint32_t> seen(kept.pixels.begin(), kept.pixels.end());
        for (int step = 0; session.FinishedGames() < 1; ++step) {
            if (session.CurrentPhase() == draughts::Phase::PlayerToMove) {
                draughts::MoveSet moves;
                session.GetPosition().LegalMoves(moves);
                const draughts::Move m = moves.moves[size_t(rng() % unsigned(moves.count))];
                session.Mouse(CentreX(m.fromCol), CentreY(m.fromRow), standin::MouseButton::Left, true);
                if (step % 7 == 0) {  // the piece held, its square highlighted
                    changed.Clear();
                    session.Paint(canvas, false, changed);
                    seen.insert(kept.pixels.begin(), kept.pixels.end());
                }
                session.Mouse(CentreX(m.toCol), CentreY(m.toRow), standin::MouseButton::Left, false);
            } else {
                session.Tick(10);
            }
            changed.Clear();
            session.Paint(canvas, false, changed);
            if (step % 5 == 0) seen.insert(kept.pixels.begin(), kept.pixels.end());
        }
        for (uint32_t c : seen) EXPECT_EQ(known.count(c), 1u) << std::hex << "colour " << c;
    }
}

}  // namespace
