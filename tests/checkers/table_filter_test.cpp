// The filter in front of the transposition table may only make probes
// faster: whatever has been stored, cleared, overflowed or dropped, a probe
// answers what a walk of the position's chain answers, the front-most match.
#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/search.h"

using namespace checkers;

namespace {

// The chain walk as the table is laid out: from the chain's head through the
// pool, the first entry with the same four words.
int32_t ChainAnswer(const CheckersPosition& position, int32_t depth, uint32_t bucket) {
    const TranspositionTable& table = Engine.table;
    for (int32_t i = table.heads[depth - 1][bucket]; i >= 0; i = table.pool[i].next) {
        if (table.pool[i].position == position) return table.pool[i].value;
    }
    return TableMiss;
}

CheckersPosition RandomPosition(std::mt19937& random) {
    return {static_cast<uint32_t>(random()), static_cast<uint32_t>(random()), static_cast<uint32_t>(random()),
            static_cast<uint32_t>(random() & 1)};
}

// More positions than a line has room for that share one line of the filter
// at this depth, whatever its size.
std::vector<CheckersPosition> CrowdedLine(int32_t depth, int count) {
    std::vector<CheckersPosition> crowd;
    const auto line = [depth](const CheckersPosition& p) { return FilterKeyOf(p, depth) & (FilterMaxLines - 1); };
    const uint32_t target = line({0x100, 0x2000, 0, 0});
    for (uint32_t i = 0; static_cast<int>(crowd.size()) < count; ++i) {
        const CheckersPosition p = {i, 0x2000, 0, 0};
        if (line(p) == target) crowd.push_back(p);
    }
    return crowd;
}

// Pairs of different positions with the very same filter key at this depth:
// the same tag in the same line, whatever the filter's size.
std::vector<std::pair<CheckersPosition, CheckersPosition>> KeyTwins(int32_t depth, int count) {
    std::vector<std::pair<CheckersPosition, CheckersPosition>> twins;
    std::unordered_map<uint32_t, CheckersPosition> seen;
    for (uint32_t i = 0; static_cast<int>(twins.size()) < count; ++i) {
        const CheckersPosition p = {i * 0x9E3779B1u, 0x00F00000u, i & 0x0F0F0000u, i & 1};
        const auto [at, added] = seen.emplace(FilterKeyOf(p, depth), p);
        if (!added) twins.push_back({at->second, p});
    }
    return twins;
}

struct Stored {
    CheckersPosition position;
    int32_t depth;
};

void ExpectProbesMatchChains(const std::vector<Stored>& probes) {
    for (const Stored& s : probes) {
        const uint32_t bucket = PositionBucket(s.position);
        ASSERT_EQ(ProbeTable(s.position, s.depth), ChainAnswer(s.position, s.depth, bucket))
            << std::hex << s.position.side0Pieces << " " << s.position.side1Pieces << " depth " << s.depth;
        const uint32_t otherBucket = (bucket + 1) % TableBuckets;
        ASSERT_EQ(ProbeTable(s.position, s.depth, otherBucket), ChainAnswer(s.position, s.depth, otherBucket));
    }
}

// Many positions over several depths, as the filter grows to its largest,
// where it keeps entry indices; the same positions again with new values; an
// overflowing line; entries filed by a caller under another chain than the
// position's own.
TEST(CheckersTableFilter, ProbesAnswerWhatTheChainsAnswer) {
    ClearTable(12);
    std::mt19937 random(31);
    std::vector<Stored> probes;
    for (int i = 0; i < 300000; ++i) {
        const Stored s = {RandomPosition(random), 2 + static_cast<int32_t>(random() % 3) * 3};
        StoreEntry(s.position, s.depth, static_cast<int32_t>(random() % 1000));
        probes.push_back(s);
    }
    for (int i = 0; i < 20000; i += 7) {
        StoreEntry(probes[i].position, probes[i].depth, -5 - i);  // the newer value comes first in the chain
    }
    for (const CheckersPosition& p : CrowdedLine(3, 3 * FilterLineTags)) {
        StoreEntry(p, 3, 77);
        probes.push_back({p, 3});
        probes.push_back({p, 4});
    }
    for (int i = 0; i < 2000; ++i) {
        const CheckersPosition p = RandomPosition(random);
        StoreEntry(p, 5, (PositionBucket(p) + 1) % TableBuckets, 123);
        probes.push_back({p, 5});
    }
    const size_t stored = probes.size();
    for (size_t i = 0; i < stored; i += 5) probes.push_back({probes[i].position, probes[i].depth + 1});
    for (int i = 0; i < 20000; ++i) probes.push_back({RandomPosition(random), 2 + static_cast<int32_t>(random() % 8)});
    ExpectProbesMatchChains(probes);
    EXPECT_EQ(ProbeTable(probes[7].position, probes[7].depth), -12);
    EXPECT_EQ(Engine.table.filter.lineCount, FilterIndexedLines);
}

// Entries that share a key: a probe must pass over the newer ones of another
// position to reach its own, answer the newest of its own, and find nothing
// for a twin never stored; the same while the filter grows under them, into
// the size that keeps entry indices.
TEST(CheckersTableFilter, TwinKeysAnswerTheNewestEqualEntry) {
    constexpr int32_t Depth = 7;
    const auto twins = KeyTwins(Depth, 12);
    ClearTable(10);
    std::mt19937 random(3);
    std::vector<Stored> probes;
    for (size_t t = 0; t < twins.size(); ++t) {
        const auto& [older, newer] = twins[t];
        StoreEntry(older, Depth, 1000 + static_cast<int32_t>(t));
        StoreEntry(newer, Depth, 2000 + static_cast<int32_t>(t));
        StoreEntry(newer, Depth, 3000 + static_cast<int32_t>(t));
        // Enough others between the twins that the filter doubles more than once.
        for (int i = 0; i < 30000; ++i) StoreEntry(RandomPosition(random), Depth, 5);
        probes.push_back({older, Depth});
        probes.push_back({newer, Depth});
        ExpectProbesMatchChains(probes);
        EXPECT_EQ(ProbeTable(older, Depth), 1000 + static_cast<int32_t>(t));
        EXPECT_EQ(ProbeTable(newer, Depth), 3000 + static_cast<int32_t>(t));
    }
    EXPECT_EQ(Engine.table.filter.lineCount, FilterIndexedLines);
    ClearTable(10);
    for (const auto& [older, newer] : twins) {
        StoreEntry(newer, Depth, 9);
        EXPECT_EQ(ProbeTable(older, Depth), TableMiss);
        EXPECT_EQ(ProbeTable(newer, Depth), 9);
        EXPECT_EQ(ProbeTable(newer, Depth + 1), TableMiss);
    }
}

// A line filled to its last place without overflowing answers from every
// place, first and last included; one store more overflows it, and it walks.
// In a small filter and in one that keeps entry indices, whose other entries
// fill part of the line first.
TEST(CheckersTableFilter, FullAndOverflowedLinesAnswerFromEveryPlace) {
    const CheckersPosition first = CrowdedLine(2, 1)[0];
    const uint32_t line = FilterKeyOf(first, 2) & (FilterMaxLines - 1);
    for (const bool indexed : {false, true}) {
        for (const int32_t extra : {0, 1, 2}) {
            ClearTable(4);
            int32_t filled = 0;
            std::mt19937 random(17);
            while (indexed && Engine.table.filter.lineCount < FilterIndexedLines) {
                const CheckersPosition p = RandomPosition(random);
                StoreEntry(p, 2, -1);
                filled += (FilterKeyOf(p, 2) & (FilterMaxLines - 1)) == line;
            }
            const std::vector<CheckersPosition> crowd = CrowdedLine(2, FilterLineTags - filled + extra);
            std::vector<Stored> probes;
            for (size_t i = 0; i < crowd.size(); ++i) {
                StoreEntry(crowd[i], 2, static_cast<int32_t>(i));
                probes.push_back({crowd[i], 2});
            }
            const TableFilter& filter = Engine.table.filter;
            ASSERT_EQ(filter.lines[line & (filter.lineCount - 1)].header,
                      extra == 0 ? FilterLineTags : 0x8000 | FilterLineTags);
            ExpectProbesMatchChains(probes);
            for (size_t i = 0; i < crowd.size(); ++i) EXPECT_EQ(ProbeTable(crowd[i], 2), static_cast<int32_t>(i));
        }
    }
}

// An entry filed in another chain than its own bucket's is found in that
// chain only, and its line's other entries still answer as their chains.
TEST(CheckersTableFilter, EntriesInForeignChainsAnswerOnlyThere) {
    ClearTable(6);
    const std::vector<CheckersPosition> crowd = CrowdedLine(5, 6);
    std::vector<Stored> probes;
    for (size_t i = 0; i < crowd.size(); ++i) {
        StoreEntry(crowd[i], 5, static_cast<int32_t>(i));
        probes.push_back({crowd[i], 5});
    }
    const uint32_t foreign = (PositionBucket(crowd[2]) + 1) % TableBuckets;
    StoreEntry(crowd[2], 5, foreign, 77);
    ExpectProbesMatchChains(probes);
    EXPECT_EQ(ProbeTable(crowd[2], 5), 2);
    EXPECT_EQ(ProbeTable(crowd[2], 5, foreign), 77);
    EXPECT_EQ(ProbeTable(crowd[3], 5, foreign), TableMiss);
}

// A clear empties only the depths up to its own; a deeper chain still leads
// into the pool, whose entries the next stores write over.
TEST(CheckersTableFilter, DeeperChainsLeftByAClearAreWalked) {
    ClearTable(12);
    std::mt19937 random(5);
    std::vector<Stored> probes;
    for (int i = 0; i < 5000; ++i) {
        const Stored s = {RandomPosition(random), i % 2 == 0 ? 4 : 9};
        StoreEntry(s.position, s.depth, i);
        probes.push_back(s);
    }
    ClearTable(6);
    for (int i = 0; i < 3000; ++i) {
        const Stored s = {RandomPosition(random), i % 2 == 0 ? 4 : 9};
        StoreEntry(s.position, s.depth, -i);
        probes.push_back(s);
    }
    ExpectProbesMatchChains(probes);
    // Grown to the size that keeps entry indices after the smaller clear.
    for (int i = 0; i < 600000; ++i) {
        const Stored s = {RandomPosition(random), i % 2 == 0 ? 4 : 9};
        StoreEntry(s.position, s.depth, i);
        if (i % 64 == 0) probes.push_back(s);
    }
    EXPECT_EQ(Engine.table.filter.lineCount, FilterIndexedLines);
    ExpectProbesMatchChains(probes);
}

// Once the pool is full every further store is dropped; the filter, at its
// largest and with overflowing lines, still answers as the chains do.
TEST(CheckersTableFilter, FullPoolAnswersAsTheChains) {
    ClearTable(3);
    std::mt19937 random(8);
    std::vector<Stored> probes;
    for (int32_t i = 0; i < TablePoolSize; ++i) {
        const Stored s = {RandomPosition(random), 3};
        StoreEntry(s.position, s.depth, i);
        if (i % 500 == 0) probes.push_back(s);
    }
    for (int i = 0; i < 1000; ++i) {
        const Stored late = {RandomPosition(random), 3};
        StoreEntry(late.position, late.depth, 1);
        probes.push_back(late);
    }
    EXPECT_EQ(Engine.table.entryCount, TablePoolSize);
    ExpectProbesMatchChains(probes);
    EXPECT_EQ(ProbeTable(probes.back().position, 3), TableMiss);
}

// After real searches, every entry the search filed, at its own depth.
TEST(CheckersTableFilter, SearchedTablesAnswerAsTheChains) {
    std::mt19937 random(12);
    CheckersPosition position = OpeningPosition;
    MoveList list;
    for (int ply = 0; ply < 40; ++ply) {
        const int32_t count = ListMoves(position, list);
        if (count == 0) break;
        if (ply % 10 == 9) {
            Engine.random.Seed(static_cast<uint32_t>(ply));
            ChooseMove(position, list, count, 12);
            std::vector<Stored> probes;
            for (int32_t depth = 1; depth <= 12; ++depth) {
                for (int32_t b = 0; b < TableBuckets; ++b) {
                    for (int32_t i = Engine.table.heads[depth - 1][b]; i >= 0; i = Engine.table.pool[i].next) {
                        probes.push_back({Engine.table.pool[i].position, depth});
                    }
                }
            }
            ASSERT_GT(probes.size(), 1000u);
            ExpectProbesMatchChains(probes);
        }
        MakeMove(position, list[random() % count]);
    }
}

}  // namespace
