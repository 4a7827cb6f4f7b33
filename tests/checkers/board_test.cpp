#include <bit>
#include <random>

#include <gtest/gtest.h>

#include "checkers/engine/board.h"
#include "checkers/engine/masks.h"
#include "checkers/engine/search.h"

using namespace checkers;

namespace {

TEST(CheckersBoardTables, BitTablesAndOffBoardEntries) {
    EXPECT_EQ(SquareBit[OffBoard], 0u);
    EXPECT_EQ(BlockedBit[OffBoard], 0xFFFFFFFFu);
    for (int s = 0; s < 32; ++s) {
        EXPECT_EQ(SquareBit[s], 1u << s);
        EXPECT_EQ(BlockedBit[s], 1u << s);
        EXPECT_EQ(ClearBit[s], ~(1u << s));
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(NeighbourOrOff[s][d], Neighbour[s][d] < 0 ? OffBoard : Neighbour[s][d]);
        }
    }
}

TEST(CheckersBoardTables, SampleNeighbourRows) {
    struct Row {
        int square;
        int neighbours[4];
    };
    const Row rows[] = {
        {0, {-1, -1, 4, 5}},    {3, {-1, -1, 7, -1}},   {4, {-1, 0, -1, 8}},
        {5, {0, 1, 8, 9}},      {11, {7, -1, 15, -1}},  {17, {13, 14, 21, 22}},
        {20, {-1, 16, -1, 24}}, {28, {-1, 24, -1, -1}}, {31, {26, 27, -1, -1}},
    };
    for (const Row& row : rows) {
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(Neighbour[row.square][d], row.neighbours[d]) << "square " << row.square << " d " << d;
        }
    }
}

// Every neighbour is the diagonal step on the 8x8 board, checked through the
// board coordinates of the printed layout, and every pair is mutual.
TEST(CheckersBoardTables, NeighboursAreMutualDiagonalSteps) {
    const int rowStep[4] = {-1, -1, 1, 1};
    const int columnStep[4] = {-1, 1, -1, 1};
    for (int s = 0; s < 32; ++s) {
        const int row = s / 4;
        const int column = 2 * (s % 4) + (row % 2 == 0 ? 1 : 0);
        for (int d = 0; d < 4; ++d) {
            const int r = row + rowStep[d];
            const int c = column + columnStep[d];
            const int expected = (r < 0 || r > 7 || c < 0 || c > 7) ? -1 : 4 * r + c / 2;
            ASSERT_EQ(Neighbour[s][d], expected) << "square " << s << " d " << d;
            if (expected >= 0) {
                EXPECT_EQ(Neighbour[expected][3 - d], s);
            }
        }
    }
}

TEST(CheckersBoardTables, NeighbourCountsAlongTheEdges) {
    for (int s = 0; s < 32; ++s) {
        int count = 0;
        for (int d = 0; d < 4; ++d) count += Neighbour[s][d] >= 0;
        const int row = s / 4;
        const int column = SquareColumn(s);
        int expected = 4;
        if (s == 3 || s == 28) {
            expected = 1;
        } else if (row == 0 || row == 7 || column == 0 || column == 7) {
            expected = 2;
        }
        EXPECT_EQ(count, expected) << "square " << s;
    }
}

TEST(CheckersBoardPosition, OpeningPosition) {
    EXPECT_EQ(std::popcount(OpeningPosition.side0Pieces), 12);
    EXPECT_EQ(std::popcount(OpeningPosition.side1Pieces), 12);
    EXPECT_EQ(OpeningPosition.side0Pieces, 0xFFF00000u);
    EXPECT_EQ(OpeningPosition.side1Pieces, 0x00000FFFu);
    EXPECT_EQ(OpeningPosition.kings, 0u);
    EXPECT_EQ(OpeningPosition.flags, 0u);
}

TEST(CheckersBoardTables, CountBitsOfFourMasks) {
    std::mt19937 random(5);
    const uint32_t edges[] = {0, 1, 0x80000000u, 0xFFFFFFFFu};
    for (const uint32_t a : edges) {
        for (const uint32_t b : edges) EXPECT_EQ(CountBits(a, b, ~a, b), 32 + 2 * std::popcount(b));
    }
    for (int i = 0; i < 10000; ++i) {
        const uint32_t m[4] = {uint32_t(random()), uint32_t(random()), uint32_t(random()), uint32_t(random())};
        ASSERT_EQ(CountBits(m[0], m[1], m[2], m[3]),
                  std::popcount(m[0]) + std::popcount(m[1]) + std::popcount(m[2]) + std::popcount(m[3]));
    }
}

// InitBoard is the engine's start-up: every piece of its state back to that of
// a program just started, then the generator seeded.
TEST(CheckersEngineState, InitBoardResetsEverythingAndSeeds) {
    BeginSearch(OpeningPosition, 12);
    StoreEntry(OpeningPosition, 4, 11);
    Engine.searchNodeCount = 99;
    InitBoard(77);
    EXPECT_EQ(Engine.manCaptureValue, 0);
    EXPECT_EQ(Engine.kingCaptureValue, 0);
    EXPECT_EQ(Engine.promotionValue, 0);
    EXPECT_EQ(Engine.winScore[12], 0);
    EXPECT_EQ(Engine.lossScore[12], 0);
    EXPECT_EQ(Engine.tableDepthFloor, 0);
    EXPECT_EQ(Engine.searchNodeCount, 0u);
    EXPECT_EQ(Engine.table.entryCount, 0);
    for (int32_t depth = 1; depth <= MaxRootDepth; ++depth) EXPECT_EQ(ProbeTable(OpeningPosition, depth), TableMiss);
    EXPECT_EQ(Engine.random.state, 77u) << "seeded from the argument";
    ResetEngine();
    EXPECT_EQ(Engine.random.state, 1u) << "the generator starts at state 1";
}

// The whole-mask shifts agree with the neighbour table for every square and
// direction, and the backward shift is the step the other way.
TEST(CheckersBoardTables, MaskShiftsFollowTheNeighbourTable) {
    for (int s = 0; s < 32; ++s) {
        const uint32_t bit = 1u << s;
        const uint32_t shifted[4] = {Shift<0>(bit), Shift<1>(bit), Shift<2>(bit), Shift<3>(bit)};
        const uint32_t back[4] = {ShiftBack<0>(bit), ShiftBack<1>(bit), ShiftBack<2>(bit), ShiftBack<3>(bit)};
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(shifted[d], SquareBit[NeighbourOrOff[s][d]]) << "square " << s << " direction " << d;
            EXPECT_EQ(back[d], SquareBit[NeighbourOrOff[s][3 - d]]) << "square " << s << " direction " << d;
        }
    }
}

TEST(CheckersBoardPosition, PendingSquareReadsTheHighHalf) {
    EXPECT_EQ(PendingSquare(CapturePendingBit + (15u << 16)), 15);
    EXPECT_EQ(PendingSquare(1 + CapturePendingBit + (31u << 16)), 31);
}

}  // namespace
