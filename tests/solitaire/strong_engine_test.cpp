// The strong Klondike engine against the stand-in Solitaire's own rules: its memory of
// the talon, its guesses of the hidden cards, its search, and whole deals played with
// it, without a screen and without an allocation while it chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "games/solitaire/klondike_table.h"
#include "solitaire/engine/deal_sampler.h"
#include "solitaire/engine/planner.h"
#include "solitaire/engine/stock_memory.h"
#include "solitaire/engine/strong_choice.h"
#include "tests/allocation/allocation_counter.h"
#include "tools/solitaire/standin_table_view.h"

using namespace solitaire;
using klondike::Card;
using klondike::Column;
using klondike::Source;
using klondike::Table;

namespace {

CardCode Code(Card card) { return CardCode(card.suit * 13 + card.rank); }

Table Dealt(uint32_t seed) {
    std::mt19937 rng(seed);
    Table table;
    table.Deal(rng);
    return table;
}

// The talon in drawing order as the table holds it: the waste from its first card, then
// the stock from the card drawn next.
std::vector<CardCode> TrueTalon(const Table& table) {
    std::vector<CardCode> talon;
    for (const Card& card : table.Waste()) talon.push_back(Code(card));
    CardCode stock[24];
    const int count = tools::StockInDrawingOrder(table, stock);
    talon.insert(talon.end(), stock, stock + count);
    return talon;
}

// Every card the memory names stands where the table has it.
void ExpectMemoryAgrees(const StockMemory& memory, const Table& table, const char* when) {
    const std::vector<CardCode> truth = TrueTalon(table);
    ASSERT_EQ(memory.talonCount, truth.size()) << when;
    ASSERT_EQ(memory.wasteCount, table.Waste().size()) << when;
    for (size_t i = 0; i < truth.size(); ++i) {
        if (memory.talon[i] != UnknownCard) {
            EXPECT_EQ(memory.talon[i], truth[i]) << when << ", place " << i;
        }
    }
}

// Plays the waste top somewhere if the rules take it: home first, then a column.
bool PlayWasteTop(Table& table) {
    for (int pile = 0; pile < 4; ++pile) {
        if (table.ToFoundation({Source::Waste, 0, 0}, pile)) return true;
    }
    for (int k = 0; k < 7; ++k) {
        if (table.ToColumn({Source::Waste, 0, 0}, k)) return true;
    }
    return false;
}

TEST(StockMemory, KnowsTheWholeStockAfterOnePass) {
    for (uint32_t seed : {1u, 2u, 3u, 40u, 77u}) {
        Table table = Dealt(seed);
        StockMemory memory;
        ForgetDeal(memory);
        ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::NewDeal);
        // One pass, playing a waste card whenever one fits: the order closes up behind it,
        // and the last draw of the pass may hold fewer than three cards.
        while (!table.Stock().empty()) {
            table.Draw();
            ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::SameDeal);
            ExpectMemoryAgrees(memory, table, "during the first pass");
            if (PlayWasteTop(table)) {
                ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::SameDeal);
                ExpectMemoryAgrees(memory, table, "after a waste card was played");
            }
        }
        EXPECT_EQ(UnknownTalonCards(memory), 0) << "seed " << seed;
        const std::vector<CardCode> order(memory.talon, memory.talon + memory.talonCount);

        // Turned over, the next pass shows exactly the cards the memory predicts.
        table.Draw();
        ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::SameDeal);
        for (size_t drawn = 0; drawn < order.size();) {
            table.Draw();
            const TableView view = tools::ViewOfTable(table);
            ASSERT_EQ(ObserveTable(memory, view), Observed::SameDeal);
            const size_t count = std::min<size_t>(3, order.size() - drawn);
            ASSERT_EQ(view.fanCount, count);
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(view.fan[i], order[drawn + i]) << "seed " << seed;
            drawn += count;
        }
    }
}

