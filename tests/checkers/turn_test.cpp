// Dravelo's turn on synthetic screens; the desk records the drags it makes.
#include <gtest/gtest.h>

#include <vector>

#include "checkers/engine/moves.h"
#include "checkers/turn.h"
#include "desk.h"
#include "tests/checkers/board_screen.h"
#include "tests/checkers/test_positions.h"

namespace {

constexpr PixelColour Light = 0xD0D0D0, LightKing = 0x903000, Red = 0xC00000, RedKing = 0xF0F090;

struct Drag {
    framework::ScreenPoint press, release;
};

std::vector<Drag> Drags() {
    std::vector<Drag> drags;
    framework::ScreenPoint press{};
    for (const desk::InputEvent& e : desk::TheDesk().Inputs()) {
        if (e.kind == desk::InputEvent::LeftDown) press = {e.x, e.y};
        if (e.kind == desk::InputEvent::LeftUp) drags.push_back({press, {e.x, e.y}});
    }
    return drags;
}

// The window point of a drag, as the game sees it.
framework::ScreenPoint InWindow(framework::ScreenPoint p) { return {p.x - GameRect.left, p.y - GameRect.top}; }

void Turn(const BoardScreen& board) {
    framework::RunSettings settings{};
    framework::CursorGlide glide{};
    EXPECT_EQ(CheckersTurn(GameRect, board.Frame(), settings, glide), framework::TurnVerdict::GoOn);
}

class CheckersTurnTest : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        desk::TheDesk().Reset({});
        SetCursorPos(5, 5);
        ResetCheckersPlay();
    }
};

TEST_P(CheckersTurnTest, OpeningAsLightStepsAManFromRowFiveAndPutsTheCursorBack) {
    BoardScreen board(GetParam());
    board.Indicator(Light);
    board.Squares(0xFFF00000, Light);
    board.Squares(0x00000FFF, Red);
    Turn(board);

    ASSERT_EQ(Drags().size(), 1u);
    const Drag drag = Drags()[0];
    const framework::ScreenPoint from = InWindow(drag.press), to = InWindow(drag.release);
    int32_t fromSquare = -1, toSquare = -1;
    for (int32_t s = 0; s < SquareCount; ++s) {
        if (SquarePoint(s) == from) fromSquare = s;
        if (SquarePoint(s) == to) toSquare = s;
    }
    ASSERT_GE(fromSquare, 20);
    ASSERT_LE(fromSquare, 23);
    EXPECT_EQ(SquareRow(toSquare), 4);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 5);
    EXPECT_EQ(cursor.y, 5);
    // The move is played on the game position: the other side is to move.
    const CheckersPosition after = TheCheckersPlay().position;
    EXPECT_EQ(after.side0Pieces, (0xFFF00000u & ~(1u << fromSquare)) | 1u << toSquare);
    EXPECT_EQ(after.side1Pieces, 0x00000FFFu);
    EXPECT_EQ(after.flags, SideToMoveBit);
}

TEST_P(CheckersTurnTest, AsRedTheRedPiecesBecomeSideZeroAndALightKingASideOneKing) {
    // Red at the bottom: one red man on 29 that can only step to 24 or 25, a light king
    // on 2 and a light man on 7, far away.
    BoardScreen board(GetParam());
    board.Indicator(Red);
    board.Square(29, Red);
    board.Square(2, LightKing);
    board.Square(7, Light);
    Turn(board);
    ASSERT_EQ(Drags().size(), 1u);
    EXPECT_EQ(InWindow(Drags()[0].press), SquarePoint(29));
    const CheckersPosition after = TheCheckersPlay().position;
    EXPECT_EQ(after.side1Pieces, Squares({2, 7}));
    EXPECT_EQ(after.kings, Squares({2}));
    EXPECT_TRUE(after.side0Pieces == Squares({24}) || after.side0Pieces == Squares({25}));
}

TEST_P(CheckersTurnTest, NothingHappensWithoutThePlayersColourOrWhileASquareMoves) {
    for (PixelColour indicator :
         {PixelColour{0x903000}, PixelColour{0xF0F090}, PixelColour{0xD0D0C0}, PixelColour{0x808080}, Light}) {
        BoardScreen board(GetParam());
        board.Indicator(indicator);
        board.Squares(0xFFF00000, Light);
        board.Squares(0x00000FFF, Red);
        if (indicator == Light) board.Square(9, 0xD0D0C0);
        Turn(board);
    }
    EXPECT_TRUE(Drags().empty());
    EXPECT_EQ(TheCheckersPlay().movesMade, 0u);
    EXPECT_EQ(TheCheckersPlay().position.flags, 0u);
}

