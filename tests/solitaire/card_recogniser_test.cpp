// The card recogniser over the stand-in's card faces at every depth, and over patches
// that are no card.
#include <gtest/gtest.h>

#include <vector>

#include "games/solitaire/klondike_picture.h"
#include "solitaire/card_recogniser.h"
#include "tests/solitaire/table_screen.h"

using namespace solitaire;

namespace {

constexpr int32_t Depths[] = {8, 15, 16, 24, 32};
constexpr int CanvasWidth = 100, CanvasHeight = 140;

// Cards painted at (10, 10) on felt, each optionally covered by a card 15 rows lower,
// as a run in a column covers them; the anchor is (11, 11).
TestScreen Painted(int32_t depth, const std::vector<klondike::Card>& cards, bool back = false) {
    std::vector<uint32_t> pixels(CanvasWidth * CanvasHeight, 0x008000);
    standin::Canvas canvas{pixels.data(), CanvasWidth, CanvasHeight, CanvasWidth};
    if (back) klondike::PaintBack(canvas, 10, 10);
    for (size_t i = 0; i < cards.size(); ++i) klondike::PaintFace(canvas, 10, 10 + 15 * int(i), cards[i]);
    TestScreen screen(CanvasWidth, CanvasHeight, depth, 3);
    for (int y = 0; y < CanvasHeight; ++y)
        for (int x = 0; x < CanvasWidth; ++x) screen.Set(x, y, pixels[y * CanvasWidth + x]);
    return screen;
}

TEST(CardRecogniser, NamesEveryFaceAtEveryDepthAloneAndCovered) {
    for (int32_t depth : Depths) {
        for (uint8_t suit = 0; suit < 4; ++suit) {
            for (uint8_t rank = 0; rank < 13; ++rank) {
                const klondike::Card card{suit, rank};
                const int32_t code = suit * 13 + rank;
                SCOPED_TRACE(testing::Message()
                             << "depth " << depth << ", suit " << int(suit) << " rank " << int(rank));
                TestScreen alone = Painted(depth, {card});
                EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(alone), 11, 11), code);
                // An ace is never covered in a column: nothing goes onto it.
                if (rank == 0) continue;
                const klondike::Card next{uint8_t((suit + 1) % 4), uint8_t(rank - 1)};
                TestScreen covered = Painted(depth, {card, next});
                EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(covered), 11, 11), code);
            }
        }
    }
}

TEST(CardRecogniser, BacksAndFeltAreNoCard) {
    for (int32_t depth : Depths) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(Painted(depth, {}, true)), 11, 11), -1);
        EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(Painted(depth, {})), 11, 11), -1);
    }
}

TEST(CardRecogniser, UniformPatches) {
    struct Case {
        uint32_t colour;
        int32_t expected;
    } cases[] = {
        {0xffffff, -1},  // rank 4 by the tree, but the sample (5, 5) is white
        {0x008000, -1},  // felt
        {0x000000, 4},   // rank 4 of suit 0
        {0xff0000, 30},  // rank 4 of suit 2: the red suit probe lies at (23, 9)
        {0x080808, -1},  // dark grey keeps a bit above the low three: not black
    };
    for (const Case& c : cases) {
        TestScreen screen(64, 32, 32);
        screen.Fill(c.colour);
        EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(screen), 0, 0), c.expected) << std::hex << c.colour;
    }
}

TEST(CardRecogniser, AnAcePatternTakesItsSuitFromOnePixel) {
    struct Case {
        uint32_t ink;
        uint32_t suitPixel;
        int32_t expected;
    } cases[] = {{0x000000, 0xffffff, 39}, {0x000000, 0x000000, 0}, {0xff0000, 0xffffff, 13}, {0xff0000, 0xff0000, 26}};
    for (const Case& c : cases) {
        TestScreen screen(64, 32, 24);
        screen.Fill(0xffffff);
        screen.Set(3, 11, c.ink);
        screen.Set(8, 18, c.suitPixel);
        EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(screen), 0, 0), c.expected);
    }
}

TEST(CardRecogniser, NearTheScreenEdgeReadsNothingOutside) {
    TestScreen screen(8, 8, 32);
    screen.Fill(0xffffff);
    // The probes leave the 8 x 8 surface; they answer a colour that is no ink.
    EXPECT_EQ(RecogniseCard(table_test::QuorvinFrame(screen), 4, 4), -1);
}

}  // namespace