TEST(StockMemory, TellsADealCycledThroughFromANewDeal) {
    Table table = Dealt(5);
    StockMemory memory;
    ForgetDeal(memory);
    ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::NewDeal);
    // Drawn through and turned over, the table looks as dealt again, the order known.
    for (int draws = 0; draws < 9; ++draws) {
        table.Draw();
        ASSERT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::SameDeal) << "draw " << draws;
    }
    EXPECT_TRUE(IsDealAsDealt(tools::ViewOfTable(table)));
    EXPECT_EQ(UnknownTalonCards(memory), 0);
    // Another deal forgets it all, what was seen included.
    EXPECT_EQ(ObserveTable(memory, tools::ViewOfTable(Dealt(6))), Observed::NewDeal);
    EXPECT_EQ(UnknownTalonCards(memory), 24);
    EXPECT_EQ(memory.seen, CardsOnTable(tools::ViewOfTable(Dealt(6))));
}

TEST(StockMemory, FollowsTheStockCountWhenTheScreenShowsNone) {
    for (uint32_t seed : {21u, 22u, 23u}) {
        Table table = Dealt(seed);
        StockMemory memory;
        ForgetDeal(memory);
        std::mt19937 choice(seed);
        // Draws (a turn on an empty stock), waste plays and gestures that change nothing,
        // in a random order.
        for (int step = 0; step < 300; ++step) {
            TableView view = tools::ViewOfTable(table);
            view.stockCount = StockCountUnknown;
            ASSERT_NE(ObserveTable(memory, view), Observed::BadView);
            ASSERT_EQ(StockCount(memory), int(table.Stock().size())) << "seed " << seed << ", step " << step;
            ExpectMemoryAgrees(memory, table, "without a stock count");
            const uint32_t pick = choice() % 4;
            if (pick == 0) {
                PlayWasteTop(table);
            } else if (pick != 3) {
                table.Draw();
            }
        }
    }
}

TEST(StockMemory, RelearnsWhatDoesNotFollowAndRefusesWhatIsNoTable) {
    Table table = Dealt(8);
    StockMemory memory;
    ForgetDeal(memory);
    ObserveTable(memory, tools::ViewOfTable(table));
    table.Draw();
    table.Draw();
    // Two draws seen as one change: the order is learnt anew from the fan alone.
    EXPECT_EQ(ObserveTable(memory, tools::ViewOfTable(table)), Observed::Relearnt);
    ExpectMemoryAgrees(memory, table, "relearnt");
    EXPECT_EQ(UnknownTalonCards(memory), 21);

    TableView tooMany = tools::ViewOfTable(table);
    tooMany.faceDownCount[6] = 30;
    EXPECT_EQ(ObserveTable(memory, tooMany), Observed::BadView);
    TableView noFan = tools::ViewOfTable(table);
    noFan.fanCount = 0;  // a waste that shows nothing
    EXPECT_EQ(ObserveTable(memory, noFan), Observed::BadView);
    ExpectMemoryAgrees(memory, table, "after views that are no table");
}

// A mid-game view and memory: a pass with waste plays, then some columns played into.
struct Situation {
    TableView view;
    StockMemory memory;
};

Situation Midgame(uint32_t seed, int draws) {
    Table table = Dealt(seed);
    StockMemory memory;
    ForgetDeal(memory);
    ObserveTable(memory, tools::ViewOfTable(table));
    for (int i = 0; i < draws; ++i) {
        table.Draw();
        ObserveTable(memory, tools::ViewOfTable(table));
        if (PlayWasteTop(table)) ObserveTable(memory, tools::ViewOfTable(table));
        for (int k = 0; k < 7; ++k) {
            if (table.TurnUp(k)) ObserveTable(memory, tools::ViewOfTable(table));
        }
    }
    return Situation{tools::ViewOfTable(table), memory};
}

