// The table reader: the stand-in's picture of tables from real play read back at every
// depth and two widths, and the reader's own edge cases on hand-made screens.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "solitaire/table_reader.h"
#include "tests/solitaire/table_screen.h"

using namespace solitaire;
using table_test::QuorvinFrame;

namespace {

constexpr int32_t Depths[] = {8, 15, 16, 24, 32};

std::string Describe(const SolitairePosition& p) {
    std::ostringstream s;
    s << "stock " << int(p.stockCount) << " waste " << int(p.wasteCount) << ":" << int(p.stockWaste[23])
      << " foundations";
    for (int i = 0; i < 4; ++i) s << " " << int(p.foundationCount[i]);
    for (int k = 0; k < 7; ++k) {
        s << " | " << int(p.faceDownCount[k]) << ":";
        for (int i = 0; i < p.faceUpCount[k]; ++i) s << " " << int(p.faceUp[k][i]);
    }
    return s.str();
}

TEST(TableReader, ReadsBackTheStandInsTablesFromRealPlay) {
    const std::vector<klondike::Table> tables = table_test::TablesFromPlay(4, 29);
    // The set holds what the picture can show: fans of two and three, an empty stock,
    // foundations, empty columns.
    bool fan2 = false, fan3 = false, noStock = false, foundation = false, emptyColumn = false;
    for (const klondike::Table& t : tables) {
        fan2 |= t.FanCount() == 2, fan3 |= t.FanCount() == 3, noStock |= t.Stock().empty();
        foundation |= t.Foundation(3).size() > 1;
        for (int k = 0; k < 7; ++k) emptyColumn |= t.ColumnAt(k).faceUp.empty() && t.ColumnAt(k).faceDown.empty();
    }
    ASSERT_TRUE(fan2 && fan3 && noStock && foundation && emptyColumn);
    for (int width : {600, 800}) {
        klondike::Settings settings;
        settings.width = width;
        for (int32_t depth : Depths) {
            for (size_t i = 0; i < tables.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", depth " << depth << ", table " << i);
                klondike::Session session(settings);
                session.EditTable() = tables[i];
                const int32_t left = 17 + int32_t(i % 5), top = 9 + int32_t(i % 3);
                TestScreen screen = table_test::ScreenOf(session, depth, left, top, int32_t(i % 2) * 6);
                const framework::WindowRect rect{left, top, left + width, top + session.WindowHeight()};

                SolitairePosition read;
                TableLayout layout;
                ASSERT_TRUE(ReadTable(rect, QuorvinFrame(screen), read, layout));
                int32_t pileOfSuit[4];
                const SolitairePosition implied = table_test::Implied(tables[i], pileOfSuit);
                EXPECT_EQ(std::memcmp(&read, &implied, sizeof read), 0)
                    << "read    " << Describe(read) << "\nimplied " << Describe(implied);
                EXPECT_EQ(layout.originX, left);
                EXPECT_EQ(layout.originY, top);
                EXPECT_EQ(layout.columnPitch, klondike::ColumnPitch(width));
                for (int s = 0; s < 4; ++s)
                    if (pileOfSuit[s] >= 0) {
                        EXPECT_EQ(layout.pileOfSuit[s], pileOfSuit[s]) << "suit " << s;
                    }
            }
        }
    }
}

// A hand-made screen: felt from row 42 of a window at (0, 0), anchors as the reader
// expects them.
struct Hand {
    TestScreen screen{700, 480, 32};
    framework::WindowRect rect{0, 0, 585, 460};
    Hand() {
        screen.Fill(0xc0c0c0);
        for (int y = 42; y < 480; ++y)
            for (int x = 0; x < 700; ++x) screen.Set(x, y, 0x008000);
    }
    // A card's corner at anchor (x, y): felt at (x, y - 1), outline at (x + 1, y - 1)
    // and (x, y), white inside.
    void Corner(int32_t x, int32_t y, uint32_t inside = 0xffffff) {
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 30; ++i) screen.Set(x + i, y + j, inside);
        for (int i = 1; i < 30; ++i) screen.Set(x + i, y - 1, 0x000000);
        screen.Set(x, y, 0x000000);
        for (int j = 1; j < 20; ++j) screen.Set(x - 1, y + j, 0x000000);
    }
    bool Read(SolitairePosition& p, TableLayout& l) { return ReadTable(rect, QuorvinFrame(screen), p, l); }
};

