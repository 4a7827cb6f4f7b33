// Quorvin-strong: the engine's view of a table as read, and its real main loop against
// the stand-in Solitaire on the desk, with what the engine remembers checked against
// the game's own stock and waste at every decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk.h"
#include "framework/host.h"
#include "games/desk/game_on_desk.h"
#include "solitaire/quorvin_strong.h"
#include "tests/solitaire/table_screen.h"

using namespace framework;
using namespace solitaire;

namespace {

TEST(QuorvinStrongView, TheReadTableAsTheEngineSeesIt) {
    SolitairePosition read{};
    read.stockCount = 1;
    read.wasteCount = 1;
    read.stockWaste[StockWasteBytes - 1] = 30;
    read.foundationCount[2] = 3;
    read.faceDownCount[6] = 5;
    read.faceUpCount[6] = 2;
    read.faceUp[6][0] = 12;
    read.faceUp[6][1] = 24;
    struct Case {
        const char* what;
        uint8_t stockShown;
        WasteFan fan;
        uint8_t stockCount;
    } cases[] = {
        {"a stock, the waste top alone", 1, {1, {30}}, StockCountUnknown},
        {"a stock, a fan of three", 1, {3, {2, 51, 30}}, StockCountUnknown},
        {"no stock, a fan of two", 0, {2, {51, 30}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        read.stockCount = c.stockShown;
        const TableView view = ViewOfRead(read, c.fan);
        EXPECT_EQ(view.stockCount, c.stockCount);
        ASSERT_EQ(view.fanCount, c.fan.count);
        for (int i = 0; i < c.fan.count; ++i) EXPECT_EQ(view.fan[i], c.fan.cards[i]);
        EXPECT_EQ(view.foundationCount[2], 3);
        EXPECT_EQ(view.faceDownCount[6], 5);
        EXPECT_EQ(view.faceUpCount[6], 2);
        EXPECT_EQ(view.faceUp[6][1], 24);
        EXPECT_EQ(TalonCount(view), 52 - 3 - 5 - 2);
        EXPECT_EQ(view.spare, 0);
    }
}

constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

int RunQuorvinStrong(const char* arguments) { return RunPlayer(QuorvinStrongProfile(), arguments); }

// The game being played, for the decision watch, and what the watch found.
const klondike::Session* watched = nullptr;
struct MemoryCheck {
    int decisions = 0;
    int wholeTalonKnown = 0;  // decisions that knew every card of the stock and waste
    std::vector<std::string> faults;
} check;

// Right after each decision, before its gesture: the engine's talon against the game's
// waste (first laid first) and stock (in drawing order). A decision to deal anew has
// forgotten the deal already.
void CheckMemory(double, StrongReason reason) {
    if (reason == StrongReason::GiveUp) return;
    const klondike::Table& t = watched->GetTable();
    const StockMemory& memory = TheStrongEngine().memory;
    std::vector<CardCode> talon;
    for (const klondike::Card& c : t.Waste()) talon.push_back(table_test::Code(c));
    for (size_t i = t.Stock().size(); i-- > 0;) talon.push_back(table_test::Code(t.Stock()[i]));
    ++check.decisions;
    std::string fault;
    if (memory.talonCount != talon.size() || memory.wasteCount != t.Waste().size()) {
        fault = "talon " + std::to_string(memory.talonCount) + " waste " + std::to_string(memory.wasteCount) +
                ", the game's " + std::to_string(talon.size()) + " and " + std::to_string(t.Waste().size());
    } else {
        for (size_t i = 0; i < talon.size(); ++i)
            if (memory.talon[i] != UnknownCard && memory.talon[i] != talon[i])
                fault = "talon place " + std::to_string(i) + " remembered as " + std::to_string(memory.talon[i]) +
                        ", the game's " + std::to_string(talon[i]);
        check.wholeTalonKnown += UnknownTalonCards(memory) == 0;
    }
    if (!fault.empty() && check.faults.size() < 5)
        check.faults.push_back("decision " + std::to_string(check.decisions) + ": " + fault);
}

class QuorvinStrongOnDesk : public testing::Test {
protected:
    void SetUp() override {
        desk::TheDesk().Reset({});
        check = MemoryCheck{};
    }
    void TearDown() override { WatchStrongDecisions(nullptr); }
};

// Whole deals, acting at once and gliding, at two depths and widths: every deal ends in
// a result line, some are won, and what the engine remembers of the stock and waste
// (followed from pass to pass, forgotten at each new deal) is the game's own.
TEST_F(QuorvinStrongOnDesk, WholeDealsWithTheTalonRememberedAsItIs) {
    struct Case {
        const char* arguments;
        int width;
        int32_t depth;
        uint32_t seed;
        int deals;
    } cases[] = {{"0", 600, 32, 1000004, 4}, {"", 800, 16, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments [" << c.arguments << "], width " << c.width << ", depth "
                                        << c.depth);
        desk::ScreenConfig screen;
        screen.width = 1024;
        screen.height = 600;
        screen.depth = c.depth;
        desk::TheDesk().Reset(screen);
        check = MemoryCheck{};
        klondike::Settings settings;
        settings.seed = c.seed;
        settings.games = c.deals;
        settings.width = c.width;
        settings.closeDelayMs = 20;
        klondike::Session session(settings);
        desk::GameOnDesk front(session, GameLeft, GameTop);
        std::vector<std::string> results;
        front.OnGameEnd([&results](const std::string& line) { results.push_back(line); });
        watched = &session;
        WatchStrongDecisions(CheckMemory);
        // A player that plays on for ever is closed instead of hanging the test.
        desk::TheDesk().At(30 * 60 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
        const desk::DeskRun run = desk::PlayUntilClosed(
            front, RunQuorvinStrong, c.arguments, [&session] { return session.GetTable().Won(); }, c.deals);
        EXPECT_FALSE(run.endedUnfinished);
        ASSERT_EQ(results.size(), size_t(c.deals));
        int won = 0;
        for (const std::string& line : results) {
            EXPECT_TRUE(line.rfind("won moves=", 0) == 0 || line.rfind("abandoned moves=", 0) == 0) << line;
            won += line.rfind("won", 0) == 0;
        }
        EXPECT_GE(won, 1);
        EXPECT_EQ(run.runs, won + (results.back().rfind("won", 0) == 0 ? 0 : 1));
        EXPECT_TRUE(check.faults.empty()) << check.faults.front();
        EXPECT_GT(check.decisions, 100 * c.deals);
        EXPECT_GT(check.wholeTalonKnown, 10 * c.deals);
    }
}

}  // namespace
