#include <gtest/gtest.h>

#include <cstring>

#include "solitaire/engine/position.h"
#include "test_positions.h"

using namespace solitaire;

namespace {

TEST(SolitaireCardTables, SuitBoundariesAndColours) {
    struct Case {
        int code, colour, suit, rank;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  {12, 0, 0, 12}, {13, 1, 1, 0}, {25, 1, 1, 12},
        {26, 1, 2, 0}, {38, 1, 2, 12}, {39, 0, 3, 0}, {51, 0, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CardColour[c.code], c.colour);
        EXPECT_EQ(CardSuit[c.code], c.suit);
        EXPECT_EQ(CardRank[c.code], c.rank);
    }
}

TEST(SolitairePosition, FieldsLandOnTheirBytes) {
    SolitairePosition p{};
    p.faceUp[4][9] = 0xAB;
    p.faceDownCount[6] = 0xCD;
    p.faceUpCount[0] = 0xEF;
    unsigned char bytes[160];
    std::memcpy(bytes, &p, sizeof bytes);
    EXPECT_EQ(bytes[31 + 16 * 4 + 9], 0xAB);
    EXPECT_EQ(bytes[149], 0xCD);
    EXPECT_EQ(bytes[150], 0xEF);
}

TEST(SolitairePosition, WonOnlyWithFourCompleteFoundations) {
    SolitairePosition p{};
    for (uint8_t& count : p.foundationCount) {
        count = 13;
    }
    EXPECT_TRUE(IsWon(p));
    p.foundationCount[3] = 12;
    EXPECT_FALSE(IsWon(p));
}

}  // namespace