TEST(DealSampler, GuessesAgreeWithEverythingSeen) {
    const Situation situations[] = {
        Midgame(11, 0),   // as dealt: the stock all unknown
        Midgame(12, 4),   // half a pass
        Midgame(13, 12),  // past the first pass: only face-down cards hidden
        Midgame(14, 30),
    };
    for (const Situation& s : situations) {
        SampleRandom random;
        SeedSampleRandom(random, 99);
        for (int draw = 0; draw < 200; ++draw) {
            KnownDeal deal;
            ASSERT_TRUE(SampleDeal(s.view, s.memory, random, deal));
            int times[52] = {};
            for (int suit = 0; suit < 4; ++suit) {
                EXPECT_EQ(deal.foundationCount[suit], s.view.foundationCount[suit]);
                for (int r = 0; r < deal.foundationCount[suit]; ++r) times[suit * 13 + r]++;
            }
            ASSERT_EQ(deal.talonCount, s.memory.talonCount);
            ASSERT_EQ(deal.wasteCount, s.memory.wasteCount);
            for (int i = 0; i < deal.talonCount; ++i) {
                ASSERT_LT(deal.talon[i], 52);
                times[deal.talon[i]]++;
                if (s.memory.talon[i] != UnknownCard) {
                    EXPECT_EQ(deal.talon[i], s.memory.talon[i]);
                }
            }
            for (int k = 0; k < 7; ++k) {
                ASSERT_EQ(deal.faceUpCount[k], s.view.faceUpCount[k]);
                ASSERT_EQ(deal.faceDownCount[k], s.view.faceDownCount[k]);
                for (int i = 0; i < deal.faceUpCount[k]; ++i) {
                    EXPECT_EQ(deal.faceUp[k][i], s.view.faceUp[k][i]);
                    times[deal.faceUp[k][i]]++;
                }
                for (int j = 0; j < deal.faceDownCount[k]; ++j) {
                    ASSERT_LT(deal.faceDown[k][j], 52);
                    times[deal.faceDown[k][j]]++;
                    // A card once seen face up never lies face down again.
                    EXPECT_FALSE(s.memory.seen >> deal.faceDown[k][j] & 1) << "card " << int(deal.faceDown[k][j]);
                }
            }
            for (int card = 0; card < 52; ++card) ASSERT_EQ(times[card], 1) << "card " << card;
        }
    }
}

TEST(DealSampler, CardsSeenBeforeGoBackIntoTheStockAndTheRestIsUniform) {
    // Everything home but the 10 to the king of suit 0 and the king of suit 3; the king
    // of suit 0 lies face up on two face-down cards, two stock places are unknown, and
    // the queen of suit 0 was seen before: it went back into the stock.
    TableView view;
    std::memset(&view, 0, sizeof view);
    view.foundationCount[0] = 9;
    view.foundationCount[1] = view.foundationCount[2] = 13;
    view.foundationCount[3] = 12;
    view.faceDownCount[0] = 2;
    view.faceUpCount[0] = 1;
    view.faceUp[0][0] = 12;
    view.stockCount = 2;
    StockMemory memory;
    ForgetDeal(memory);
    ASSERT_EQ(TalonCount(view), 2);
    memory.talonCount = 2;
    memory.seen = CardsOnTable(view) | uint64_t(1) << 11;

    SampleRandom random;
    SeedSampleRandom(random, 3);
    std::map<std::vector<int>, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        KnownDeal deal;
        ASSERT_TRUE(SampleDeal(view, memory, random, deal));
        ASSERT_TRUE(deal.talon[0] == 11 || deal.talon[1] == 11) << "the queen went face down";
        counts[{deal.talon[0], deal.talon[1], deal.faceDown[0][0], deal.faceDown[0][1]}]++;
    }
    // The queen in one of two places, the three cards never seen in any of 3! orders.
    ASSERT_EQ(counts.size(), 12u);
    for (const auto& [placing, count] : counts) {
        EXPECT_NEAR(count, draws / 12.0, 5 * std::sqrt(draws / 12.0)) << placing[0] << " " << placing[1];
    }

    KnownDeal deal;
    // More cards gone back into the stock than it has unknown places: no deal agrees.
    StockMemory tooMany = memory;
    tooMany.seen |= uint64_t(1) << 9 | uint64_t(1) << 10;
    EXPECT_FALSE(SampleDeal(view, tooMany, random, deal));
    // A card in sight twice: none either.
    TableView twice = view;
    twice.faceUpCount[1] = 1;
    twice.faceUp[1][0] = 12;
    StockMemory shorter = memory;
    shorter.talonCount = 1;
    twice.stockCount = 1;
    ASSERT_EQ(TalonCount(twice), 1);
    EXPECT_FALSE(SampleDeal(twice, shorter, random, deal));
    // A memory that is not of this view: none.
    view.stockCount = 1;
    EXPECT_FALSE(SampleDeal(view, memory, random, deal));
}