TEST(TableReader, PitchFromTheWidth) {
    struct Case {
        int32_t width;
        int32_t pitch;
    } cases[] = {{585, 82}, {600, 82}, {601, 83}, {800, 107}, {0, 82}};
    for (const Case& c : cases) EXPECT_EQ(ColumnPitch(c.width), c.pitch) << c.width;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(AnchorColumn(82, k), 16 + 82 * k);
}

TEST(TableReader, FeltSearchSetsTheOrigin) {
    struct Case {
        int32_t feltRow;  // first green row below the window's top at x = 4
        int32_t originY;
    } cases[] = {{42, 0}, {49, 7}, {73, 31}, {74, 0}, {30, 0}};
    for (const Case& c : cases) {
        TestScreen screen(600, 300, 24);
        screen.Fill(0xc0c0c0);
        for (int y = c.feltRow; y < 300; ++y) screen.Set(4, y, 0x008000);
        SolitairePosition p;
        TableLayout l;
        ReadTable({0, 0, 585, 300}, QuorvinFrame(screen), p, l);
        EXPECT_EQ(l.originY, c.originY) << c.feltRow;
        EXPECT_EQ(l.originX, 0);
    }
}

TEST(TableReader, TheStockCorner) {
    {
        Hand h;  // no felt above the stock's corner: another window lies there
        for (int x = 0; x < 40; ++x) h.screen.Set(x, 47, 0xc0c0c0);
        SolitairePosition p;
        TableLayout l;
        EXPECT_FALSE(h.Read(p, l));
    }
    {
        Hand h;
        h.Corner(16, 48, 0x0000ff);  // a back
        SolitairePosition p;
        TableLayout l;
        ASSERT_TRUE(h.Read(p, l));
        EXPECT_EQ(p.stockCount, 1);
        EXPECT_EQ(p.wasteCount, 0);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(l.pileOfSuit[s], 3);
    }
    {
        Hand h;
        h.Corner(16, 48, 0x008000);  // the empty stock's outline
        SolitairePosition p;
        TableLayout l;
        ASSERT_TRUE(h.Read(p, l));
        EXPECT_EQ(p.stockCount, 0);
    }
    {
        Hand h;
        h.Corner(16, 48);
        h.screen.Set(16, 47, 0x000000);  // (1, 0) not felt: no card corner
        SolitairePosition p;
        TableLayout l;
        EXPECT_FALSE(h.Read(p, l));
    }
}

TEST(TableReader, AFeltEdgeColourMakesAnEmptyColumnAFaceDownCard) {
    Hand h;
    // Felt at (1, 0) and felt at the corner: the edge colour is the felt's.
    SolitairePosition p;
    TableLayout l;
    h.screen.Set(17, 47, 0x008000);
    ASSERT_TRUE(h.Read(p, l));
    EXPECT_EQ(p.faceDownCount[0], 1);
    EXPECT_EQ(p.faceUpCount[0], 0);
}

TEST(TableReader, WalksThatRunOnFailTheRead) {
    for (bool waste : {true, false}) {
        SCOPED_TRACE(waste ? "waste" : "foundation");
        Hand h;
        h.Corner(16, 48, 0x0000ff);
        const int32_t x = waste ? AnchorColumn(82, 1) : AnchorColumn(82, 6);
        // A black stretch on the depth diagonal, longer than any pile.
        for (int n = 0; n < 40; ++n) {
            h.screen.Set(x + 3 + 2 * n, 48 + n, 0x000000);
            h.screen.Set(x, 48, 0x000000);
        }
        SolitairePosition p;
        TableLayout l;
        EXPECT_FALSE(h.Read(p, l));
    }
    {
        Hand h;  // a fan wider than one draw
        h.Corner(16, 48, 0x0000ff);
        const int32_t x = AnchorColumn(82, 1);
        h.screen.Set(x, 48, 0x000000);
        for (int f = 0; f < 3; ++f) h.screen.Set(x + 18 + 14 * f, 48 + f, 0x000000);
        SolitairePosition p;
        TableLayout l;
        EXPECT_FALSE(h.Read(p, l));
    }
}

