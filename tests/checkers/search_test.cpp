#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/search.h"
#include "test_positions.h"

using namespace checkers;

namespace {

constexpr CheckersMove M(int square, int direction) { return MoveCode(square, direction); }

bool ChainsEmpty(int depth) {
    for (int b = 0; b < TableBuckets; ++b) {
        if (Engine.table.heads[depth - 1][b] != -1) return false;
    }
    return true;
}

TEST(CheckersTranspositionTable, OpeningHashAndBucket) {
    EXPECT_EQ(PositionHash(OpeningPosition), 0xF700107Fu);
    EXPECT_EQ(PositionBucket(OpeningPosition), 7919u);
}

TEST(CheckersTranspositionTable, StoreProbeAndClearByDepth) {
    ClearTable(12);
    const CheckersPosition a = OpeningPosition;
    CheckersPosition b = a;
    b.flags = 1;  // same pieces, other side to move: a different position
    StoreEntry(a, 5, -42);
    EXPECT_EQ(ProbeTable(a, 5), -42);
    EXPECT_EQ(ProbeTable(a, 4), TableMiss);
    EXPECT_EQ(ProbeTable(b, 5), TableMiss);
    StoreEntry(a, 5, 7);  // a newer entry sits in front of the older one
    EXPECT_EQ(ProbeTable(a, 5), 7);
    EXPECT_EQ(Engine.table.entryCount, 2);
    ClearTable(12);
    EXPECT_EQ(ProbeTable(a, 5), TableMiss);
    EXPECT_EQ(Engine.table.entryCount, 0);
}

TEST(CheckersTranspositionTable, FullTableDropsFurtherStores) {
    ClearTable(3);
    for (uint32_t i = 0; i < TablePoolSize; ++i) StoreEntry({i, 0, 0, 0}, 3, static_cast<int32_t>(i));
    EXPECT_EQ(Engine.table.entryCount, TablePoolSize);
    const CheckersPosition late = {0, 1, 0, 0};
    StoreEntry(late, 3, 99);
    EXPECT_EQ(Engine.table.entryCount, TablePoolSize);
    EXPECT_EQ(ProbeTable(late, 3), TableMiss);
    EXPECT_EQ(ProbeTable({0, 0, 0, 0}, 3), 0);
    EXPECT_EQ(ProbeTable({TablePoolSize - 1, 0, 0, 0}, 3), TablePoolSize - 1);
    ClearTable(3);
    StoreEntry(late, 3, 99);
    EXPECT_EQ(ProbeTable(late, 3), 99);
}

TEST(CheckersSearch, BeginSearchSetsScoresFloorAndValues) {
    BeginSearch(OpeningPosition, 12);
    EXPECT_EQ(Engine.tableDepthFloor, 2);
    EXPECT_EQ(Engine.winScore[0], 256);
    EXPECT_EQ(Engine.winScore[11], 524288);
    EXPECT_EQ(Engine.winScore[12], 1048576);
    EXPECT_EQ(Engine.lossScore[12], -1048576);
    EXPECT_EQ(Engine.manCaptureValue, 2);
    EXPECT_EQ(Engine.kingCaptureValue, 3);
    EXPECT_EQ(Engine.promotionValue, 1);

    CheckersPosition sideOne = OpeningPosition;
    sideOne.flags = 1;
    BeginSearch(sideOne, MaxRootDepth);
    EXPECT_EQ(Engine.winScore[MaxRootDepth], 256 << MaxRootDepth);
    EXPECT_EQ(Engine.manCaptureValue, -2);
    EXPECT_EQ(Engine.kingCaptureValue, -3);
    EXPECT_EQ(Engine.promotionValue, -1);
}

// At depth 12 the nodes of depths 2 to 11 store; the root (12), depth 1 and
// the horizon never do.
TEST(CheckersSearch, OnlyTheUpperDepthsUseTheTable) {
    Engine.random.Seed(3);
    MoveList list;
    const int32_t count = ListMoves(OpeningPosition, list);
    const CheckersMove move = ChooseMove(OpeningPosition, list, count, 12);
    EXPECT_EQ(MoveSquare(move) / 4, 5) << "a man of row 5 steps first";
    EXPECT_TRUE(ChainsEmpty(12));
    EXPECT_FALSE(ChainsEmpty(11));
    EXPECT_FALSE(ChainsEmpty(2));
    EXPECT_TRUE(ChainsEmpty(1));
}

TEST(CheckersSearch, SingleMoveIsReturnedWithoutSearch) {
    SetScoreValues(1);
    ClearTable(12);
    StoreEntry(OpeningPosition, 4, 11);
    const uint64_t nodes = Engine.searchNodeCount;
    Engine.random.Seed(9);
    MoveList list;
    const CheckersPosition forced = Position({21, 28, 29}, {17});
    ASSERT_EQ(ListMoves(forced, list), 1);
    EXPECT_EQ(ChooseMove(forced, list, 1, 12), M(21, 1));
    EXPECT_EQ(Engine.searchNodeCount, nodes);
    EXPECT_EQ(Engine.manCaptureValue, -2);
    EXPECT_EQ(ProbeTable(OpeningPosition, 4), 11);
    const int next = Engine.random.Next();
    Engine.random.Seed(9);
    EXPECT_EQ(next, Engine.random.Next()) << "no random number was drawn";
}

TEST(CheckersSearch, DepthZeroPicksAtRandomWithoutSearch) {
    MoveList list;
    const int32_t count = ListMoves(OpeningPosition, list);
    Engine.random.Seed(5);
    const int r = Engine.random.Next();
    Engine.random.Seed(5);
    const uint64_t nodes = Engine.searchNodeCount;
    EXPECT_EQ(ChooseMove(OpeningPosition, list, count, 0), list[(r * count) >> 15]);
    EXPECT_EQ(Engine.searchNodeCount, nodes);
}

// A side without a move loses, worth more the more depth is left, whatever
// was won on the way.
TEST(CheckersSearch, NodeWithoutMovesIsALossForItsSide) {
    BeginSearch(OpeningPosition, 12);
    const CheckersPosition rootSideStuck = Position({}, {4});
    const CheckersPosition otherSideStuck = Position({4}, {}, {}, 1);
    const MoveList none{};
    for (const int depth : {0, 1, 5, 12}) {
        for (const int score : {0, 9, -7}) {
            EXPECT_EQ(SearchMax(rootSideStuck, none, 0, depth, score, INT32_MAX), Engine.lossScore[depth]);
            EXPECT_EQ(SearchMin(otherSideStuck, none, 0, depth, score, INT32_MIN), Engine.winScore[depth]);
        }
    }
}

// 12/1 leaves the side 1 man on 4 without a move (8 is taken and 13 blocks
// the jump); 13/0 loses a man and 13/1 wins only later.
TEST(CheckersSearch, MoveThatLeavesNoReplyScoresTheWin) {
    const CheckersPosition root = Position({12, 13}, {4});
    MoveList list;
    const int32_t count = ListMoves(root, list);
    ASSERT_EQ(count, 3);
    BeginSearch(root, 12);
    EXPECT_EQ(SearchMax(root, list, count, 12, 0, INT32_MAX), 524288);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Engine.random.Seed(seed);
        ListMoves(root, list);
        EXPECT_EQ(ChooseMove(root, list, count, 12), M(12, 1)) << "seed " << seed;
    }
}