// The stand-in's table played by a search's moves: the talon card drawn up to, then what
// settles by itself, the way the search settles it.
int PileOf(const Table& t, int suit) {
    int empty = -1;
    for (int p = 0; p < 4; ++p) {
        if (!t.Foundation(p).empty() && t.Foundation(p).front().suit == suit) return p;
        if (t.Foundation(p).empty()) empty = p;
    }
    return empty;
}

int HomeCount(const Table& t, int suit) {
    const int pile = PileOf(t, suit);
    return pile < 0 ? 0 : int(t.Foundation(pile).size());
}

bool Safe(const Table& t, Card c) {
    if (HomeCount(t, c.suit) != c.rank) return false;
    if (c.rank <= 1) return true;
    const int a = c.Red() ? 0 : 1, b = c.Red() ? 3 : 2;
    return HomeCount(t, a) >= c.rank && HomeCount(t, b) >= c.rank;
}

bool ToHome(Table& t, Source from, Card card) { return t.ToFoundation(from, PileOf(t, card.suit)); }

bool Settle(Table& t) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < 7; ++k) {
            if (t.ColumnAt(k).faceUp.empty()) {
                if (t.ColumnAt(k).faceDown.empty()) continue;
                t.TurnUp(k);
                changed = true;
            }
            const auto& up = t.ColumnAt(k).faceUp;
            if (Safe(t, up.back())) {
                if (!ToHome(t, {Source::Column, k, int(up.size()) - 1}, up.back())) return false;
                changed = true;
            }
        }
        if (!t.Waste().empty() && Safe(t, t.Waste().back())) {
            if (!ToHome(t, {Source::Waste, 0, 0}, t.Waste().back())) return false;
            changed = true;
        }
    }
    return true;
}

bool DrawUpTo(Table& t, int place) {
    for (int draws = 0; draws < 40; ++draws) {
        if (int(t.Waste().size()) == place + 1) return true;
        t.Draw();
    }
    return false;
}

bool Replay(Table& t, PlanMove m) {
    switch (m.kind) {
    case PlanColumnToFoundation: {
        const auto& up = t.ColumnAt(m.from).faceUp;
        return !up.empty() && ToHome(t, {Source::Column, m.from, int(up.size()) - 1}, up.back());
    }
    case PlanColumnToColumn: return t.ToColumn({Source::Column, m.from, m.slot}, m.to);
    case PlanTalonToFoundation: return DrawUpTo(t, m.from) && ToHome(t, {Source::Waste, 0, 0}, t.Waste().back());
    case PlanTalonToColumn: return DrawUpTo(t, m.from) && t.ToColumn({Source::Waste, 0, 0}, m.to);
    case PlanFoundationToColumn: return t.ToColumn({Source::Foundation, PileOf(t, m.from), 0}, m.to);
    }
    return false;
}

