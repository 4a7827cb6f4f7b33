#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "solitaire/engine/generator.h"
#include "test_positions.h"

using namespace solitaire;

namespace {

using Names = std::vector<std::string>;

// Columns that only hold face-down cards: each contributes a turn-up and
// nothing else.
void PutHidden(SolitairePosition& p, std::initializer_list<int> columns) {
    for (int k : columns) {
        PutColumn(p, k, 1, {});
    }
}

SolitairePosition OnlyStock() {
    SolitairePosition p{};
    p.stockCount = 1;
    return p;
}

SolitairePosition WasteWithoutStock() {
    SolitairePosition p{};
    PutWaste(p, {Card(0, 5)});
    return p;
}

// A king run over face-down cards goes only to the lowest empty column.
SolitairePosition KingOverFaceDownCards() {
    SolitairePosition p{};
    PutColumn(p, 1, 3, {Card(0, 12)});
    PutColumn(p, 0, 1, {Card(0, 5)});
    PutColumn(p, 3, 1, {Card(1, 5)});
    PutColumn(p, 4, 1, {Card(2, 5)});
    PutColumn(p, 6, 1, {Card(3, 5)});
    return p;
}

SolitairePosition CompleteFoundationAndTwoEmptyColumns() {
    SolitairePosition p{};
    p.foundationCount[1] = 13;
    PutHidden(p, {0, 1, 3, 4, 6});
    return p;
}

// A lone red queen on no face-down card, a black king alone elsewhere,
// columns 2.. either empty or hidden; `hidden` picks the hidden ones.
SolitairePosition QueenBesideKing(std::initializer_list<int> hidden) {
    SolitairePosition p{};
    PutColumn(p, 0, 0, {Card(1, 11)});
    PutColumn(p, 1, 0, {Card(0, 12)});
    PutHidden(p, hidden);
    p.stockCount = 1;
    return p;
}

SolitairePosition FourCardRun() {
    SolitairePosition p{};
    PutColumn(p, 0, 1, {Card(1, 8), Card(0, 7), Card(2, 6), Card(3, 5)});
    PutColumn(p, 2, 1, {Card(1, 6)});
    PutColumn(p, 3, 1, {Card(3, 7)});
    PutColumn(p, 4, 1, {Card(2, 8)});
    PutHidden(p, {1, 5, 6});
    return p;
}

SolitairePosition WasteKing(std::initializer_list<int> hidden) {
    SolitairePosition p{};
    PutWaste(p, {Card(1, 12)});
    PutHidden(p, hidden);
    return p;
}

SolitairePosition FoundationsZeroOneTwelve() {
    SolitairePosition p{};
    p.foundationCount[1] = 1;   // ace of a red suit on top
    p.foundationCount[2] = 12;  // red queen on top
    PutColumn(p, 0, 1, {Card(0, 1)});
    PutColumn(p, 1, 1, {Card(3, 12)});
    PutColumn(p, 2, 1, {Card(1, 1)});  // would take suit 0's ace, but suit 0 has none up
    PutHidden(p, {3, 4, 5, 6});
    return p;
}

SolitairePosition TwoTargetsForTheWaste() {
    SolitairePosition p{};
    PutWaste(p, {Card(3, 5)});
    PutColumn(p, 2, 1, {Card(1, 6)});
    PutColumn(p, 5, 1, {Card(2, 6)});
    PutHidden(p, {0, 1, 3, 4, 6});
    return p;
}

// A king-based run with nothing under it never moves whole, only its upper part.
SolitairePosition SettledKingRun() {
    SolitairePosition p{};
    PutColumn(p, 0, 0, {Card(0, 12), Card(1, 11)});
    PutColumn(p, 2, 1, {Card(3, 12)});
    PutHidden(p, {3, 4, 5, 6});
    return p;
}

// One candidate from each of steps 1, 2, 3, 4, 5, 7, 8, 10 and 11.
SolitairePosition EveryStep() {
    SolitairePosition p{};
    p.foundationCount[0] = 1;   // ace of suit 0 up
    p.foundationCount[2] = 13;  // suit 2 complete
    p.foundationCount[3] = 4;   // up to the four of suit 3
    PutColumn(p, 0, 2, {});
    PutColumn(p, 1, 1, {Card(0, 4)});
    PutColumn(p, 3, 1, {Card(0, 8), Card(1, 7), Card(0, 6), Card(1, 5)});
    PutColumn(p, 4, 0, {Card(0, 1)});
    PutColumn(p, 5, 0, {Card(3, 8)});
    PutColumn(p, 6, 1, {Card(1, 2)});
    PutStock(p, {Card(1, 10)});
    PutWaste(p, {Card(3, 4)});
    return p;
}

TEST(SolitaireGenerateMoves, OrderOfPreference) {
    struct Case {
        const char* what;
        SolitairePosition position;
        Names expected;
    };
    const Case cases[] = {
        {"one move of each step",
         EveryStep(),
         {"TU0", "CC1.0.3", "WC3", "CF4", "WF", "CC4.0.6", "DR", "CC3.1.5", "FC2.2"}},
        {"only a stock", OnlyStock(), {"DR"}},
        {"nothing at all", SolitairePosition{}, {}},
        {"waste without stock turns the waste over", WasteWithoutStock(), {"TW"}},
        {"king over face-down cards", KingOverFaceDownCards(), {"CC1.0.2"}},
        {"complete foundation to every empty column",
         CompleteFoundationAndTwoEmptyColumns(),
         {"TU0", "TU1", "TU3", "TU4", "TU6", "FC1.2", "FC1.5"}},
        {"four settled columns: emptying moves after the stock",
         QueenBesideKing({5, 6}),
         {"TU5", "TU6", "DR", "CC0.0.1"}},
        {"three settled columns: emptying moves before the stock",
         QueenBesideKing({4, 5, 6}),
         {"TU4", "TU5", "TU6", "CC0.0.1", "DR"}},
        {"part runs from the top slot down",
         FourCardRun(),
         {"TU1", "TU5", "TU6", "CC2.0.3", "CC3.0.4", "CC0.3.2", "CC0.2.3", "CC0.1.4"}},
        {"waste king without an empty column",
         WasteKing({0, 1, 2, 3, 4, 5, 6}),
         {"TU0", "TU1", "TU2", "TU3", "TU4", "TU5", "TU6", "TW"}},
        {"waste king to the lowest empty column",
         WasteKing({0, 1, 2, 4, 6}),
         {"TU0", "TU1", "TU2", "TU4", "TU6", "WC3", "TW"}},
        {"foundation counts 0, 1 and 12",
         FoundationsZeroOneTwelve(),
         {"TU3", "TU4", "TU5", "TU6", "CF2", "FC1.0", "FC2.1"}},
        {"two targets, lower destination first",
         TwoTargetsForTheWaste(),
         {"TU0", "TU1", "TU3", "TU4", "TU6", "WC2", "WC5", "TW"}},
        {"settled king run stays", SettledKingRun(), {"TU3", "TU4", "TU5", "TU6", "CC2.0.1", "CC0.1.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GeneratedNames(c.position), c.expected);
    }
}

TEST(SolitaireGenerateMoves, StopsAtTheListsRoom) {
    // Broken input: every column holds fourteen black sixes under a red
    // seven, so each of the 14 lower slots fits onto every other column's top
    // (588 part-run moves) and each base empties onto every other column
    // (42 more): 630 candidates for 598 entries.
    SolitairePosition p{};
    for (int k = 0; k < ColumnCount; ++k) {
        for (int j = 0; j < SlotsPerColumn - 1; ++j) {
            p.faceUp[k][j] = Card(0, 5);
        }
        p.faceUp[k][SlotsPerColumn - 1] = Card(1, 6);
        p.faceUpCount[k] = SlotsPerColumn;
    }
    struct Guarded {
        SolitaireMoveList list;
        SolitaireMove guard[64];
    } g;
    std::memset(&g, 0xA5, sizeof g);

    EXPECT_EQ(GenerateMoves(p, g.list), MoveListCapacity);
    EXPECT_EQ(g.list.count, MoveListCapacity);
    for (SolitaireMove word : g.guard) {
        ASSERT_EQ(word, 0xA5A5A5A5u);
    }
    // The list is still the order's prefix: the emptying moves first, then part runs.
    EXPECT_EQ(MoveName(g.list.moves[0]), "CC0.0.1");
    EXPECT_EQ(MoveName(g.list.moves[42]), "CC0.14.1");
}

}  // namespace