TEST_P(CheckersTurnTest, AMultipleJumpTakesTwoPassesAndTheSecondListsOnlyThePendingPiece) {
    BoardScreen board(GetParam());
    board.Indicator(Light);
    board.Squares(Squares({22, 30}), Light);
    board.Squares(Squares({18, 10, 3}), Red);
    Turn(board);
    ASSERT_EQ(Drags().size(), 1u);
    EXPECT_EQ(InWindow(Drags()[0].press), (framework::ScreenPoint{291, 274}));
    EXPECT_EQ(InWindow(Drags()[0].release), (framework::ScreenPoint{367, 198}));
    EXPECT_EQ(TheCheckersPlay().position.flags, CapturePendingBit | 15u << 16);

    // The board after the first jump, and a light man on 25 that could jump 21 if the
    // capture were not pending on 15.
    BoardScreen next(GetParam());
    next.Indicator(Light);
    next.Squares(Squares({15, 30, 25}), Light);
    next.Squares(Squares({10, 3, 21}), Red);
    Turn(next);
    ASSERT_EQ(Drags().size(), 2u);
    EXPECT_EQ(InWindow(Drags()[1].press), SquarePoint(15));
    EXPECT_EQ(InWindow(Drags()[1].release), SquarePoint(6));
    EXPECT_EQ(TheCheckersPlay().position.flags, SideToMoveBit);
}

TEST_P(CheckersTurnTest, APendingCaptureWhosePieceNeverLandedIsDropped) {
    // The drag of a jump that must go on is lost: the board still shows the piece where
    // it was. The pending capture names an empty square, and keeping it would stop the
    // player for good.
    BoardScreen board(GetParam());
    board.Indicator(Light);
    board.Squares(Squares({22, 30}), Light);
    board.Squares(Squares({18, 10, 3}), Red);
    Turn(board);
    ASSERT_EQ(TheCheckersPlay().position.flags, CapturePendingBit | 15u << 16);
    Turn(board);
    ASSERT_EQ(Drags().size(), 2u);
    EXPECT_EQ(InWindow(Drags()[1].press), SquarePoint(22));
    EXPECT_EQ(InWindow(Drags()[1].release), SquarePoint(15));
    EXPECT_EQ(TheCheckersPlay().position.flags, CapturePendingBit | 15u << 16);
}

TEST_P(CheckersTurnTest, ALostContinuationIsMadeAgainWithTheSamePiece) {
    // The first jump lands; the drag that goes on from 15 is lost, so the board still
    // shows the piece on 15. The game waits for that piece; a list of every capture would
    // also offer the man on 25 three jumps and a crown (over 21, 13 and 5), far better,
    // which the game refuses for good.
    BoardScreen board(GetParam());
    board.Indicator(Light);
    board.Squares(Squares({22, 30}), Light);
    board.Squares(Squares({18, 10, 3}), Red);
    Turn(board);
    BoardScreen next(GetParam());
    next.Indicator(Light);
    next.Squares(Squares({15, 30, 25}), Light);
    next.Squares(Squares({10, 3, 21, 13, 5}), Red);
    for (int pass = 0; pass < 4; ++pass) Turn(next);
    ASSERT_EQ(Drags().size(), 5u);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(InWindow(Drags()[i].press), SquarePoint(15)) << "drag " << i;
        EXPECT_EQ(InWindow(Drags()[i].release), SquarePoint(6)) << "drag " << i;
    }
}

TEST_P(CheckersTurnTest, CrowdedBoardsOverrunNothing) {
    // 32 kings of one colour, of both colours, and 32 men: nothing can move.
    const PixelColour layouts[][2] = {{LightKing, LightKing}, {LightKing, RedKing}, {Light, Red}};
    for (const auto& layout : layouts) {
        BoardScreen board(GetParam());
        board.Indicator(Light);
        board.Squares(0x0000FFFF, layout[0]);
        board.Squares(0xFFFF0000, layout[1]);
        Turn(board);
    }
    EXPECT_TRUE(Drags().empty());
    // Sixteen kings of one side on open rows offer more moves than twelve pieces could;
    // the move list has room for them all.
    BoardScreen board(GetParam());
    const uint32_t oddRows = 0xF0F0F0F0;
    board.Squares(oddRows, LightKing);
    CheckersPosition read{};
    ASSERT_TRUE(ReadSquares(GameRect, board.Frame(), read));
    MoveList list;
    const int32_t count = ListMoves(read, list);
    EXPECT_GT(count, 48);
    EXPECT_LE(count, MoveListCapacity);
}

INSTANTIATE_TEST_SUITE_P(Depths, CheckersTurnTest, testing::Values(16, 32));

}  // namespace