KnownDeal WholeDeal(const Table& t) {
    KnownDeal deal;
    std::memset(&deal, 0, sizeof deal);
    for (int k = 0; k < 7; ++k) {
        const Column& c = t.ColumnAt(k);
        deal.faceDownCount[k] = uint8_t(c.faceDown.size());
        for (size_t j = 0; j < c.faceDown.size(); ++j) deal.faceDown[k][j] = Code(c.faceDown[j]);
        deal.faceUpCount[k] = uint8_t(c.faceUp.size());
        for (size_t i = 0; i < c.faceUp.size(); ++i) deal.faceUp[k][i] = Code(c.faceUp[i]);
    }
    const std::vector<CardCode> talon = TrueTalon(t);
    std::copy(talon.begin(), talon.end(), deal.talon);
    deal.talonCount = uint8_t(talon.size());
    deal.wasteCount = uint8_t(t.Waste().size());
    for (int p = 0; p < 4; ++p) {
        if (!t.Foundation(p).empty())
            deal.foundationCount[Code(t.Foundation(p).front()) / 13] = uint8_t(t.Foundation(p).size());
    }
    return deal;
}

TEST(Planner, WinsItFindsAreWinsByTheGamesOwnRules) {
    std::unique_ptr<Planner> planner(new Planner);
    ResetPlanner(*planner);
    int won = 0;
    for (uint32_t seed = 100; seed < 130; ++seed) {
        Table table = Dealt(seed);
        const PlanResult result = PlanDeal(*planner, WholeDeal(table), 20000);
        if (!result.won) continue;
        ++won;
        for (int step = 0; step < planner->pathLength; ++step) {
            ASSERT_TRUE(Replay(table, planner->path[step])) << "seed " << seed << ", step " << step;
            ASSERT_TRUE(Settle(table)) << "seed " << seed << ", step " << step;
        }
        // Only runs are left on the table: the lowest card is always some column's top.
        for (int round = 0; round < 52 && !table.Won(); ++round) {
            for (int k = 0; k < 7; ++k) {
                const auto& up = table.ColumnAt(k).faceUp;
                if (!up.empty()) ToHome(table, {Source::Column, k, int(up.size()) - 1}, up.back());
            }
        }
        EXPECT_TRUE(table.Won()) << "seed " << seed;
        EXPECT_TRUE(table.Stock().empty() && table.Waste().empty()) << "seed " << seed;
    }
    EXPECT_GE(won, 10) << "too few deals won to tell anything";
}

void ReplayPath(Table& table, const Planner& planner, uint32_t seed) {
    for (int step = 0; step < planner.pathLength; ++step) {
        ASSERT_TRUE(Replay(table, planner.path[step])) << "seed " << seed << ", step " << step;
        ASSERT_TRUE(Settle(table)) << "seed " << seed << ", step " << step;
    }
}

// A guessed deal's win is the game's own: its path plays by the game's rules and ends with
// every card face up. Where nothing is face down, the two rules are one search: the same
// answer in the same positions, and the win found there plays out to the end.
TEST(Planner, AGuessedDealsWinTurnsEveryCardUp) {
    std::unique_ptr<Planner> planner(new Planner);
    ResetPlanner(*planner);
    int won = 0, finished = 0;
    for (uint32_t seed = 100; seed < 160; ++seed) {
        Table table = Dealt(seed);
        const PlanResult guessed = PlanDeal(*planner, WholeDeal(table), 20000, NoMove, PlanRules::GuessedDeal);
        EXPECT_LE(guessed.nodes, 20000);
        if (!guessed.won) continue;
        ++won;
        ReplayPath(table, *planner, seed);
        for (int k = 0; k < 7; ++k) EXPECT_TRUE(table.ColumnAt(k).faceDown.empty()) << "seed " << seed;
        if (table.Won()) continue;
        const KnownDeal after = WholeDeal(table);
        const PlanResult known = PlanDeal(*planner, after, 5000);
        const std::vector<PlanMove> knownPath(planner->path, planner->path + planner->pathLength);
        const PlanResult asGuessed = PlanDeal(*planner, after, 5000, NoMove, PlanRules::GuessedDeal);
        EXPECT_EQ(asGuessed.won, known.won) << "seed " << seed;
        EXPECT_EQ(asGuessed.nodes, known.nodes) << "seed " << seed;
        ASSERT_EQ(size_t(planner->pathLength), knownPath.size()) << "seed " << seed;
        if (!asGuessed.won) continue;
        ++finished;
        ReplayPath(table, *planner, seed);
        EXPECT_TRUE(table.Stock().empty() && table.Waste().empty()) << "seed " << seed;
    }
    EXPECT_GE(won, 10) << "too few deals won to tell anything";
    EXPECT_GE(finished, 5) << "too few deals played out to tell anything";
}

