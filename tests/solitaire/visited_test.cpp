/*
 * Checks the table of visited positions and the move choice that relies on it. Positions are built
 * from raw bytes or from cards, looked up, entered, and looked up again, while the table's counts,
 * bucket heads and links are read directly. The table is shared state that outlives a test, so the
 * tests that use it clear it first. A lookup must come before an add, because the add files under
 * the bucket that the lookup remembered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "solitaire/engine/visited.h"
#include "test_positions.h"

using namespace solitaire;

namespace {

// Bytes not listed are zero, each index must be below 160, and a value keeps only its low 8 bits.
// The raw copy needs a position of at least 160 bytes.
SolitairePosition WithBytes(std::initializer_list<std::pair<int, int>> bytes) {
    unsigned char raw[160] = {};
    for (auto [index, value] : bytes) {
        raw[index] = uint8_t(value);
    }
    SolitairePosition p;
    std::memcpy(&p, raw, sizeof raw);
    return p;
}

// The first FindVisited miss is what AddVisited files under.
void Enter(const SolitairePosition& p, int32_t value) {
    // A failed ASSERT returns from this helper only: the add is skipped, but the calling test runs
    // on.
    ASSERT_EQ(FindVisited(p), NotVisited);
    AddVisited(p, value);
}

TEST(SolitairePositionHash, KnownValuesAndBuckets) {
    struct Case {
        SolitairePosition position;
        uint32_t hash;
        int32_t bucket;
    };
    // The bucket is not just the low bits of the hash: 1073741824 is 2 to the power 30, with its
    // low 12 bits zero, yet it lands in bucket 1024 while hash 0 lands in bucket 0.
    const Case cases[] = {
        {WithBytes({}), 0u, 0},
        {WithBytes({{24, 1}}), 64u, 4032},
        {WithBytes({{0, 1}}), 1u, 4095},
        {WithBytes({{155, 1}}), 1073741824u, 1024},
        {WithBytes({{23, 23}, {24, 1}, {25, 1}, {31, 12}, {150, 1}}), 3760209992u, 2482},
        {WithBytes({{27, 13}, {28, 13}, {29, 13}, {30, 13}}), 1183221379u, 3349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hash);
        EXPECT_EQ(PositionHash(c.position), c.hash);
        EXPECT_EQ(VisitedBucket(PositionHash(c.position)), c.bucket);
    }
}

TEST(SolitaireVisitedTable, FindsWhatWasEnteredAndNothingElse) {
    ClearVisited();
    SolitairePosition p{};
    PutColumn(p, 2, 1, {Card(1, 4)});
    Enter(p, 0);
    EXPECT_EQ(FindVisited(p), 0);

    // A leftover byte beyond a count makes a different position.
    SolitairePosition leftover = p;
    leftover.faceUp[2][1] = Card(0, 3);
    Enter(leftover, 5);
    EXPECT_EQ(FindVisited(leftover), 5);
    EXPECT_EQ(FindVisited(p), 0);
    EXPECT_EQ(VisitedContents().entryCount, 2);

    ClearVisited();
    EXPECT_EQ(FindVisited(p), NotVisited);
    EXPECT_EQ(FindVisited(leftover), NotVisited);
    EXPECT_EQ(VisitedContents().entryCount, 0);
}

TEST(SolitaireVisitedTable, OneBucketHoldsAChainNewestFirst) {
    // Two different records that share a bucket.
    const SolitairePosition a = WithBytes({{0, 1}});
    SolitairePosition b{};
    const int32_t bucket = VisitedBucket(PositionHash(a));
    // Tries 16-bit patterns in bytes 40 and 41 until one shares a's bucket. Byte 0 stays zero, so
    // b can never equal a. The loop may also run out, hence the ASSERT after it.
    for (int i = 1; i < 65536 && VisitedBucket(PositionHash(b)) != bucket; ++i) {
        b = WithBytes({{40, i & 0xFF}, {41, i >> 8}});
    }
    ASSERT_EQ(VisitedBucket(PositionHash(b)), bucket);

    ClearVisited();
    Enter(a, 1);
    Enter(b, 2);
    EXPECT_EQ(FindVisited(a), 1);
    EXPECT_EQ(FindVisited(b), 2);
    // Entries are numbered from 0 after a clear, so a is 0 and b is 1. The chain runs head 1, then
    // 0, then -1 for its end.
    EXPECT_EQ(VisitedContents().bucketHeads[bucket], 1);
    EXPECT_EQ(VisitedContents().entries[1].next, 0);
    EXPECT_EQ(VisitedContents().entries[0].next, -1);

    // A second copy of a, filed in the same (still remembered) bucket, is
    // the newest and so the one met first.
    AddVisited(a, 7);
    EXPECT_EQ(FindVisited(a), 7);
    EXPECT_EQ(FindVisited(b), 2);
}

TEST(SolitaireVisitedTable, FullTableEntersNothingMore) {
    ClearVisited();
    for (int i = 0; i < VisitedEntryCapacity; ++i) {
        // The number is split over two bytes to make each position distinct: 0x1234 gives 0x34 and
        // 0x12, the entry looked up after the loop.
        SolitairePosition p = WithBytes({{0, i & 0xFF}, {1, i >> 8}, {2, 1}});
        Enter(p, i);
    }
    ASSERT_EQ(VisitedContents().entryCount, VisitedEntryCapacity);
    EXPECT_EQ(FindVisited(WithBytes({{0, 0x34}, {1, 0x12}, {2, 1}})), 0x1234);

    // Copied before the extra add, so that a head changed by it would show.
    std::vector<int32_t> heads(VisitedContents().bucketHeads, VisitedContents().bucketHeads + VisitedBucketCount);
    const SolitairePosition extra = WithBytes({{5, 5}});
    Enter(extra, 0);
    EXPECT_EQ(VisitedContents().entryCount, VisitedEntryCapacity);
    EXPECT_TRUE(std::equal(heads.begin(), heads.end(), VisitedContents().bucketHeads));
    EXPECT_EQ(FindVisited(extra), NotVisited);

    // The move choice still answers with the first new result.
    SolitairePosition stock{};
    stock.stockCount = 1;
    // With no room to record the result, the second call still finds it new and repeats the draw.
    EXPECT_EQ(ChooseUnvisitedMove(stock), MakeMove(Draw));
    EXPECT_EQ(ChooseUnvisitedMove(stock), MakeMove(Draw));
    ClearVisited();
}

// One call puts the table and the move choice back to their start-up state.
TEST(SolitaireVisitedTable, ResetVisitedStateEmptiesEverything) {
    ClearVisited();
    const SolitairePosition p = WithBytes({{0, 5}, {24, 1}});
    Enter(p, 3);
    ResetVisitedState();
    EXPECT_EQ(VisitedContents().entryCount, 0);
    // Read before the lookup below, since a miss changes the remembered bucket.
    EXPECT_EQ(VisitedContents().rememberedBucket, 0);
    for (const int32_t head : VisitedContents().bucketHeads) ASSERT_EQ(head, -1);
    EXPECT_EQ(FindVisited(p), NotVisited);
}

TEST(SolitaireChooseUnvisitedMove, TakesTheNextNewCandidateEachCall) {
    SolitairePosition p{};
    PutWaste(p, {Card(3, 5)});
    PutColumn(p, 2, 1, {Card(1, 6)});
    PutColumn(p, 5, 1, {Card(2, 6)});
    // These five columns have a face-down card and nothing face up, which gives the five TU names.
    for (int k : {0, 1, 3, 4, 6}) {
        PutColumn(p, k, 1, {});
    }
    const SolitairePosition before = p;
    const std::vector<std::string> names = GeneratedNames(p);
    ASSERT_EQ(names, (std::vector<std::string>{"TU0", "TU1", "TU3", "TU4", "TU6", "WC2", "WC5", "TW"}));

    ClearVisited();
    for (const std::string& expected : names) {
        // Each call enters the result it picks, so the next call passes over it: TU0 first, then
        // TU1.
        EXPECT_EQ(MoveName(ChooseUnvisitedMove(p)), expected);
    }
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
    EXPECT_EQ(VisitedContents().entryCount, int32_t(names.size()));

    // Every result seen: no move, nothing entered.
    EXPECT_EQ(ChooseUnvisitedMove(p), NoMove);
    EXPECT_EQ(VisitedContents().entryCount, int32_t(names.size()));
    // The position itself was never entered.
    EXPECT_EQ(FindVisited(p), NotVisited);
}

TEST(SolitaireChooseUnvisitedMove, SingleCandidateThenNoMove) {
    ClearVisited();
    SolitairePosition p{};
    p.stockCount = 1;
    EXPECT_EQ(ChooseUnvisitedMove(p), MakeMove(Draw));
    EXPECT_EQ(ChooseUnvisitedMove(p), NoMove);
    // An empty position has no candidate, so the count stays at the one entry from the draw.
    EXPECT_EQ(ChooseUnvisitedMove(SolitairePosition{}), NoMove);
    EXPECT_EQ(VisitedContents().entryCount, 1);

    // The entry is the drawn result, not the position passed in.
    SolitairePosition drawn = p;
    ApplyMove(drawn, MakeMove(Draw));
    EXPECT_EQ(FindVisited(drawn), 0);
}

}  // namespace
