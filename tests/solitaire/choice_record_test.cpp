// Quorvin's choices, recorded: the engine plays shuffled deals by itself (every
// card known, a turned-up card named as the screen would name it), once with
// the table emptied at each deal as the turn driver does and once against a
// table already full of other records. For each deal the record holds the
// number of turns, a digest of the moves chosen and the entries the table
// holds at the end. A faster table must give the very same record.
//
// The record is data/choice_record.txt; on a difference the whole new record
// is written beside the test program as choice_record.actual.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/visited.h"

using namespace solitaire;

namespace {

constexpr int RecordDeals = 48;
constexpr int MaxTurns = 400;

struct Deal {
    SolitairePosition start;
    uint8_t hidden[ColumnCount][ColumnCount];  // face-down cards, deepest first
};

Deal ShuffledDeal(uint32_t seed) {
    std::mt19937 rng(seed);
    uint8_t deck[CardCount];
    for (int i = 0; i < CardCount; ++i) deck[i] = uint8_t(i);
    for (int i = CardCount - 1; i > 0; --i) std::swap(deck[i], deck[rng() % uint32_t(i + 1)]);
    Deal deal{};
    int next = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        for (int j = 0; j < k; ++j) deal.hidden[k][j] = deck[next++];
        deal.start.faceDownCount[k] = uint8_t(k);
        deal.start.faceUp[k][0] = deck[next++];
        deal.start.faceUpCount[k] = 1;
    }
    while (next < CardCount) deal.start.stockWaste[deal.start.stockCount++] = deck[next++];
    return deal;
}

void FillWithOtherRecords() {
    ClearVisited();
    for (int i = 0; i < VisitedEntryCapacity; ++i) {
        SolitairePosition filler{};
        filler.stockWaste[0] = uint8_t(i);
        filler.stockWaste[1] = uint8_t(i >> 8);
        filler.spare[0] = 1;  // no position in play has this byte set
        if (FindVisited(filler) == NotVisited) AddVisited(filler, 0);
    }
}

std::string PlayDeal(uint32_t seed, bool fullTable) {
    const Deal deal = ShuffledDeal(seed);
    if (fullTable) {
        FillWithOtherRecords();
    } else {
        ClearVisited();
    }
    SolitairePosition p = deal.start;
    uint64_t digest = 0xcbf29ce484222325ull;
    int turns = 0;
    for (; turns < MaxTurns && !IsWon(p); ++turns) {
        const SolitaireMove m = ChooseUnvisitedMove(p);
        for (int i = 0; i < 4; ++i) digest = (digest ^ ((m >> (8 * i)) & 0xFF)) * 0x100000001b3ull;
        if (m == NoMove) break;
        ApplyMove(p, m);
        if (MoveKind(m) == TurnUp) {
            const int k = MoveOperand1(m);
            p.faceDownCount[k] -= 1;
            p.faceUp[k][0] = deal.hidden[k][p.faceDownCount[k]];
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "deal %" PRIu32 "%s turns %d won %d moves %016" PRIx64 " entries %d", seed,
                  fullTable ? " full" : "", turns, IsWon(p) ? 1 : 0, digest, VisitedContents().entryCount);
    return line;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SolitaireChoiceRecord, SameChoicesAsRecorded) {
    const std::vector<std::string> recorded = ReadLines(SOLITAIRE_TEST_DATA "/choice_record.txt");
    std::vector<std::string> actual;
    for (int d = 0; d < RecordDeals; ++d) actual.push_back(PlayDeal(uint32_t(1000 + d), false));
    for (int d = 0; d < RecordDeals / 8; ++d) actual.push_back(PlayDeal(uint32_t(1000 + d), true));
    ClearVisited();
    if (actual != recorded) {
        std::ofstream out("choice_record.actual");
        for (const std::string& line : actual) out << line << '\n';
        size_t first = 0;
        while (first < actual.size() && first < recorded.size() && actual[first] == recorded[first]) ++first;
        FAIL() << "the choices differ from the record at line " << first + 1
               << ":\n  recorded: " << (first < recorded.size() ? recorded[first] : "(none)")
               << "\n  now:      " << (first < actual.size() ? actual[first] : "(none)");
    }
}

}  // namespace