// A deal of which every win goes back over a card turned up, to try another way from a
// point before it: searched as known it is won at once; by a guess's rules its every
// line is searched, well within the budget, and none wins.
TEST(Planner, AGuessedDealIsNotWonByTakingBackACardTurnedUp) {
    std::unique_ptr<Planner> planner(new Planner);
    ResetPlanner(*planner);
    const KnownDeal deal = WholeDeal(Dealt(127));
    const PlanResult known = PlanDeal(*planner, deal, 20000);
    EXPECT_TRUE(known.won);
    const PlanResult guessed = PlanDeal(*planner, deal, PlanBudgetCapacity, NoMove, PlanRules::GuessedDeal);
    EXPECT_FALSE(guessed.won);
    EXPECT_LT(guessed.nodes, PlanBudgetCapacity / 4) << "the search ran out of budget, not of lines";
}

TEST(Planner, AWinBeginsWithTheFirstMoveAskedFor) {
    std::unique_ptr<Planner> planner(new Planner);
    ResetPlanner(*planner);
    const KnownDeal deal = WholeDeal(Dealt(104));
    SolitaireMove first[StrongFirstMoveCapacity];
    const int32_t count = FirstMoves(*planner, deal, first, StrongFirstMoveCapacity);
    ASSERT_GT(count, 1);
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << "listed twice";
        const PlanResult result = PlanDeal(*planner, deal, 5000, first[i]);
        if (result.won) {
            EXPECT_EQ(result.firstMove, first[i]);
        }
        EXPECT_LE(result.nodes, 5000);
    }
}

// One deal of the stand-in's rules played by the strong engine to its end.
struct Played {
    bool won = false;
    int moves = 0;
    int refused = 0;
    std::vector<SolitaireMove> sequence;
};

// What the screen shows of the stock and the waste.
struct Screen {
    bool stockCounted = true;  // else only whether there is a stock
    bool wholeFan = true;      // else only the waste top
};

Played PlayDeal(StrongEngine& engine, uint32_t seed, const StrongSettings& settings, Screen screen = {}) {
    StartStrongEngine(engine, settings);
    Table table = Dealt(seed);
    Played played;
    while (!table.Won() && played.moves < 2000) {
        TableView view = tools::ViewOfTable(table);
        if (!screen.stockCounted) view.stockCount = StockCountUnknown;
        if (!screen.wholeFan && view.fanCount > 1) {
            view.fan[0] = view.fan[view.fanCount - 1];
            view.fanCount = 1;
        }
        const StrongDecision decision = ChooseStrongMove(engine, view);
        if (decision.answer == StrongAnswer::DealAnew) break;
        played.refused += !tools::PlayOnTable(table, decision.move);
        played.sequence.push_back(decision.move);
        ++played.moves;
    }
    played.won = table.Won();
    return played;
}

