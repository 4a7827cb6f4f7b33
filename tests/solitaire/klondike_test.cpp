// The stand-in Solitaire on its own: its settings, its rules at their edges, and the
// result lines it logs.
#include <gtest/gtest.h>

#include <string>

#include "games/solitaire/klondike_session.h"

using klondike::Card;
using klondike::Column;
using klondike::Source;
using klondike::Table;

namespace {

TEST(KlondikeSettings, GoodAndBadLines) {
    struct Good {
        const char* line;
        uint32_t seed;
        int deals;
        int width;
        const char* log;
        int firstDeal;
    } good[] = {
        {"", 1, 0, 600, "", 1},
        {"seed=7 deals=3 width=800", 7, 3, 800, "", 1},
        {"log=\"C:\\My logs\\s.log\" width=1600", 1, 0, 1600, "C:\\My logs\\s.log", 1},
        {"seed=4294967295 deal=1000000", 4294967295u, 0, 600, "", 1000000},
    };
    for (const Good& g : good) {
        klondike::Settings s;
        EXPECT_EQ(klondike::ParseSettings(std::string_view(g.line), s), "") << g.line;
        EXPECT_EQ(s.seed, g.seed);
        EXPECT_EQ(s.games, g.deals);
        EXPECT_EQ(s.width, g.width);
        EXPECT_EQ(s.logPath, g.log);
        EXPECT_EQ(s.firstDeal, g.firstDeal);
    }
    struct Bad {
        const char* line;
        const char* message;
    } bad[] = {
        {"width=599", "width must be a whole number from 600 to 1600"},
        {"width=1601", "from 600 to 1600"},
        {"deals=-1", "deals must be"},
        {"deal=0", "deal must be a whole number from 1 to 1000000"},
        {"deal=1000001", "deal must be"},
        {"deal=3 deal=4", "given twice"},
        {"seed=1 seed=2", "given twice"},
        {"colour=red", "unknown setting"},
        {"seed", "expected key=value"},
        {"log=\"open", "not closed"},
    };
    for (const Bad& b : bad) {
        klondike::Settings s;
        s.seed = 99;
        const std::string error = klondike::ParseSettings(std::string_view(b.line), s);
        EXPECT_NE(error.find(b.message), std::string::npos) << b.line << " gave: " << error;
        EXPECT_EQ(s.seed, 99u) << b.line;
    }
}

Table With(std::vector<Card> stock, std::vector<Card> waste, const Column (&columns)[7],
           const std::vector<Card> (&foundations)[4] = {}) {
    Table t;
    t.Set(std::move(stock), std::move(waste), 1, foundations, columns);
    return t;
}

TEST(KlondikeRules, AtTheirEdges) {
    const Card redQueen{klondike::Hearts, 11}, blackKing{klondike::Spades, 12}, redKing{klondike::Diamonds, 12};
    Column columns[7];
    columns[0].faceUp = {blackKing, redQueen};
    columns[1].faceDown = {Card{0, 3}};  // a face-down card and nothing on it
    columns[3].faceUp = {Card{klondike::Clubs, 5}};
    Table t = With({}, {redKing}, columns);

    // A king goes to an empty column, not onto a face-down card; a run moves from its king.
    EXPECT_FALSE(t.ToColumn({Source::Waste, 0, 0}, 1));
    EXPECT_FALSE(t.ToColumn({Source::Column, 0, 1}, 2)) << "a queen onto an empty column";
    EXPECT_TRUE(t.ToColumn({Source::Column, 0, 0}, 2));
    EXPECT_EQ(t.ColumnAt(2).faceUp.size(), 2u);
    EXPECT_TRUE(t.ToColumn({Source::Waste, 0, 0}, 0));
    // Only a face-down card with nothing on it turns up.
    EXPECT_TRUE(t.TurnUp(1));
    EXPECT_FALSE(t.TurnUp(1));
    // A colour or rank that does not fit, and a card onto its own column, change nothing.
    EXPECT_FALSE(t.ToColumn({Source::Column, 3, 0}, 2));
    EXPECT_FALSE(t.ToColumn({Source::Column, 2, 0}, 2));
    // Aces start the foundations, a suit goes on its own, a card comes back down.
    Column none[7];
    none[4].faceUp = {Card{klondike::Spades, 2}};
    const std::vector<Card> hearts[4] = {{Card{klondike::Hearts, 0}, Card{klondike::Hearts, 1}}, {}, {}, {}};
    Table f = With({}, {Card{klondike::Diamonds, 1}}, none, hearts);
    EXPECT_FALSE(f.ToFoundation({Source::Waste, 0, 0}, 1));
    EXPECT_FALSE(f.ToFoundation({Source::Waste, 0, 0}, 0));
    EXPECT_TRUE(f.ToColumn({Source::Foundation, 0, 0}, 4));
    EXPECT_EQ(f.Foundation(0).size(), 1u);
}

TEST(KlondikeRules, ThreeCardsPerDrawAndTheWasteTurnedOver) {
    Column columns[7];
    Table t = With({Card{0, 0}, Card{0, 1}, Card{0, 2}, Card{0, 3}}, {}, columns);
    EXPECT_TRUE(t.Draw());
    EXPECT_EQ(t.Waste().size(), 3u);
    EXPECT_EQ(t.FanCount(), 3);
    EXPECT_EQ(t.Waste().back(), (Card{0, 1}));
    EXPECT_TRUE(t.Draw());  // the last card alone
    EXPECT_EQ(t.FanCount(), 1);
    EXPECT_TRUE(t.Draw());  // the empty stock turns the waste over, in the same order
    EXPECT_TRUE(t.Waste().empty());
    EXPECT_EQ(t.Stock().back(), (Card{0, 3}));
    EXPECT_TRUE(t.Draw());
    EXPECT_EQ(t.Waste().back(), (Card{0, 1}));
    Table empty = With({}, {}, columns);
    EXPECT_FALSE(empty.Draw());
}

TEST(KlondikeSession, ResultLines) {
    klondike::Settings settings;
    settings.games = 2;
    klondike::Session session(settings);
    // An abandoned deal, then a won one; a new deal after the win logs nothing more.
    session.Key(standin::KeyF2);
    std::vector<Card> foundations[4];
    for (uint8_t s = 0; s < 4; ++s)
        for (uint8_t r = 0; r < (s == 3 ? 12 : 13); ++r) foundations[s].push_back({s, r});
    Column columns[7];
    columns[0].faceUp = {Card{3, 12}};
    session.EditTable() = With({}, {}, columns, foundations);
    const klondike::Geometry& g = session.GetGeometry();
    session.Tick(2500);
    const int x = klondike::CardLeft(g.pitch, 0) + 30, y = klondike::TableauTop + 48;
    const standin::Rect pile = session.GetGeometry().FoundationSpot(session.GetTable(), 3);
    session.Mouse(x, y, standin::MouseButton::Left, true);
    session.Mouse(pile.x + 30, pile.y + 48, standin::MouseButton::Left, false);
    ASSERT_EQ(session.Results().size(), 2u);
    EXPECT_EQ(session.Results()[0], "abandoned moves=0 time=0 seed=1 deal=1");
    EXPECT_EQ(session.Results()[1], "won moves=1 time=2 seed=1 deal=2");
    EXPECT_FALSE(session.WantsClose());
    session.Tick(500);
    EXPECT_TRUE(session.WantsClose());
}

bool SameTable(const Table& a, const Table& b) {
    if (a.Stock() != b.Stock() || a.Waste() != b.Waste() || a.FanCount() != b.FanCount()) return false;
    for (int p = 0; p < klondike::Foundations; ++p)
        if (a.Foundation(p) != b.Foundation(p)) return false;
    for (int k = 0; k < klondike::Columns; ++k)
        if (a.ColumnAt(k).faceDown != b.ColumnAt(k).faceDown || a.ColumnAt(k).faceUp != b.ColumnAt(k).faceUp)
            return false;
    return true;
}

// The words seed=S deal=N at the end of a result line, as settings.
std::string ReplayWords(const std::string& line) {
    const size_t at = line.find(" seed=");
    return at == std::string::npos ? "" : line.substr(at + 1);
}

TEST(KlondikeSession, ALoggedDealIsTheSameTableStartedAlone) {
    // A long session from seed 5, some draws in every deal, each deal abandoned with F2.
    klondike::Settings settings;
    settings.seed = 5;
    klondike::Session session(settings);
    const klondike::Geometry& g = session.GetGeometry();
    const int stockX = klondike::CardLeft(g.pitch, 0) + 30, stockY = klondike::TopRowTop + 40;
    constexpr int Deals = 400;
    std::vector<Table> dealt;
    for (int deal = 1; deal <= Deals; ++deal) {
        ASSERT_EQ(session.DealNumber(), deal);
        dealt.push_back(session.GetTable());
        for (int draw = 0; draw < deal % 5; ++draw) {
            session.Mouse(stockX, stockY, standin::MouseButton::Left, true);
            session.Mouse(stockX, stockY, standin::MouseButton::Left, false);
        }
        session.Key(standin::KeyF2);
    }
    ASSERT_EQ(session.Results().size(), size_t(Deals));
    EXPECT_EQ(session.Results()[2], "abandoned moves=3 time=0 seed=5 deal=3");

    for (int deal : {1, 2, 3, 52, 399, 400}) {
        SCOPED_TRACE(deal);
        const std::string& line = session.Results()[size_t(deal - 1)];
        klondike::Settings alone;
        ASSERT_EQ(klondike::ParseSettings(std::string_view(ReplayWords(line)), alone), "") << line;
        klondike::Session replay(alone);
        EXPECT_TRUE(SameTable(replay.GetTable(), dealt[size_t(deal - 1)])) << line;
        // Started alone it numbers its deals on from there, so its own lines replay too.
        replay.Key(standin::KeyF2);
        EXPECT_EQ(ReplayWords(replay.Results()[0]), ReplayWords(line));
        if (deal < Deals) {
            EXPECT_EQ(replay.DealNumber(), deal + 1);
            EXPECT_TRUE(SameTable(replay.GetTable(), dealt[size_t(deal)]));
        }
    }

    // Skipping is exact at the far end of the range too: the millionth deal alone is
    // the deal after the 999,999th.
    klondike::Settings last;
    last.firstDeal = klondike::MaxFirstDeal;
    klondike::Settings before = last;
    before.firstDeal = klondike::MaxFirstDeal - 1;
    klondike::Session beforeSession(before);
    beforeSession.Key(standin::KeyF2);
    EXPECT_TRUE(SameTable(klondike::Session(last).GetTable(), beforeSession.GetTable()));
}

}  // namespace
