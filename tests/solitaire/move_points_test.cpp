// Where Quorvin's gestures press and release, and what the stand-in makes of them: every
// move the engine offers on tables from real play, made as a gesture on the stand-in,
// is exactly that move.
#include <gtest/gtest.h>

#include "solitaire/engine/generator.h"
#include "solitaire/turn.h"
#include "tests/solitaire/table_screen.h"

using namespace solitaire;
using table_test::QuorvinFrame;

namespace {

SolitairePosition Column(int k, int faceDown, int faceUp, SolitairePosition p = {}) {
    p.faceDownCount[k] = uint8_t(faceDown);
    p.faceUpCount[k] = uint8_t(faceUp);
    return p;
}

TEST(MovePoints, PointsOnTheTable) {
    TableLayout layout{100, 200, 82, {3, 3, 3, 3}};
    SolitairePosition c0c3 = Column(3, 2, 3, Column(0, 1, 5));
    SolitairePosition waste{};
    waste.wasteCount = 1;
    waste.stockWaste[23] = 13 + 4;  // suit 1
    TableLayout suit1OnPile2 = layout;
    suit1OnPile2.pileOfSuit[1] = 2;
    SolitairePosition ace{};
    ace.wasteCount = 1;
    ace.stockWaste[23] = 26;  // an ace of suit 2, all foundations empty: pile 3

    struct Case {
        const char* what;
        SolitairePosition position;
        SolitaireMove move;
        TableLayout layout;
        bool glide;
        framework::ScreenPoint press, release;
    } cases[] = {
        {"draw, at once", {}, MakeMove(Draw), layout, false, {46, 96}, {46, 96}},
        {"draw, gliding", {}, MakeMove(Draw), layout, true, {46, 96}, {58, 100}},
        {"turn the waste over, gliding", {}, MakeMove(TurnWasteOver), layout, true, {46, 96}, {58, 100}},
        {"turn up under six", Column(6, 6, 0), MakeMove(TurnUp, 6), layout, true, {538, 216}, {538, 216}},
        {"a run of three", c0c3, MakeMove(ColumnToColumn, 0, 2, 3), layout, false, {46, 191}, {292, 209}},
        {"the top card alone", c0c3, MakeMove(ColumnToColumn, 0, 4, 3), layout, false, {46, 261}, {292, 249}},
        {"waste onto an empty column", waste, MakeMove(WasteToColumn, 4), layout, false, {153, 96}, {374, 183}},
        {"foundation onto an empty column",
         {},
         MakeMove(FoundationToColumn, 1, 4),
         layout,
         false,
         {538, 96},
         {374, 198}},
        {"waste to its pile", waste, MakeMove(WasteToFoundation), suit1OnPile2, false, {153, 96}, {456, 96}},
        {"an ace to pile 3", ace, MakeMove(WasteToFoundation), layout, false, {153, 96}, {538, 96}},
        {"column top to its pile",
         Column(2, 1, 2),
         MakeMove(ColumnToFoundation, 2),
         layout,
         false,
         {210, 216},
         {538, 96}},
    };
    for (const Case& c : cases) {
        MovePointPair p = MovePoints(c.position, c.move, c.layout, c.glide);
        EXPECT_EQ(p.press, c.press) << c.what << ": press " << p.press.x << "," << p.press.y;
        EXPECT_EQ(p.release, c.release) << c.what << ": release " << p.release.x << "," << p.release.y;
    }
}

bool SameTable(const klondike::Table& a, const klondike::Table& b) {
    if (a.Stock() != b.Stock() || a.Waste() != b.Waste() || a.FanCount() != b.FanCount()) return false;
    for (int p = 0; p < 4; ++p)
        if (a.Foundation(p) != b.Foundation(p)) return false;
    for (int k = 0; k < 7; ++k)
        if (a.ColumnAt(k).faceDown != b.ColumnAt(k).faceDown || a.ColumnAt(k).faceUp != b.ColumnAt(k).faceUp)
            return false;
    return true;
}

// The engine's move made on the stand-in's table directly, by its own rules; false
// when they refuse it.
bool MakeDirectly(klondike::Table& t, SolitaireMove move, const TableLayout& layout) {
    using klondike::Source;
    const int b = MoveOperand1(move), c = MoveOperand2(move), d = MoveOperand3(move);
    switch (MoveKind(move)) {
    case TurnUp: return t.TurnUp(b);
    case WasteToFoundation: return t.ToFoundation({Source::Waste, 0, 0}, layout.pileOfSuit[t.Waste().back().suit]);
    case ColumnToFoundation: {
        const auto& up = t.ColumnAt(b).faceUp;
        return t.ToFoundation({Source::Column, b, int(up.size()) - 1}, layout.pileOfSuit[up.back().suit]);
    }
    case FoundationToColumn: return t.ToColumn({Source::Foundation, layout.pileOfSuit[b], 0}, c);
    case ColumnToColumn: return t.ToColumn({Source::Column, b, c}, d);
    case WasteToColumn: return t.ToColumn({Source::Waste, 0, 0}, b);
    case Draw:
    case TurnWasteOver: return t.Draw();
    default: return false;
    }
}

TEST(MovePoints, EveryOfferedMoveIsThatMoveOnTheStandIn) {
    const std::vector<klondike::Table> tables = table_test::TablesFromPlay(4, 13);
    int kinds[9] = {};
    for (int width : {600, 800}) {
        for (bool glide : {false, true}) {
            klondike::Settings settings;
            settings.width = width;
            for (size_t i = 0; i < tables.size(); ++i) {
                klondike::Session session(settings);
                session.EditTable() = tables[i];
                TestScreen screen = table_test::ScreenOf(session, 32, 0, 0);
                SolitairePosition read;
                TableLayout layout;
                ASSERT_TRUE(ReadTable({0, 0, width, session.WindowHeight()}, QuorvinFrame(screen), read, layout));
                SolitaireMoveList list;
                GenerateMoves(read, list);
                for (int m = 0; m < list.count; ++m) {
                    const SolitaireMove move = list.moves[m];
                    SCOPED_TRACE(testing::Message() << "width " << width << (glide ? ", gliding" : "") << ", table "
                                                    << i << ", move 0x" << std::hex << move);
                    ++kinds[MoveKind(move)];
                    klondike::Table expected = tables[i];
                    ASSERT_TRUE(MakeDirectly(expected, move, layout)) << "the stand-in's rules refuse the move";
                    klondike::Session gestured = session;
                    const MovePointPair p = MovePoints(read, move, layout, glide);
                    gestured.Mouse(p.press.x, p.press.y, standin::MouseButton::Left, true);
                    gestured.Mouse(p.release.x, p.release.y, standin::MouseButton::Left, false);
                    EXPECT_TRUE(SameTable(gestured.GetTable(), expected));
                    EXPECT_EQ(gestured.Moves(), 1);
                }
            }
        }
    }
    for (int kind = TurnUp; kind <= TurnWasteOver; ++kind) EXPECT_GT(kinds[kind], 0) << "no move of kind " << kind;
}

TEST(MovePoints, TheNewDealGestureOpensTheMenuAndDeals) {
    klondike::Settings settings;
    settings.seed = 4;
    klondike::Session session(settings);
    session.EditTable().Draw();
    const klondike::Table before = session.GetTable();
    session.Mouse(NewDealPress.x, NewDealPress.y, standin::MouseButton::Left, true);
    EXPECT_TRUE(session.MenuOpen());
    session.Mouse(NewDealRelease.x, NewDealRelease.y, standin::MouseButton::Left, false);
    EXPECT_FALSE(session.MenuOpen());
    EXPECT_FALSE(SameTable(session.GetTable(), before));
    ASSERT_EQ(session.Results().size(), 1u);
    EXPECT_EQ(session.Results()[0], "abandoned moves=0 time=0 seed=4 deal=1");
}

}  // namespace