TEST(StrongEngine, PlaysWholeDealsToTheirEnd) {
    std::unique_ptr<StrongEngine> engine(new StrongEngine);
    const StrongSettings settings{8, 500, 21};
    int won = 0;
    for (uint32_t seed : {200u, 201u, 202u, 203u, 204u, 205u}) {
        const Played played = PlayDeal(*engine, seed, settings);
        EXPECT_EQ(played.refused, 0) << "seed " << seed << ": the engine asked for a move the rules refuse";
        EXPECT_LT(played.moves, 2000) << "seed " << seed << ": the deal never ended";
        won += played.won;
    }
    EXPECT_GE(won, 1);
    // The same seed plays the same deal again, move for move; and so it does when the
    // screen shows no stock count, which the engine then follows by itself.
    const Played counted = PlayDeal(*engine, 203, settings);
    EXPECT_EQ(PlayDeal(*engine, 203, settings).sequence, counted.sequence);
    for (uint32_t seed : {203u, 204u}) {
        EXPECT_EQ(PlayDeal(*engine, seed, settings, Screen{false, true}).sequence,
                  PlayDeal(*engine, seed, settings).sequence)
            << "seed " << seed;
    }
    // Shown only the waste top, it knows less of the talon, and still plays legal moves
    // to the end of each deal.
    for (uint32_t seed : {200u, 201u, 202u}) {
        const Played played = PlayDeal(*engine, seed, settings, Screen{false, false});
        EXPECT_EQ(played.refused, 0) << "seed " << seed;
        EXPECT_LT(played.moves, 2000) << "seed " << seed;
    }
}

TEST(StrongEngine, AsksForANewDealWhenNothingIsLeft) {
    // No stock, no waste, no empty column, and seven black tops that fit nowhere: the
    // aces to fives of the black suits are home, every other card lies face down.
    const Card tops[7] = {{0, 12}, {3, 12}, {0, 11}, {3, 11}, {0, 10}, {3, 10}, {0, 9}};
    std::vector<Card> hidden, foundations[4];
    for (uint8_t suit = 0; suit < 4; ++suit) {
        for (uint8_t rank = 0; rank < 13; ++rank) {
            const Card card{suit, rank};
            const bool black = suit == 0 || suit == 3;
            if (black && rank <= 4) {
                foundations[suit == 0 ? 0 : 1].push_back(card);
            } else if (std::find(tops, tops + 7, card) == tops + 7) {
                hidden.push_back(card);
            }
        }
    }
    ASSERT_EQ(hidden.size(), 35u);
    Column columns[7];
    for (int k = 0; k < 7; ++k) {
        columns[k].faceDown.assign(hidden.begin() + 5 * k, hidden.begin() + 5 * k + 5);
        columns[k].faceUp = {tops[k]};
    }
    Table table;
    table.Set({}, {}, 0, foundations, columns);
    std::unique_ptr<StrongEngine> engine(new StrongEngine);
    StartStrongEngine(*engine, StrongSettings{4, 200, 1});
    const StrongDecision decision = ChooseStrongMove(*engine, tools::ViewOfTable(table));
    EXPECT_EQ(decision.answer, StrongAnswer::DealAnew);
    EXPECT_EQ(engine->report.reason, StrongReason::GiveUp);
}

TEST(StrongEngine, ChoosesWithoutAllocating) {
    std::unique_ptr<StrongEngine> engine(new StrongEngine);
    StartStrongEngine(*engine, StrongSettings{8, 500, 5});
    ResetAllocationCounts();
    int choices = 0;
    // Deal after deal on one engine, as a player would: it sees each new deal itself.
    for (uint32_t seed : {206u, 207u, 208u, 209u}) {
        Table table = Dealt(seed);
        for (int moves = 0; !table.Won() && moves < 2000; ++moves) {
            const TableView view = tools::ViewOfTable(table);
            StartWatchingAllocations();
            const StrongDecision decision = ChooseStrongMove(*engine, view);
            StopWatchingAllocations();
            ++choices;
            if (decision.answer == StrongAnswer::DealAnew) break;
            tools::PlayOnTable(table, decision.move);
        }
    }
    EXPECT_GT(choices, 100);
    EXPECT_EQ(WatchedAllocations().player, 0u);
}

}  // namespace
