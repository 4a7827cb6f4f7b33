// Long random plays from shuffled Klondike deals, checked against a slow
// reference written here: a per-move rule for which moves a position allows
// and where in the list each stands, and a model of the piles as stacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/visited.h"
#include "test_positions.h"

using namespace solitaire;

namespace {

// Card arithmetic of our own, apart from the engine's tables.
int RankOf(int card) { return card % 13; }
int SuitOf(int card) { return card / 13; }
bool RedCard(int card) { return SuitOf(card) == 1 || SuitOf(card) == 2; }
bool Onto(int x, int y) { return RankOf(y) == RankOf(x) + 1 && RedCard(x) != RedCard(y); }

struct Piles {
    std::vector<int> stock;      // bottom first
    std::vector<int> waste;      // first laid first
    std::vector<int> hidden[7];  // face-down cards, deepest first
    std::vector<int> shown[7];   // face-up cards, deepest first
    int foundation[4] = {};
};

// The table as the screen would show it, with every card known.
void Write(const Piles& piles, SolitairePosition& p) {
    p.stockCount = uint8_t(piles.stock.size());
    for (size_t i = 0; i < piles.stock.size(); ++i) {
        p.stockWaste[i] = uint8_t(piles.stock[i]);
    }
    p.wasteCount = uint8_t(piles.waste.size());
    for (size_t i = 0; i < piles.waste.size(); ++i) {
        p.stockWaste[23 - i] = uint8_t(piles.waste[i]);
    }
    for (int s = 0; s < 4; ++s) {
        p.foundationCount[s] = uint8_t(piles.foundation[s]);
    }
    for (int k = 0; k < 7; ++k) {
        p.faceDownCount[k] = uint8_t(piles.hidden[k].size());
        p.faceUpCount[k] = uint8_t(piles.shown[k].size());
        for (size_t j = 0; j < piles.shown[k].size(); ++j) {
            p.faceUp[k][j] = uint8_t(piles.shown[k][j]);
        }
    }
}

Piles Deal(std::mt19937& rng) {
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) {
        deck[i] = i;
    }
    for (int i = 51; i > 0; --i) {
        std::swap(deck[i], deck[rng() % uint32_t(i + 1)]);
    }
    Piles piles;
    size_t next = 0;
    for (int k = 0; k < 7; ++k) {
        for (int j = 0; j < k; ++j) {
            piles.hidden[k].push_back(deck[next++]);
        }
        piles.shown[k].push_back(deck[next++]);
    }
    while (next < deck.size()) {
        piles.stock.push_back(deck[next++]);
    }
    return piles;
}

// The same move on the stacks, by the rules of the game.
void Play(Piles& piles, SolitaireMove m) {
    const int b = MoveOperand1(m), c = MoveOperand2(m), d = MoveOperand3(m);
    switch (MoveKind(m)) {
    case TurnUp:
        piles.shown[b].push_back(piles.hidden[b].back());
        piles.hidden[b].pop_back();
        break;
    case WasteToFoundation:
        piles.foundation[SuitOf(piles.waste.back())] += 1;
        piles.waste.pop_back();
        break;
    case ColumnToFoundation:
        piles.foundation[SuitOf(piles.shown[b].back())] += 1;
        piles.shown[b].pop_back();
        break;
    case FoundationToColumn:
        piles.foundation[b] -= 1;
        piles.shown[c].push_back(b * 13 + piles.foundation[b]);
        break;
    case ColumnToColumn:
        piles.shown[d].insert(piles.shown[d].end(), piles.shown[b].begin() + c, piles.shown[b].end());
        piles.shown[b].resize(c);
        break;
    case WasteToColumn:
        piles.shown[b].push_back(piles.waste.back());
        piles.waste.pop_back();
        break;
    case Draw:
        for (int i = 0; i < 3 && !piles.stock.empty(); ++i) {
            piles.waste.push_back(piles.stock.back());
            piles.stock.pop_back();
        }
        break;
    case TurnWasteOver:
        while (!piles.waste.empty()) {
            piles.stock.push_back(piles.waste.back());
            piles.waste.pop_back();
        }
        break;
    }
}

