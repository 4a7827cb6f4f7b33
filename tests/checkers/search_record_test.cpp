// What the search does, recorded: for positions of random games, each searched
// at depths 1 to 8 (and the odd ones also with a minimising root), the move
// chosen, the nodes visited, the entries stored and a digest of the whole
// table (every entry and every chain head the search used). A faster engine
// must give the very same record, line for line. A second record does the
// same for positions no game reaches: sides that share squares, kings on empty
// squares, flags with any bits.
//
// The records are data/search_record.txt and data/odd_search_record.txt. On a
// difference the test names the first line that differs and writes the whole
// new record beside the test program as search_record.actual (or
// odd_search_record.actual).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/search.h"

using namespace checkers;

namespace {

constexpr int RecordPositions = 120;
constexpr int OddRecordPositions = 600;

// Positions met in random games, a few per game, capture-pending ones included.
std::vector<CheckersPosition> RecordedPositions() {
    std::mt19937 random(4242);
    std::vector<CheckersPosition> positions;
    MoveList list;
    while (static_cast<int>(positions.size()) < RecordPositions) {
        CheckersPosition position = OpeningPosition;
        const int stride = 3 + static_cast<int>(random() % 9);
        for (int ply = 0; ply < 200 && static_cast<int>(positions.size()) < RecordPositions; ++ply) {
            const int32_t count = ListMoves(position, list);
            if (count == 0) break;
            if (ply % stride == stride - 1) positions.push_back(position);
            MakeMove(position, list[random() % count]);
        }
    }
    return positions;
}

// FNV-1a over 32-bit words.
struct Digest {
    uint64_t value = 0xcbf29ce484222325ull;
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xFF;
            value *= 0x100000001b3ull;
        }
    }
};

uint64_t TableDigest(int32_t depth) {
    Digest digest;
    const TranspositionTable& table = Engine.table;
    for (int32_t d = 1; d <= depth; ++d) {
        for (int32_t b = 0; b < TableBuckets; ++b) digest.Add(static_cast<uint32_t>(table.heads[d - 1][b]));
    }
    for (int32_t i = 0; i < table.entryCount; ++i) {
        const TranspositionEntry& e = table.pool[i];
        digest.Add(static_cast<uint32_t>(e.next));
        digest.Add(static_cast<uint32_t>(e.value));
        digest.Add(e.position.side0Pieces);
        digest.Add(e.position.side1Pieces);
        digest.Add(e.position.kings);
        digest.Add(e.position.flags);
    }
    return digest.value;
}

std::string RecordLine(const CheckersPosition& position, int32_t depth, uint32_t seed) {
    MoveList list;
    const int32_t count = ListMoves(position, list);
    ResetEngine();
    Engine.random.Seed(seed);
    const CheckersMove move = count > 0 ? ChooseMove(position, list, count, depth) : 0xFFFFFFFF;
    const int32_t searched = depth < 0 ? -depth : depth;
    char line[200];
    std::snprintf(line, sizeof line,
                  "%08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " depth %d move %d/%d nodes %" PRIu64
                  " entries %d table %016" PRIx64,
                  position.side0Pieces, position.side1Pieces, position.kings, position.flags, depth,
                  count > 0 ? MoveSquare(move) : -1, count > 0 ? MoveDirection(move) : -1, Engine.searchNodeCount,
                  Engine.table.entryCount, TableDigest(searched));
    return line;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Four words of any kind: a few pieces a side, sometimes on the same squares,
// kings sometimes off the pieces, flags sometimes with any bits.
std::vector<CheckersPosition> OddPositions() {
    std::mt19937 random(977);
    std::vector<CheckersPosition> positions;
    auto squares = [&random](uint32_t count) {
        uint32_t mask = 0;
        for (uint32_t i = 0; i < count; ++i) mask |= uint32_t{1} << (random() % 32);
        return mask;
    };
    MoveList list;
    while (static_cast<int>(positions.size()) < OddRecordPositions) {
        CheckersPosition p = {squares(1 + random() % 9), squares(1 + random() % 9), 0,
                              static_cast<uint32_t>(random() % 2)};
        const uint32_t kind = random() % 4;
        if (kind != 0) p.side1Pieces &= ~p.side0Pieces;
        p.kings = squares(random() % 5) & (kind == 3 ? 0xFFFFFFFFu : p.side0Pieces | p.side1Pieces);
        if (random() % 8 == 0) p.flags = static_cast<uint32_t>(random());
        if (random() % 8 == 0) p.flags |= CapturePendingBit | ((random() % 32) << 16);
        if (ListMoves(p, list) > 0) positions.push_back(p);
    }
    return positions;
}

void ExpectRecord(const char* name, const std::vector<std::string>& actual) {
    const std::vector<std::string> recorded = ReadLines(std::string(CHECKERS_TEST_DATA "/") + name + ".txt");
    if (actual == recorded) return;
    std::ofstream out(std::string(name) + ".actual");
    for (const std::string& line : actual) out << line << '\n';
    size_t first = 0;
    while (first < actual.size() && first < recorded.size() && actual[first] == recorded[first]) ++first;
    FAIL() << "the search differs from " << name << " at line " << first + 1
           << ":\n  recorded: " << (first < recorded.size() ? recorded[first] : "(none)")
           << "\n  now:      " << (first < actual.size() ? actual[first] : "(none)");
}

TEST(CheckersSearchRecord, SameMovesNodesAndEntriesAsRecorded) {
    std::vector<std::string> actual;
    const std::vector<CheckersPosition> positions = RecordedPositions();
    for (size_t i = 0; i < positions.size(); ++i) {
        for (int32_t depth = 1; depth <= 8; ++depth) {
            const uint32_t seed = static_cast<uint32_t>(i * 16 + depth);
            actual.push_back(RecordLine(positions[i], depth, seed));
            if (i % 2 == 1) actual.push_back(RecordLine(positions[i], -depth, seed));
        }
    }
    ExpectRecord("search_record", actual);
}

TEST(CheckersSearchRecord, OddPositionsAsRecorded) {
    std::vector<std::string> actual;
    const std::vector<CheckersPosition> positions = OddPositions();
    for (size_t i = 0; i < positions.size(); ++i) {
        const int32_t depth = 1 + static_cast<int32_t>(i % 7);
        actual.push_back(RecordLine(positions[i], i % 3 == 2 ? -depth : depth, static_cast<uint32_t>(i + 1)));
    }
    ExpectRecord("odd_search_record", actual);
}

}  // namespace
