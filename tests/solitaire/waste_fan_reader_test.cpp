// The fan reader: every card of the waste's fan named on the stand-in's picture, at
// every depth, and a fan that does not agree with the table left at its top card.
#include <gtest/gtest.h>

#include <vector>

#include "solitaire/waste_fan_reader.h"
#include "tests/solitaire/table_screen.h"

using namespace solitaire;
using klondike::Card;
using table_test::QuorvinFrame;

namespace {

constexpr int32_t Depths[] = {8, 15, 16, 24, 32};

Card CardOf(int code) { return Card{uint8_t(code / 13), uint8_t(code % 13)}; }

std::vector<CardCode> FanOf(const klondike::Table& t) {
    std::vector<CardCode> fan;
    const auto& waste = t.Waste();
    for (size_t i = waste.size() - size_t(t.FanCount()); i < waste.size(); ++i)
        fan.push_back(table_test::Code(waste[i]));
    return fan;
}

std::vector<CardCode> Cards(const WasteFan& fan) { return std::vector<CardCode>(fan.cards, fan.cards + fan.count); }

// The table's picture at (left, top), read by the table reader and then the fan reader.
struct FanRead {
    bool table = false;
    bool agrees = false;
    WasteFan fan{};
};

FanRead Read(const klondike::Table& t, int32_t depth, int width = klondike::DefaultWidth, int32_t left = 0,
             int32_t top = 0, void (*damage)(TestScreen&) = nullptr) {
    klondike::Settings settings;
    settings.width = width;
    klondike::Session session(settings);
    session.EditTable() = t;
    TestScreen screen = table_test::ScreenOf(session, depth, left, top);
    if (damage) damage(screen);
    const framework::WindowRect rect{left, top, left + width, top + session.WindowHeight()};
    SolitairePosition position;
    TableLayout layout;
    FanRead read;
    read.table = ReadTable(rect, QuorvinFrame(screen), position, layout);
    if (read.table) read.agrees = ReadWasteFan(QuorvinFrame(screen), position, layout, read.fan);
    return read;
}

TEST(WasteFanReader, ReadsTheFanOfTablesFromRealPlay) {
    const std::vector<klondike::Table> tables = table_test::TablesFromPlay(4, 29);
    int fans[4] = {};
    for (const klondike::Table& t : tables) fans[t.Waste().empty() ? 0 : t.FanCount()]++;
    ASSERT_TRUE(fans[0] && fans[1] && fans[2] && fans[3]);
    for (int width : {600, 800}) {
        for (int32_t depth : Depths) {
            for (size_t i = 0; i < tables.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", depth " << depth << ", table " << i);
                const FanRead read = Read(tables[i], depth, width, 17 + int32_t(i % 5), 9 + int32_t(i % 3));
                ASSERT_TRUE(read.table);
                EXPECT_TRUE(read.agrees);
                EXPECT_EQ(Cards(read.fan), tables[i].Waste().empty() ? std::vector<CardCode>{} : FanOf(tables[i]));
            }
        }
    }
}

// Every card lying covered in the fan, in either place, with either colour on it and
// with or without waste cards beneath the fan: the card recogniser's own suit probe
// would land on the card above.
TEST(WasteFanReader, NamesEveryCardCoveredInTheFan) {
    for (int32_t depth : {8, 16, 32}) {
        for (int code = 0; code < 52; ++code) {
            for (int place = 0; place < 2; ++place) {
                for (int beneath : {0, 9}) {
                    SCOPED_TRACE(testing::Message() << "depth " << depth << ", card " << code << " in place " << place
                                                    << ", " << beneath << " cards beneath");
                    // The cards after it: one of each colour, none the card itself.
                    std::vector<Card> waste;
                    for (int i = 0; i < beneath; ++i) waste.push_back(CardOf((code + 30 + i) % 52));
                    if (place == 1) waste.push_back(CardOf((code + 26) % 52));
                    waste.push_back(CardOf(code));
                    waste.push_back(CardOf((code + 13) % 52));
                    if (place == 0) waste.push_back(CardOf((code + 26) % 52));
                    klondike::Table t;
                    std::vector<Card> foundations[4];
                    klondike::Column columns[7];
                    t.Set({}, waste, 3, foundations, columns);
                    const FanRead read = Read(t, depth);
                    ASSERT_TRUE(read.table);
                    EXPECT_TRUE(read.agrees);
                    ASSERT_EQ(read.fan.count, 3);
                    EXPECT_EQ(read.fan.cards[place], code);
                    EXPECT_EQ(Cards(read.fan), FanOf(t));
                }
            }
        }
    }
}

// What the reader cannot trust leaves the waste's top card alone, as the table reader
// names it; an empty waste is no fan at all.
TEST(WasteFanReader, AFanThatDisagreesWithTheTableIsItsTopAlone) {
    const Card threeOfClubs{0, 2}, fiveOfHearts{2, 4}, kingOfSpades{3, 12};
    // The anchor of the deepest card of a fan with no waste beneath it: (X(1), 48).
    static constexpr int32_t FanX = MinColumnPitch * 2 - 66, FanY = 48;
    struct Case {
        const char* what;
        std::vector<Card> waste;
        int fan;
        std::vector<Card> column;  // column 0's face-up cards
        void (*damage)(TestScreen&);
        bool agrees;
        std::vector<CardCode> read;
    } cases[] = {
        {"an empty waste", {}, 0, {}, nullptr, true, {}},
        {"one card", {fiveOfHearts}, 1, {}, nullptr, true, {30}},
        {"three cards", {threeOfClubs, kingOfSpades, fiveOfHearts}, 3, {}, nullptr, true, {2, 51, 30}},
        {"a covered card also in a column",
         {threeOfClubs, kingOfSpades, fiveOfHearts},
         3,
         {threeOfClubs},
         nullptr,
         false,
         {30}},
        {"one card twice in the fan", {threeOfClubs, threeOfClubs, fiveOfHearts}, 3, {}, nullptr, false, {30}},
        {"a grey pixel on a covered card's mark",
         {threeOfClubs, kingOfSpades, fiveOfHearts},
         3,
         {},
         [](TestScreen& s) { s.Set(FanX + BlackMarkProbe.x, FanY + BlackMarkProbe.y, 0x808080); },
         false,
         {30}},
        {"a covered card's sign turned to felt",
         {threeOfClubs, kingOfSpades, fiveOfHearts},
         3,
         {},
         [](TestScreen& s) {
             for (int y = 0; y < 14; ++y)
                 for (int x = 0; x < 12; ++x) s.Set(FanX + x + 1, FanY + y + 2, 0x008000);
         },
         false,
         {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        klondike::Table t;
        std::vector<Card> foundations[4];
        klondike::Column columns[7];
        columns[0].faceUp = c.column;
        t.Set({}, c.waste, c.fan, foundations, columns);
        for (int32_t depth : {8, 24}) {
            const FanRead read = Read(t, depth, klondike::DefaultWidth, 0, 0, c.damage);
            ASSERT_TRUE(read.table);
            EXPECT_EQ(read.agrees, c.agrees);
            EXPECT_EQ(Cards(read.fan), c.read);
        }
    }
}

}  // namespace