// The engine's TurnUp leaves an unidentified card and the face-down count
// as they were; the next reading of the screen would name the card and count
// one face-down card fewer. Do that here.
void Reveal(SolitairePosition& p, const Piles& after, SolitaireMove m) {
    if (MoveKind(m) == TurnUp) {
        const int k = MoveOperand1(m);
        p.faceUp[k][0] = uint8_t(after.shown[k][0]);
        p.faceDownCount[k] = uint8_t(after.hidden[k].size());
    }
}

// Where a move may stand in the generator's list: its step times a large
// number plus its order within the step; -1 when no step offers it.
int64_t ListKey(const Piles& piles, SolitaireMove m) {
    auto top = [&](int k) { return piles.shown[k].back(); };
    auto target = [&](int k) { return !piles.shown[k].empty(); };
    auto empty = [&](int k) { return piles.shown[k].empty() && piles.hidden[k].empty(); };
    auto lowestEmpty = [&] {
        for (int k = 0; k < 7; ++k) {
            if (empty(k)) {
                return k;
            }
        }
        return -1;
    };
    auto up = [&](int card) { return piles.foundation[SuitOf(card)] == RankOf(card); };
    int settled = 0;
    for (int k = 0; k < 7; ++k) {
        settled += piles.hidden[k].empty() && (empty(k) || RankOf(piles.shown[k][0]) == 12);
    }
    auto key = [](int step, int a = 0, int b = 0, int c = 0) { return step * 1000000LL + a * 10000 + b * 100 + c; };

    const int b = MoveOperand1(m), c = MoveOperand2(m), d = MoveOperand3(m);
    switch (MoveKind(m)) {
    case TurnUp: return b < 7 && !c && !d && piles.shown[b].empty() && !piles.hidden[b].empty() ? key(1, b) : -1;
    case ColumnToColumn: {
        if (b >= 7 || d >= 7 || b == d || c >= int(piles.shown[b].size())) {
            return -1;
        }
        const int x = piles.shown[b][c];
        const bool fits = target(d) && Onto(x, top(d));
        if (c > 0) {
            return fits ? key(10, b, 16 - c, d) : -1;
        }
        if (!piles.hidden[b].empty()) {
            return (RankOf(x) == 12 ? d == lowestEmpty() : fits) ? key(2, b, 0, d) : -1;
        }
        return RankOf(x) != 12 && fits ? key(settled < 4 ? 7 : 9, b, 0, d) : -1;
    }
    case WasteToColumn: {
        if (b >= 7 || c || d || piles.waste.empty()) {
            return -1;
        }
        const int w = piles.waste.back();
        return (RankOf(w) == 12 ? b == lowestEmpty() : target(b) && Onto(w, top(b))) ? key(3, b) : -1;
    }
    case ColumnToFoundation: return b < 7 && !c && !d && target(b) && up(top(b)) ? key(4, b) : -1;
    case WasteToFoundation: return !b && !c && !d && !piles.waste.empty() && up(piles.waste.back()) ? key(5) : -1;
    case Draw: return !b && !c && !d && !piles.stock.empty() ? key(8) : -1;
    case TurnWasteOver: return !b && !c && !d && piles.stock.empty() && !piles.waste.empty() ? key(8) : -1;
    case FoundationToColumn: {
        if (b >= 4 || c >= 7 || d || piles.foundation[b] == 0) {
            return -1;
        }
        const int n = piles.foundation[b];
        const bool takes = n == 13 ? empty(c) : target(c) && Onto(b * 13 + n - 1, top(c));
        return takes ? key(11, b, c) : -1;
    }
    }
    return -1;
}

