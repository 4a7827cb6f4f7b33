#include <gtest/gtest.h>

#include <cstring>

#include "solitaire/engine/moves.h"
#include "test_positions.h"

using namespace solitaire;

namespace {

bool SameBytes(const SolitairePosition& a, const SolitairePosition& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SolitaireMoveCode, OperandBytes) {
    EXPECT_EQ(MakeMove(ColumnToColumn, 2, 3, 5), 5u + 2u * 256 + 3u * 65536 + 5u * 16777216);
    EXPECT_EQ(MakeMove(Draw), 7u);
    EXPECT_EQ(MakeMove(TurnUp, 6), 1u + 6u * 256);
    EXPECT_EQ(NoMove, 0xFFFFFFFFu);
    EXPECT_EQ(MoveKind(NoMove), 255);
}

TEST(SolitaireApplyMove, DrawMovesThreeInPlace) {
    SolitairePosition p{};
    PutStock(p, {40, 41, 42, 43, 44});
    PutWaste(p, {10, 11});
    ApplyMove(p, MakeMove(Draw));
    EXPECT_EQ(p.stockCount, 2);
    EXPECT_EQ(p.wasteCount, 5);
    EXPECT_EQ(p.wasteMark, 2);
    EXPECT_EQ(p.stockWaste[21], 44);
    EXPECT_EQ(p.stockWaste[20], 43);
    EXPECT_EQ(p.stockWaste[19], 42);  // the new waste top
    // Drawn stock bytes keep their cards.
    EXPECT_EQ(p.stockWaste[2], 42);
    EXPECT_EQ(p.stockWaste[4], 44);
    EXPECT_EQ(p.stockWaste[23], 10);
}

TEST(SolitaireApplyMove, DrawStopsAtAnEmptyStock) {
    SolitairePosition p{};
    PutStock(p, {30, 31});
    ApplyMove(p, MakeMove(Draw));
    EXPECT_EQ(p.stockCount, 0);
    EXPECT_EQ(p.wasteCount, 2);
    EXPECT_EQ(p.wasteMark, 0);
    EXPECT_EQ(p.stockWaste[23], 31);
    EXPECT_EQ(p.stockWaste[22], 30);
    EXPECT_EQ(p.stockWaste[21], 0);
}

TEST(SolitaireApplyMove, DrawOnAReadRecord) {
    SolitairePosition p{};
    p.stockCount = 1;
    PutWaste(p, {Card(2, 7)});
    ApplyMove(p, MakeMove(Draw));
    EXPECT_EQ(p.stockCount, 0);
    EXPECT_EQ(p.wasteCount, 2);
    EXPECT_EQ(p.wasteMark, 1);
    EXPECT_EQ(p.stockWaste[22], 0);
    EXPECT_EQ(p.stockWaste[23], Card(2, 7));
}

TEST(SolitaireApplyMove, DrawFromAFullStockCopiesOntoItself) {
    SolitairePosition p{};
    for (int i = 0; i < 24; ++i) {
        p.stockWaste[i] = uint8_t(i + 20);
    }
    p.stockCount = 24;
    const SolitairePosition before = p;
    ApplyMove(p, MakeMove(Draw));
    EXPECT_EQ(p.stockCount, 21);
    EXPECT_EQ(p.wasteCount, 3);
    EXPECT_EQ(0, std::memcmp(p.stockWaste, before.stockWaste, 24));
}

TEST(SolitaireApplyMove, TurnWasteOverThenDrawRebuildsTheWaste) {
    const int a = Card(0, 4), b = Card(1, 9), c = Card(3, 12);
    SolitairePosition p{};
    PutWaste(p, {c, b, a});  // c first laid, a on top
    p.wasteMark = 1;
    ApplyMove(p, MakeMove(TurnWasteOver));
    EXPECT_EQ(p.stockWaste[0], a);
    EXPECT_EQ(p.stockWaste[1], b);
    EXPECT_EQ(p.stockWaste[2], c);
    EXPECT_EQ(p.stockCount, 3);
    EXPECT_EQ(p.wasteCount, 0);
    EXPECT_EQ(p.wasteMark, 0);
    EXPECT_EQ(p.stockWaste[21], a);
    EXPECT_EQ(p.stockWaste[22], b);
    EXPECT_EQ(p.stockWaste[23], c);

    ApplyMove(p, MakeMove(Draw));
    EXPECT_EQ(p.wasteCount, 3);
    EXPECT_EQ(p.stockWaste[21], a);  // the waste top again
    EXPECT_EQ(p.stockWaste[22], b);
    EXPECT_EQ(p.stockWaste[23], c);
}

TEST(SolitaireApplyMove, WasteMarkFollowsPlayedWasteCards) {
    // The only waste card of a read record, by either kind, leaves mark 255.
    for (SolitaireMove move : {MakeMove(WasteToColumn, 3), MakeMove(WasteToFoundation)}) {
        SCOPED_TRACE(MoveName(move));
        SolitairePosition p{};
        PutWaste(p, {Card(1, 0)});
        PutColumn(p, 3, 0, {Card(0, 1)});
        ApplyMove(p, move);
        EXPECT_EQ(p.wasteCount, 0);
        EXPECT_EQ(p.wasteMark, 255);
    }

    SolitairePosition p{};
    PutWaste(p, {1, 2, 3, 4, 5});
    p.wasteMark = 3;
    ApplyMove(p, MakeMove(WasteToColumn, 0));
    EXPECT_EQ(p.wasteMark, 3);
    ApplyMove(p, MakeMove(WasteToColumn, 0));
    EXPECT_EQ(p.wasteMark, 2);
    EXPECT_EQ(p.faceUpCount[0], 2);
    EXPECT_EQ(p.faceUp[0][0], 5);
    EXPECT_EQ(p.faceUp[0][1], 4);
    EXPECT_EQ(p.stockWaste[19], 5);  // played waste bytes stay as they were
}

TEST(SolitaireApplyMove, CardsGoToTheirSuitsFoundation) {
    SolitairePosition p{};
    PutWaste(p, {Card(2, 3)});
    p.foundationCount[2] = 3;
    PutColumn(p, 5, 2, {Card(1, 8), Card(3, 0)});
    ApplyMove(p, MakeMove(WasteToFoundation));
    ApplyMove(p, MakeMove(ColumnToFoundation, 5));
    EXPECT_EQ(p.foundationCount[2], 4);
    EXPECT_EQ(p.foundationCount[3], 1);
    EXPECT_EQ(p.faceUpCount[5], 1);
    EXPECT_EQ(p.faceUp[5][1], Card(3, 0));
    EXPECT_EQ(p.faceDownCount[5], 2);
}

TEST(SolitaireApplyMove, FoundationToColumnPushesTheFoundationTop) {
    SolitairePosition p{};
    p.foundationCount[2] = 5;
    PutColumn(p, 1, 0, {Card(0, 5)});
    ApplyMove(p, MakeMove(FoundationToColumn, 2, 1));
    EXPECT_EQ(p.foundationCount[2], 4);
    EXPECT_EQ(p.faceUpCount[1], 2);
    EXPECT_EQ(p.faceUp[1][1], 30);
}

TEST(SolitaireApplyMove, ColumnToColumnKeepsOrderAndLeavesFaceDownCards) {
    SolitairePosition p{};
    PutColumn(p, 2, 3, {Card(1, 9), Card(0, 8), Card(2, 7)});
    PutColumn(p, 4, 0, {Card(3, 12), Card(2, 11), Card(0, 10)});
    SolitairePosition whole = p;

    ApplyMove(p, MakeMove(ColumnToColumn, 2, 1, 4));
    EXPECT_EQ(p.faceUpCount[2], 1);
    EXPECT_EQ(p.faceUpCount[4], 5);
    EXPECT_EQ(p.faceUp[4][3], Card(0, 8));
    EXPECT_EQ(p.faceUp[4][4], Card(2, 7));
    EXPECT_EQ(p.faceUp[2][1], Card(0, 8));  // vacated slots keep their cards
    EXPECT_EQ(p.faceUp[2][2], Card(2, 7));

    ApplyMove(whole, MakeMove(ColumnToColumn, 2, 0, 4));
    EXPECT_EQ(whole.faceUpCount[2], 0);
    EXPECT_EQ(whole.faceDownCount[2], 3);
    EXPECT_EQ(whole.faceUpCount[4], 6);
    EXPECT_EQ(whole.faceUp[4][3], Card(1, 9));
    EXPECT_EQ(whole.faceUp[4][5], Card(2, 7));
}

TEST(SolitaireApplyMove, TurnUpStoresAnUnidentifiedCard) {
    SolitairePosition p{};
    PutColumn(p, 6, 4, {});
    p.faceUp[6][0] = 33;  // a leftover from earlier play
    ApplyMove(p, MakeMove(TurnUp, 6));
    EXPECT_EQ(p.faceUpCount[6], 1);
    EXPECT_EQ(p.faceUp[6][0], 0);
    EXPECT_EQ(p.faceDownCount[6], 4);
}

// Moves outside the contract must leave every byte as it was (and, under a
// sanitizer, touch nothing outside the record).
TEST(SolitaireApplyMove, MovesOutsideTheContractChangeNothing) {
    SolitairePosition base{};
    PutStock(base, {1, 2});
    PutWaste(base, {3, 60});  // waste top is no card code
    base.foundationCount[1] = 13;
    base.foundationCount[3] = 14;          // past complete
    PutColumn(base, 0, 0, {Card(1, 12)});  // goes to a full foundation
    PutColumn(base, 1, 0, {});
    PutColumn(base, 2, 1,
              {Card(3, 12), Card(1, 11), Card(0, 10), Card(1, 9), Card(0, 8), Card(1, 7), Card(0, 6), Card(1, 5),
               Card(0, 4), Card(1, 3), Card(0, 2), Card(1, 1), Card(3, 0), 0, 0, 0});  // 16 cards: full
    PutColumn(base, 3, 0, {Card(2, 5), Card(0, 4)});
    base.faceUpCount[4] = 17;                    // past the room
    PutColumn(base, 5, 0, {Card(3, 9), 200});    // the top is no card code
    PutColumn(base, 6, 0, {Card(1, 9), 52, 3});  // nor is a card within the run

    SolitairePosition overfull = base;
    overfull.stockCount = 20;
    overfull.wasteCount = 5;
    SolitairePosition emptyWaste = base;
    emptyWaste.wasteCount = 0;
    SolitairePosition emptyStock = base;
    emptyStock.stockCount = 0;
    SolitairePosition wasteTooLong = base;
    wasteTooLong.stockCount = 0;
    wasteTooLong.wasteCount = 25;
    SolitairePosition stockNoCard = base;
    stockNoCard.stockWaste[0] = 99;  // the deepest of the two cards a draw takes

    struct Case {
        const char* what;
        const SolitairePosition* position;
        SolitaireMove move;
    };
    const Case cases[] = {
        {"kind 0", &base, 0},
        {"kind 9", &base, 9},
        {"NoMove", &base, NoMove},
        {"turn up column 7", &base, MakeMove(TurnUp, 7)},
        {"turn up a full column", &base, MakeMove(TurnUp, 2)},
        {"turn up a column past its room", &base, MakeMove(TurnUp, 4)},
        {"waste top is no card", &base, MakeMove(WasteToFoundation)},
        {"waste to foundation, empty waste", &emptyWaste, MakeMove(WasteToFoundation)},
        {"waste to foundation, waste past 24", &wasteTooLong, MakeMove(WasteToFoundation)},
        {"column top to a complete foundation", &base, MakeMove(ColumnToFoundation, 0)},
        {"column to foundation, empty column", &base, MakeMove(ColumnToFoundation, 1)},
        {"column to foundation, column past its room", &base, MakeMove(ColumnToFoundation, 4)},
        {"column to foundation, column 200", &base, MakeMove(ColumnToFoundation, 200)},
        {"foundation suit 4", &base, MakeMove(FoundationToColumn, 4, 1)},
        {"foundation to column 7", &base, MakeMove(FoundationToColumn, 1, 7)},
        {"foundation past complete", &base, MakeMove(FoundationToColumn, 3, 1)},
        {"empty foundation", &base, MakeMove(FoundationToColumn, 0, 1)},
        {"foundation onto a full column", &base, MakeMove(FoundationToColumn, 1, 2)},
        {"run from column 7", &base, MakeMove(ColumnToColumn, 7, 0, 1)},
        {"run to column 9", &base, MakeMove(ColumnToColumn, 3, 0, 9)},
        {"run onto itself", &base, MakeMove(ColumnToColumn, 3, 0, 3)},
        {"slot at the count", &base, MakeMove(ColumnToColumn, 3, 2, 1)},
        {"slot far beyond the count", &base, MakeMove(ColumnToColumn, 3, 200, 1)},
        {"from an empty column", &base, MakeMove(ColumnToColumn, 1, 0, 3)},
        {"from a column past its room", &base, MakeMove(ColumnToColumn, 4, 0, 1)},
        {"run that overfills the destination", &base, MakeMove(ColumnToColumn, 3, 0, 2)},
        {"waste to column 7", &base, MakeMove(WasteToColumn, 7)},
        {"waste to a full column", &base, MakeMove(WasteToColumn, 2)},
        {"waste to column, empty waste", &emptyWaste, MakeMove(WasteToColumn, 1)},
        {"waste top that is no card to a column", &base, MakeMove(WasteToColumn, 1)},
        {"run whose top is no card", &base, MakeMove(ColumnToColumn, 5, 1, 1)},
        {"run holding a byte that is no card", &base, MakeMove(ColumnToColumn, 6, 0, 1)},
        {"draw of a byte that is no card", &stockNoCard, MakeMove(Draw)},
        {"turn over a waste holding a byte that is no card", &emptyStock, MakeMove(TurnWasteOver)},
        {"draw from an empty stock", &emptyStock, MakeMove(Draw)},
        {"draw with stock and waste past 24", &overfull, MakeMove(Draw)},
        {"turn over with stock and waste past 24", &overfull, MakeMove(TurnWasteOver)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolitairePosition p = *c.position;
        ApplyMove(p, c.move);
        EXPECT_TRUE(SameBytes(p, *c.position));
    }
}

}  // namespace
