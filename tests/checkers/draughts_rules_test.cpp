// The stand-in game's rules against Dravelo's engine: written apart, they must agree on
// every position of many random games.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "checkers/engine/moves.h"
#include "games/checkers/draughts_opponent.h"
#include "games/checkers/draughts_rules.h"
#include "tests/checkers/test_positions.h"

namespace {

using draughts::Piece;
using draughts::Side;

int32_t SquareOf(int row, int col) { return 4 * row + col / 2; }

// The bottom side is the engine's side 0.
CheckersPosition ToEngine(const draughts::Position& p) {
    CheckersPosition e{0, 0, 0, p.ToMove() == Side::Top ? SideToMoveBit : 0};
    for (int row = 0; row < draughts::BoardSize; ++row)
        for (int col = 0; col < draughts::BoardSize; ++col) {
            const Piece piece = p.At(row, col);
            if (piece == Piece::None) continue;
            const uint32_t bit = 1u << SquareOf(row, col);
            (draughts::BelongsTo(piece, Side::Bottom) ? e.side0Pieces : e.side1Pieces) |= bit;
            if (draughts::IsKing(piece)) e.kings |= bit;
        }
    if (p.Continuing()) e.flags |= CapturePendingBit | uint32_t(SquareOf(p.ContinueRow(), p.ContinueCol())) << 16;
    return e;
}

CheckersMove ToEngine(draughts::Move m) {
    const int direction = 2 * (m.toRow > m.fromRow) + (m.toCol > m.fromCol);
    return MoveCode(SquareOf(m.fromRow, m.fromCol), direction);
}

std::vector<CheckersMove> Sorted(std::vector<CheckersMove> moves) {
    std::sort(moves.begin(), moves.end());
    return moves;
}

TEST(DraughtsRules, AgreeWithTheEngineOverManyRandomGames) {
    std::mt19937 rng(20261223);
    int positions = 0, continuations = 0, crownings = 0, kingJumps = 0;
    for (int game = 0; game < 3000; ++game) {
        draughts::Position p;
        p.Start(game % 2 ? Side::Top : Side::Bottom);
        for (int ply = 0; ply < 400; ++ply) {
            const CheckersPosition e = ToEngine(p);
            draughts::MoveSet moves;
            p.LegalMoves(moves);
            MoveList list;
            const int32_t n = ListMoves(e, list);
            std::vector<CheckersMove> ours;
            for (int i = 0; i < moves.count; ++i) ours.push_back(ToEngine(moves.moves[size_t(i)]));
            ASSERT_EQ(Sorted(ours), Sorted(std::vector<CheckersMove>(list.begin(), list.begin() + n)))
                << "game " << game << " ply " << ply;
            ++positions;
            if (moves.count == 0) break;

            const draughts::Move m = moves.moves[size_t(std::uniform_int_distribution<int>(0, moves.count - 1)(rng))];
            kingJumps += m.IsJump() && draughts::IsKing(p.At(m.fromRow, m.fromCol));
            CheckersPosition after = e;
            MakeMove(after, ToEngine(m));
            const draughts::MoveEffect effect = p.Play(m);
            continuations += !effect.turnPasses;
            crownings += effect.crowned;
            ASSERT_EQ(ToEngine(p), after) << "game " << game << " ply " << ply;
        }
    }
    // The games went through what matters, many times over.
    EXPECT_GT(positions, 100000);
    EXPECT_GT(continuations, 1000);
    EXPECT_GT(crownings, 1000);
    EXPECT_GT(kingJumps, 1000);
}

TEST(DraughtsRules, HandPositions) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bottomMen, topMen, bottomKings;
        size_t moves;
    };
    // Bottom to move; the count of legal moves.
    const Case cases[] = {
        {"a capture is compulsory", {{5, 2}, {7, 0}}, {{4, 3}}, {}, 1},
        {"no jump off the board", {{4, 1}}, {{3, 0}}, {}, 1},
        {"men do not capture backwards", {{3, 2}}, {{4, 3}}, {}, 2},
        {"a king captures backwards", {}, {{4, 3}}, {{3, 2}}, 1},
        {"a lone king in the middle has four steps", {}, {}, {{3, 2}}, 4},
        {"either of two captures", {{5, 2}, {5, 6}}, {{4, 3}, {4, 5}}, {}, 2},
    };
    for (const Case& c : cases) {
        draughts::Position p;
        p.Clear(Side::Bottom);
        for (auto [r, col] : c.bottomMen) p.Put(r, col, Piece::BottomMan);
        for (auto [r, col] : c.topMen) p.Put(r, col, Piece::TopMan);
        for (auto [r, col] : c.bottomKings) p.Put(r, col, Piece::BottomKing);
        draughts::MoveSet moves;
        p.LegalMoves(moves);
        EXPECT_EQ(size_t(moves.count), c.moves) << c.what;
    }

    // A jump that crowns ends the turn, though the new king could jump on.
    draughts::Position p;
    p.Clear(Side::Bottom);
    p.Put(2, 1, Piece::BottomMan);
    p.Put(1, 2, Piece::TopMan);
    p.Put(1, 4, Piece::TopMan);
    const draughts::MoveEffect effect = p.Play({2, 1, 0, 3});
    EXPECT_TRUE(effect.crowned);
    EXPECT_TRUE(effect.turnPasses);
    EXPECT_EQ(p.At(0, 3), Piece::BottomKing);
    EXPECT_EQ(p.ToMove(), Side::Top);
}

TEST(DraughtsOpponent, LooksAheadFromDepthTwoAndPlaysOnlyLegalMoves) {
    std::mt19937 rng(7);
    // Top's last man on (2, 3): the step to (3, 4) walks into a capture and loses the
    // game, the step to (3, 2) does not.
    draughts::Position p;
    p.Clear(Side::Top);
    p.Put(2, 3, Piece::TopMan);
    p.Put(4, 5, Piece::BottomMan);
    for (int depth = 2; depth <= 6; ++depth)
        for (int draw = 0; draw < 10; ++draw)
            EXPECT_EQ(draughts::ChooseOpponentMove(p, {depth}, rng), (draughts::Move{2, 3, 3, 2})) << depth;
    for (int depth = 0; depth <= 3; ++depth) {
        p.Start(Side::Top);
        for (int i = 0; i < 60; ++i) {
            draughts::MoveSet moves;
            p.LegalMoves(moves);
            if (moves.count == 0) break;
            const draughts::Move m = draughts::ChooseOpponentMove(p, {depth}, rng);
            ASSERT_TRUE(p.IsLegal(m)) << depth;
            p.Play(m);
        }
    }
}

}  // namespace