// Two moves leave the list unshuffled; of equal values the move examined
// first, the last in the list, is kept.
TEST(CheckersSearch, EqualMovesKeepTheOneExaminedFirst) {
    const CheckersPosition root = Position({21}, {0});
    MoveList list;
    const int32_t count = ListMoves(root, list);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ChooseMove(root, list, count, 1), M(21, 1));
    EXPECT_EQ(ChooseMove(root, list, count, 3), M(21, 1));
}

// 24/1 jumps twice (4) and is then recaptured (-2); 22/1 takes a king (3) and
// is safe. Only by going on with the pending jump at the root's own depth
// does the search see the recapture at depth 1.
TEST(CheckersSearch, PendingRootMoveKeepsItsDepth) {
    const CheckersPosition root = Position({22, 24, 28}, {18, 21, 13, 4}, {18});
    MoveList list;
    const int32_t count = ListMoves(root, list);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ChooseMove(root, list, count, 1), M(22, 1));
}

// With the table out of the way, the cut-offs must not change the value of a
// node: compare with plain minimax over the same scores.
int32_t PlainValue(const CheckersPosition& position, int depth, int32_t score, bool maximise) {
    MoveList list;
    const int32_t count = ListMoves(position, list);
    int32_t best = maximise ? Engine.lossScore[depth] : Engine.winScore[depth];
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition child = position;
        const int32_t s = score + MakeMove(child, list[i]);
        int32_t v = s;
        if (depth > 0) {
            const bool pending = (child.flags & CapturePendingBit) != 0;
            v = pending ? PlainValue(child, depth, s, maximise) : PlainValue(child, depth - 1, s, !maximise);
        }
        best = maximise ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(CheckersSearch, CutOffsKeepTheMinimaxValue) {
    std::mt19937 random(77);
    int compared = 0;
    for (int game = 0; game < 12; ++game) {
        CheckersPosition position = OpeningPosition;
        for (int ply = 0; ply < 80; ++ply) {
            MoveList list;
            const int32_t count = ListMoves(position, list);
            if (count == 0) break;
            if (ply % 8 == 3) {
                for (int depth = 1; depth <= 4; ++depth) {
                    BeginSearch(position, depth);
                    Engine.tableDepthFloor = INT32_MAX;
                    ASSERT_EQ(SearchMax(position, list, count, depth, 0, INT32_MAX),
                              PlainValue(position, depth, 0, true));
                    ASSERT_EQ(SearchMin(position, list, count, depth, 0, INT32_MIN),
                              PlainValue(position, depth, 0, false));
                    ++compared;
                }
            }
            MakeMove(position, list[random() % count]);
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
