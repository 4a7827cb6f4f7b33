#include <gtest/gtest.h>

#include "checkers/board_reader.h"
#include "tests/checkers/board_screen.h"
#include "tests/checkers/test_positions.h"

namespace {

constexpr int32_t Depths[] = {16, 32};

TEST(CheckersBoardReader, SquarePointsFollowTheBoardGrid) {
    // Row r, column k of the board lies at (139 + 38k, 84 + 38r).
    for (int32_t s = 0; s < SquareCount; ++s) {
        const framework::ScreenPoint p = SquarePoint(s);
        EXPECT_EQ(p.x, 139 + 38 * SquareColumn(s)) << s;
        EXPECT_EQ(p.y, 84 + 38 * SquareRow(s)) << s;
    }
    EXPECT_EQ(SquarePoint(22), (framework::ScreenPoint{291, 274}));
    EXPECT_EQ(SquarePoint(15), (framework::ScreenPoint{367, 198}));
}

TEST(CheckersBoardReader, Indicator) {
    struct Case {
        PixelColour colour;
        IndicatorReading expected;
    };
    const Case cases[] = {
        {0xD0D0D0, IndicatorReading::PlayerLight}, {0xDFDCDA, IndicatorReading::PlayerLight},
        {0xC00000, IndicatorReading::PlayerRed},   {0xCF0F0F, IndicatorReading::PlayerRed},
        {0x903000, IndicatorReading::NoMove},      {0xF0F090, IndicatorReading::NoMove},
        {0xD0D0C0, IndicatorReading::NoMove},      {0xE0E0E0, IndicatorReading::NoMove},
        {0xB0B0B0, IndicatorReading::NoMove},      {0xC01000, IndicatorReading::NoMove},
    };
    for (int32_t depth : Depths)
        for (const Case& c : cases) {
            BoardScreen board(depth);
            board.Indicator(c.colour);
            EXPECT_EQ(ReadIndicator(GameRect, board.Frame()), c.expected) << std::hex << c.colour << " at " << depth;
        }
}

// The colour of one square, alone on the board.
TEST(CheckersBoardReader, SquareColours) {
    struct Case {
        PixelColour colour;
        bool light, red, king, settled;
    };
    const Case cases[] = {
        {0xD0D0D0, true, false, false, true},   {0xDFDFDF, true, false, false, true},
        {0x903000, true, false, true, true},    {0x9F3F0F, true, false, true, true},
        {0xC00000, false, true, false, true},   {0xCC0808, false, true, false, true},
        {0xF0F090, false, true, true, true},    {0xFFFF9F, false, true, true, true},
        {0xD0D0C0, false, false, false, false}, {0xD4D4C4, false, false, false, false},
        {0xE0E0E0, false, false, false, true},  {0xC0C0C0, false, false, false, true},
        {0x35663A, false, false, false, true},  {0xD0D0B0, false, false, false, true},
    };
    for (int32_t depth : Depths)
        for (const Case& c : cases)
            for (int32_t square : {0, 13, 31}) {
                BoardScreen board(depth);
                board.Square(square, c.colour);
                CheckersPosition position{~0u, ~0u, ~0u, 0x12};
                const bool settled = ReadSquares(GameRect, board.Frame(), position);
                const uint32_t bit = uint32_t{1} << square;
                SCOPED_TRACE(testing::Message()
                             << std::hex << c.colour << std::dec << " on " << square << " at " << depth);
                EXPECT_EQ(settled, c.settled);
                EXPECT_EQ(position.side0Pieces, c.light ? bit : 0);
                EXPECT_EQ(position.side1Pieces, c.red ? bit : 0);
                EXPECT_EQ(position.kings, c.king ? bit : 0);
                EXPECT_EQ(position.flags, 0x12u) << "the reader leaves the flags alone";
            }
}

TEST(CheckersBoardReader, OpeningAndAnUnsettledBoard) {
    for (int32_t depth : Depths) {
        BoardScreen board(depth);
        board.Squares(0xFFF00000, 0xD0D0D0);
        board.Squares(0x00000FFF, 0xC00000);
        CheckersPosition position{};
        EXPECT_TRUE(ReadSquares(GameRect, board.Frame(), position));
        EXPECT_EQ(position, (CheckersPosition{0xFFF00000, 0x00000FFF, 0, 0}));

        // One square on the move spoils the pass; the rest is still read.
        board.Square(17, 0xD0D0C0);
        EXPECT_FALSE(ReadSquares(GameRect, board.Frame(), position));
        EXPECT_EQ(position.side0Pieces, 0xFFF00000u);
        EXPECT_EQ(position.side1Pieces, 0x00000FFFu);
    }
}

}  // namespace