// A table that names one card twice, or a card the foundations hold, is no table the
// game can show: a pixel damaged, or a picture half redrawn. The read fails.
TEST(TableReader, ATableThatNamesACardTwiceFailsTheRead) {
    using klondike::Card;
    const Card nineOfSpades{3, 8}, sixOfSpades{3, 5}, twoOfHearts{2, 1};
    struct Case {
        const char* what;
        std::vector<Card> waste;
        std::vector<Card> foundations[4];
        std::vector<Card> columns[7];
        bool damageNine;  // one white pixel turns the nine in column 0 into a six
        bool reads;
    } cases[] = {
        {"a table as the game shows it", {}, {{{2, 0}, twoOfHearts}}, {{nineOfSpades}, {sixOfSpades}}, false, true},
        {"two piles of one suit", {}, {{{2, 0}, twoOfHearts}, {{2, 0}}}, {}, false, false},
        {"a column card the foundation holds", {}, {{{2, 0}, twoOfHearts}}, {{}, {twoOfHearts}}, false, false},
        {"one card in two columns", {}, {}, {{sixOfSpades}, {}, {}, {sixOfSpades}}, false, false},
        {"the waste's card in a column", {sixOfSpades}, {}, {{}, {}, {sixOfSpades}}, false, false},
        {"a damaged nine read as the six shown beside it", {}, {}, {{nineOfSpades}, {sixOfSpades}}, true, false},
        {"a damaged nine with no six beside it", {}, {}, {{nineOfSpades}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        klondike::Settings settings;
        klondike::Session session(settings);
        klondike::Table t;
        klondike::Column columns[7];
        for (int k = 0; k < 7; ++k) columns[k].faceUp = c.columns[k];
        t.Set({}, c.waste, c.waste.empty() ? 0 : 1, c.foundations, columns);
        session.EditTable() = t;
        TestScreen screen = table_test::ScreenOf(session, 32, 0, 0);
        // Column 0's card has its anchor at (X(0), 150); (3, 4) from it is white on a six.
        if (c.damageNine) screen.Set(AnchorColumn(MinColumnPitch, 0) + 3, 150 + 4, 0xffffff);
        SolitairePosition p;
        TableLayout l;
        EXPECT_EQ(ReadTable({0, 0, 600, 460}, QuorvinFrame(screen), p, l), c.reads);
    }
}

// A window rectangle no screen has is not read, whatever its size: nothing overflows.
// Up to 2^30 on either side it is read (and shows nothing there).
TEST(TableReader, ARectangleBeyondTheReadableRangeFailsTheRead) {
    klondike::Settings settings;
    klondike::Session session(settings);
    TestScreen screen = table_test::ScreenOf(session, 32, 0, 0);
    constexpr int32_t Limit = framework::ReadableCoordinateLimit, Big = 2147483647, Small = -2147483647 - 1;
    struct Case {
        framework::WindowRect rect;
        bool readable;
    } cases[] = {
        {{Small, 0, Big, 460}, false},         {{Big - 600, 0, Big, 460}, false},
        {{0, Small, 600, Small + 460}, false}, {{-Limit, 0, Limit, 460}, false},  // 2^31 wide
        {{Limit - 600, 0, Limit, 460}, true},  {{-Limit, -Limit, -Limit + 600, -Limit + 460}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " to " << c.rect.right << ","
                                        << c.rect.bottom);
        EXPECT_EQ(framework::Readable(c.rect), c.readable);
        SolitairePosition p;
        TableLayout l;
        EXPECT_FALSE(ReadTable(c.rect, QuorvinFrame(screen), p, l));
    }
    SolitairePosition p;
    TableLayout l;
    EXPECT_TRUE(ReadTable({0, 0, 600, 460}, QuorvinFrame(screen), p, l));
}

}  // namespace
