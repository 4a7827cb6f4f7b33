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

TEST_P(CheckersTurnTest, APendingCaptureWithNoJumpLeftIsDroppedForTheWholeBoard) {
    // The king on 14 jumps 18, lands on 23 and must go on over 26. Then the board changes
    // under the pending capture: another of the player's pieces stands on 23 and has no
    // jump (a new game began, or the capture was never the game's). Listing only the jumps
    // from 23 would offer nothing in every pass for good.
    struct Case {
        const char* what;
        uint32_t light, red;
    };
    const Case cases[] = {
        {"a new game", 0xFFF00000, 0x00000FFF},
        {"a man on 23 with nothing to take", Squares({23, 29}), Squares({0, 1})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        BoardScreen board(GetParam());
        board.Indicator(Light);
        board.Square(14, LightKing);
        board.Squares(Squares({18, 26, 0}), Red);
        Turn(board);
        ASSERT_EQ(TheCheckersPlay().position.flags, CapturePendingBit | 23u << 16);

        BoardScreen next(GetParam());
        next.Indicator(Light);
        next.Squares(k.light, Light);
        next.Squares(k.red, Red);
        Turn(next);
        ASSERT_EQ(Drags().size(), 2u);
        EXPECT_EQ(TheCheckersPlay().position.flags, SideToMoveBit);
        EXPECT_EQ(TheCheckersPlay().movesMade, 2u);
    }
}

TEST_P(CheckersTurnTest, DragsThatChangeNothingForTwoSecondsEndIt) {
    // The same opening after every drag: a picture of a board, not a game. The drags go
    // on, one a pass (a tenth of a second apart here, to keep the searches few), and the
    // turn asks the loop to end once they have changed nothing for two seconds.
    BoardScreen board(GetParam());
    board.Indicator(Light);
    board.Squares(0xFFF00000, Light);
    board.Squares(0x00000FFF, Red);
    framework::RunSettings settings{};
    framework::CursorGlide glide{};
    auto pass = [&](const BoardScreen& shown) {
        const framework::TurnVerdict verdict = CheckersTurn(GameRect, shown.Frame(), settings, glide);
        Sleep(100);
        return verdict;
    };
    int32_t passes = 1;
    while (passes < 100 && pass(board) == framework::TurnVerdict::GoOn) ++passes;
    EXPECT_EQ(passes, 22);  // the first unchanged board a tenth of a second after the first drag
    EXPECT_EQ(int32_t(Drags().size()), passes - 1);  // the last pass drags no more

    // A board that changes between the drags, however many were lost before, starts the
    // count afresh.
    ResetCheckersPlay();
    BoardScreen changed(GetParam());
    changed.Indicator(Light);
    changed.Squares(0xFFF00000 & ~Squares({20}), Light);
    changed.Squares(0x00000FFF | Squares({16}), Red);
    for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(pass(board), framework::TurnVerdict::GoOn);
    EXPECT_EQ(pass(changed), framework::TurnVerdict::GoOn);
    for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(pass(board), framework::TurnVerdict::GoOn);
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