// Every move some step offers, in list order, found by trying every code
// whose unused operands are 0 and whose operands reach one past their range.
std::vector<SolitaireMove> ReferenceList(const Piles& piles) {
    std::vector<SolitaireMove> codes = {MakeMove(WasteToFoundation), MakeMove(Draw), MakeMove(TurnWasteOver)};
    for (int b = 0; b < 8; ++b) {
        codes.push_back(MakeMove(TurnUp, uint8_t(b)));
        codes.push_back(MakeMove(ColumnToFoundation, uint8_t(b)));
        codes.push_back(MakeMove(WasteToColumn, uint8_t(b)));
        for (int d = 0; d < 8; ++d) {
            if (b < 5) {
                codes.push_back(MakeMove(FoundationToColumn, uint8_t(b), uint8_t(d)));
            }
            for (int c = 0; c < 17; ++c) {
                codes.push_back(MakeMove(ColumnToColumn, uint8_t(b), uint8_t(c), uint8_t(d)));
            }
        }
    }
    std::vector<std::pair<int64_t, SolitaireMove>> keyed;
    for (SolitaireMove m : codes) {
        const int64_t k = ListKey(piles, m);
        if (k >= 0) {
            keyed.push_back({k, m});
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<SolitaireMove> moves;
    for (auto& [k, m] : keyed) {
        moves.push_back(m);
    }
    return moves;
}

bool SamePiles(const Piles& piles, const SolitairePosition& p) {
    SolitairePosition shown = p;
    Write(piles, shown);
    return std::memcmp(&shown, &p, sizeof p) == 0;
}

// Bytes outside every count must be what they were: moves never clear the
// bytes they vacate and write nowhere else.
void ExpectLeftoversKept(const SolitairePosition& before, const SolitairePosition& after) {
    for (int i = 0; i < 24; ++i) {
        if (i >= after.stockCount && i < 24 - after.wasteCount) {
            ASSERT_EQ(after.stockWaste[i], before.stockWaste[i]) << "stock/waste byte " << i;
        }
    }
    for (int k = 0; k < 7; ++k) {
        for (int j = std::max(before.faceUpCount[k], after.faceUpCount[k]); j < 16; ++j) {
            ASSERT_EQ(after.faceUp[k][j], before.faceUp[k][j]) << "column " << k << " slot " << j;
        }
    }
}

TEST(SolitaireRandomPlay, GeneratedMovesFollowTheRulesAndKeepTheRecordSound) {
    std::mt19937 rng(20240611);
    SolitaireMoveList list;
    int plays = 0;
    for (int deal = 0; deal < 150; ++deal) {
        SCOPED_TRACE(deal);
        Piles piles = Deal(rng);
        SolitairePosition p{};
        Write(piles, p);
        // Even deals are played as the program plays them, odd ones at random.
        const bool chosen = deal % 2 == 0;
        ClearVisited();
        for (int turn = 0; turn < 400; ++turn) {
            const int count = GenerateMoves(p, list);
            ASSERT_LT(count, 200);
            const std::vector<SolitaireMove> expected = ReferenceList(piles);
            if (!std::equal(list.moves, list.moves + count, expected.begin(), expected.end())) {
                ASSERT_EQ(MoveNames(list.moves, count), MoveNames(expected.data(), int(expected.size())))
                    << "turn " << turn;
            }
            if (count == 0) {
                break;
            }
            SolitaireMove m = chosen ? ChooseUnvisitedMove(p) : list.moves[rng() % uint32_t(count)];
            if (m == NoMove) {
                break;
            }
            ASSERT_NE(std::find(list.moves, list.moves + count, m), list.moves + count);

            const SolitairePosition before = p;
            ApplyMove(p, m);
            ExpectLeftoversKept(before, p);
            Play(piles, m);
            Reveal(p, piles, m);
            ++plays;

            ASSERT_LE(p.stockCount + p.wasteCount, 24);
            for (int k = 0; k < 7; ++k) {
                ASSERT_LE(p.faceUpCount[k], 16);
            }
            for (int s = 0; s < 4; ++s) {
                ASSERT_LE(p.foundationCount[s], 13);
            }
            ASSERT_EQ(p.spare[0] | p.spare[1] | p.spare[2], 0);
            ASSERT_TRUE(SamePiles(piles, p)) << MoveName(m) << " at turn " << turn;
            if (IsWon(p)) {
                break;
            }
        }
    }
    EXPECT_GT(plays, 10000);  // the plays are long enough to mean something
}

}  // namespace
