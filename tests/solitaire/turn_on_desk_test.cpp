// Quorvin's turn on its own, and its real main loop against the stand-in Solitaire on
// the desk.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "desk.h"
#include "framework/host.h"
#include "games/desk/game_on_desk.h"
#include "solitaire/engine/visited.h"
#include "solitaire/quorvin.h"
#include "solitaire/turn.h"
#include "tests/solitaire/table_screen.h"

using namespace framework;
using namespace solitaire;

namespace {

constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

int RunQuorvin(const char* arguments) { return RunPlayer(QuorvinProfile(), arguments); }

std::vector<desk::InputEvent> InputsOf(desk::InputEvent::Kind kind) {
    std::vector<desk::InputEvent> events;
    for (const desk::InputEvent& e : desk::TheDesk().Inputs())
        if (e.kind == kind) events.push_back(e);
    return events;
}

// A table with every card on the foundations but the king of spades, which lies alone
// in column 2: one move wins.
klondike::Table OneMoveFromTheWin() {
    std::vector<klondike::Card> foundations[4];
    for (uint8_t s = 0; s < 4; ++s)
        for (uint8_t r = 0; r < (s == klondike::Spades ? 12 : 13); ++r) foundations[s].push_back({s, r});
    klondike::Column columns[7];
    columns[2].faceUp.push_back({klondike::Spades, 12});
    klondike::Table t;
    t.Set({}, {}, 0, foundations, columns);
    return t;
}

// An empty table: the engine has no move at all.
klondike::Table Empty() {
    std::vector<klondike::Card> foundations[4];
    klondike::Column columns[7];
    klondike::Table t;
    t.Set({}, {}, 0, foundations, columns);
    return t;
}

// One turn on the session's picture, painted at (GameLeft, GameTop).
struct OneTurn {
    klondike::Session session{klondike::Settings{}};
    TestScreen screen{1, 1, 32};
    WindowRect rect{GameLeft, GameTop, GameLeft + klondike::DefaultWidth, GameTop + klondike::WindowHeightPixels};
    RunSettings settings{};
    CursorGlide glide = IdleGlide({0, 0});

    OneTurn(const klondike::Table& t, bool gliding) {
        desk::TheDesk().Reset({});
        ResetSolitairePlay();
        ClearVisited();
        session.EditTable() = t;
        screen = table_test::ScreenOf(session, 32, GameLeft, GameTop);
        settings.glideEnabled = gliding;
        settings.glideFactor = gliding ? 3.2f : 0.0f;
    }
    TurnVerdict Run() { return SolitaireTurn(rect, table_test::QuorvinFrame(screen), settings, glide); }
};

TEST(SolitaireTurn, NoMoveAsksForANewDealAndForgetsTheDeal) {
    {
        OneTurn t(Empty(), false);
        ClearVisited();
        SolitairePosition filler{};
        FindVisited(filler);
        AddVisited(filler, 0);
        EXPECT_EQ(t.Run(), TurnVerdict::LookAgain);  // the first read is only played on once it repeats
        EXPECT_EQ(t.Run(), TurnVerdict::GoOn);
        const auto& inputs = desk::TheDesk().Inputs();
        ASSERT_EQ(inputs.size(), 2u);  // F2 down and up, no mouse
        EXPECT_EQ(inputs[0].kind, desk::InputEvent::KeyDown);
        EXPECT_EQ(inputs[1].kind, desk::InputEvent::KeyUp);
        EXPECT_EQ(inputs[0].virtualKey, VK_F2);
        EXPECT_EQ(inputs[1].virtualKey, VK_F2);
        EXPECT_EQ(VisitedContents().entryCount, 0);
    }
    {
        OneTurn t(Empty(), true);
        EXPECT_EQ(t.Run(), TurnVerdict::LookAgain);
        EXPECT_EQ(t.Run(), TurnVerdict::GoOn);
        EXPECT_TRUE(desk::TheDesk().Inputs().empty());  // the glide makes the gesture later
        EXPECT_EQ(t.glide.targets[0], (ScreenPoint{GameLeft + 23, GameTop + 32}));
        EXPECT_EQ(t.glide.targets[1], (ScreenPoint{GameLeft + 23, GameTop + 50}));
        EXPECT_EQ(t.glide.leg, 0);
        EXPECT_GE(t.glide.steps, 0);
    }
}

// The winning gesture goes out, and the program ends once the table shows it made.
TEST(SolitaireTurn, TheWinningMoveEndsTheProgramOnceTheTableShowsIt) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding ? "gliding" : "at once");
        OneTurn t(OneMoveFromTheWin(), gliding);
        EXPECT_EQ(t.Run(), TurnVerdict::LookAgain);  // a table is played on once it reads the same twice
        EXPECT_EQ(t.Run(), TurnVerdict::GoOn);
        EXPECT_EQ(TheSolitairePlay().gesture, Gesture::WinningMove);
        EXPECT_EQ(InputsOf(desk::InputEvent::LeftDown).size(), gliding ? 0u : 1u);
        // The table still as it was: the picture from before the gesture.
        EXPECT_EQ(t.Run(), TurnVerdict::GoOn);
        // The table with the king on its foundation.
        ASSERT_TRUE(
            t.session.EditTable().ToFoundation(klondike::Source{klondike::Source::Column, 2, 0}, klondike::Spades));
        t.screen = table_test::ScreenOf(t.session, 32, GameLeft, GameTop);
        EXPECT_EQ(t.Run(), TurnVerdict::EndNow);
    }
}

// Another engine's choice in Quorvin's turn: it is asked only once the table reads the
// same twice, gets the table as read with its layout, and its answer is played, NoMove
// as a new deal.
struct ChoiceCall {
    int calls = 0;
    SolitairePosition read{};
    TableLayout layout{};
    SolitaireMove answer = NoMove;
} choiceCall;

SolitaireMove RecordedChoice(const SolitairePosition& read, const TableLayout& layout, const ScreenFrame&) {
    ++choiceCall.calls;
    choiceCall.read = read;
    choiceCall.layout = layout;
    return choiceCall.answer;
}

TEST(SolitaireTurn, TheChoiceGetsTheSteadyTableAndItsAnswerIsPlayed) {
    struct Case {
        const char* what;
        SolitaireMove answer;
        desk::InputEvent::Kind firstInput;
        Gesture gesture;
    } cases[] = {
        {"no move: a new deal", NoMove, desk::InputEvent::KeyDown, Gesture::NewDeal},
        {"the winning move", MakeMove(ColumnToFoundation, 2), desk::InputEvent::LeftDown, Gesture::WinningMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneTurn t(OneMoveFromTheWin(), false);
        choiceCall = ChoiceCall{};
        choiceCall.answer = c.answer;
        const ScreenFrame frame = table_test::QuorvinFrame(t.screen);
        EXPECT_EQ(SolitaireTurnWith(t.rect, frame, t.settings, t.glide, RecordedChoice), TurnVerdict::LookAgain);
        EXPECT_EQ(choiceCall.calls, 0);
        EXPECT_EQ(SolitaireTurnWith(t.rect, frame, t.settings, t.glide, RecordedChoice), TurnVerdict::GoOn);
        ASSERT_EQ(choiceCall.calls, 1);
        int32_t pileOfSuit[4];
        const SolitairePosition implied = table_test::Implied(OneMoveFromTheWin(), pileOfSuit);
        EXPECT_EQ(std::memcmp(&choiceCall.read, &implied, sizeof implied), 0);
        EXPECT_EQ(choiceCall.layout.originX, GameLeft);
        EXPECT_EQ(choiceCall.layout.originY, GameTop);
        const auto& inputs = desk::TheDesk().Inputs();
        ASSERT_FALSE(inputs.empty());
        EXPECT_EQ(inputs[0].kind, c.firstInput);
        EXPECT_EQ(TheSolitairePlay().gesture, c.gesture);
    }
}

TEST(SolitaireTurn, AFailedReadChangesNothing) {
    for (bool gliding : {false, true}) {
        OneTurn t(OneMoveFromTheWin(), gliding);
        SolitairePosition filler{};
        FindVisited(filler);
        AddVisited(filler, 0);
        const CursorGlide before = t.glide;
        TestScreen grey(700, 500, 32);
        grey.Fill(0xc0c0c0);
        EXPECT_EQ(SolitaireTurn(t.rect, table_test::QuorvinFrame(grey), t.settings, t.glide), TurnVerdict::ReadNothing);
        EXPECT_TRUE(desk::TheDesk().Inputs().empty());
        EXPECT_EQ(VisitedContents().entryCount, 1);
        EXPECT_EQ(t.glide.steps, before.steps);
        EXPECT_EQ(t.glide.targets[0], before.targets[0]);
        EXPECT_EQ(TheSolitairePlay().gesture, Gesture::None);
    }
}

// The stand-in on the desk with the session beside it.
struct SolitaireOnDesk {
    klondike::Session session;
    desk::GameOnDesk front;
    std::vector<std::string> results;
    explicit SolitaireOnDesk(const klondike::Settings& s) : session(s), front(session, GameLeft, GameTop) {
        front.OnGameEnd([this](const std::string& line) { results.push_back(line); });
    }
    desk::DeskRun Play(const char* arguments) {
        return desk::PlayUntilClosed(
            front, RunQuorvin, arguments, [this] { return session.GetTable().Won(); }, session.GetSettings().games);
    }
};

klondike::Settings Deals(uint32_t seed, int deals, int width = klondike::DefaultWidth) {
    klondike::Settings s;
    s.seed = seed;
    s.games = deals;
    s.width = width;
    s.closeDelayMs = 20;  // a player without gliding runs on until the close in a busy loop
    return s;
}

int Wins(const std::vector<std::string>& results) {
    int won = 0;
    for (const std::string& line : results) {
        EXPECT_TRUE(line.rfind("won moves=", 0) == 0 || line.rfind("abandoned moves=", 0) == 0) << line;
        won += line.rfind("won", 0) == 0;
    }
    return won;
}

class QuorvinOnDesk : public testing::Test {
protected:
    void SetUp() override { desk::TheDesk().Reset({}); }
};

TEST_F(QuorvinOnDesk, ManyDealsGlidingOnAndOff) {
    struct Case {
        const char* arguments;
        int width;
        int32_t depth;
    } cases[] = {{"0", 600, 32}, {"", 600, 16}, {"0", 800, 8}, {"4", 800, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments [" << c.arguments << "], width " << c.width << ", depth "
                                        << c.depth);
        desk::ScreenConfig screen;
        screen.width = 1024;
        screen.height = 600;
        screen.depth = c.depth;
        desk::TheDesk().Reset(screen);
        // Seed 3 has a deal Quorvin wins among its first twelve.
        SolitaireOnDesk game(Deals(3, 12, c.width));
        const desk::DeskRun run = game.Play(c.arguments);
        EXPECT_FALSE(run.endedUnfinished);
        ASSERT_EQ(game.results.size(), 12u);
        const int won = Wins(game.results);
        EXPECT_GE(won, 1);
        // Quorvin ends by itself after every win and is started again; a run that ends
        // with an abandoned deal ends when the game closes.
        EXPECT_EQ(run.runs, won + (game.results.back().rfind("won", 0) == 0 ? 0 : 1));
    }
}

TEST_F(QuorvinOnDesk, AWonDealEndsQuorvinWithTheCursorBackHome) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        SolitaireOnDesk game(Deals(1, 0));
        game.session.EditTable() = OneMoveFromTheWin();
        desk::TheDesk().Invalidate(game.front.Window());
        SetCursorPos(700, 500);
        EXPECT_EQ(RunQuorvin(arguments), 0);
        EXPECT_TRUE(game.session.GetTable().Won());
        ASSERT_EQ(game.results.size(), 1u);
        EXPECT_EQ(game.results[0], "won moves=1 time=0 seed=1 deal=1");
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 700);
        EXPECT_EQ(p.y, 500);
    }
}

TEST_F(QuorvinOnDesk, ASlowGameAndLostGesturesStillGetPlayed) {
    struct Case {
        const char* arguments;
        int32_t redrawDelay;
        int loseEvery;  // every so many presses is lost; 0: none
    } cases[] = {{"0", 3, 0}, {"", 2, 0}, {"0", 0, 5}, {"", 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments [" << c.arguments << "], delay " << c.redrawDelay
                                        << ", lose every " << c.loseEvery);
        SetUp();
        SolitaireOnDesk game(Deals(3, 6));
        desk::TheDesk().SetRedrawDelay(game.front.Window(), c.redrawDelay);
        // Quorvin never checks a gesture's effect: a lost winning gesture would end it on
        // a deal left unwon, so the clicks are lost only while the deal is far from won.
        auto nearlyWon = [&game] {
            size_t cards = 0;
            for (int p = 0; p < 4; ++p) cards += game.session.GetTable().Foundation(p).size();
            return cards >= 40;
        };
        size_t armedAt = 0;
        if (c.loseEvery > 0)
            desk::TheDesk().EveryLock([&](uint64_t) {
                const size_t presses = InputsOf(desk::InputEvent::LeftDown).size();
                if (presses % size_t(c.loseEvery) == 1 && presses != armedAt && !nearlyWon()) {
                    armedAt = presses;
                    desk::TheDesk().LoseNextClicks(1);
                }
            });
        // A player that waits for ever is closed instead of hanging the test.
        desk::TheDesk().At(30 * 60 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
        const desk::DeskRun run = game.Play(c.arguments);
        EXPECT_FALSE(run.endedUnfinished);
        EXPECT_EQ(game.results.size(), 6u);
        Wins(game.results);
    }
}

// The cursor reported late, as Wine reports it on a loaded machine (now and then out of
// order), is no user: Quorvin plays on to its first win. A user who moves the mouse more than 32 pixels (at Quorvin's
// 60th press, or 50 ms after the game went to the task bar there) ends it within 100 ms of desk time, while it glides,
// acts at once, or waits for its game.
TEST_F(QuorvinOnDesk, TheUserTakingTheMouseEndsQuorvinAndLateReportsDoNot) {
    struct Case {
        const char* arguments;
        bool minimized;  // the game goes to the task bar 50 ms before the user moves the mouse
        int32_t userDx;  // 0: no user
    } cases[] = {
        {"", false, 0}, {"0", false, 0}, {"", false, 40}, {"0", false, -40}, {"", true, 40}, {"0", true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments [" << c.arguments << "]" << (c.minimized ? ", minimized" : "")
                                        << ", the user moves " << c.userDx);
        SetUp();
        desk::Desk& d = desk::TheDesk();
        d.DelayCursorReports(15, 40, desk::Desk::LateOrder::NowAndThenBroken);
        SolitaireOnDesk game(Deals(1, 0));
        uint64_t userAtMs = 0;
        bool struck = false;
        d.EveryLock([&](uint64_t) {
            if (struck || c.userDx == 0 || InputsOf(desk::InputEvent::LeftDown).size() < 60) return;
            struck = true;
            if (!c.minimized) {
                userAtMs = d.NowMs();
                d.UserMoveCursor(c.userDx, 0);
                return;
            }
            userAtMs = d.NowMs() + 50;
            d.Minimize(game.front.Window());
            d.At(userAtMs, [dx = c.userDx] { desk::TheDesk().UserMoveCursor(dx, 0); });
        });
        d.At(600000, [] { desk::TheDesk().UserClosePlayer(); });
        EXPECT_EQ(RunQuorvin(c.arguments), 0);
        d.EveryLock(nullptr);
        EXPECT_TRUE(game.front.Open());
        if (c.userDx != 0) {
            ASSERT_TRUE(struck);
            EXPECT_GE(d.NowMs(), userAtMs);
            EXPECT_LE(d.NowMs(), userAtMs + 100);
        } else {
            EXPECT_TRUE(game.session.GetTable().Won());  // played on to its first win
        }
    }
}

// A window titled "Solitaire" that answers nothing (a plain felt-green window, which
// reads as a table of seven face-down cards): Quorvin tries each card and deals anew a
// few times, then ends as its new deals change nothing.
TEST_F(QuorvinOnDesk, AWindowWhoseNewDealsChangeNothingEndsQuorvin) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        desk::SolidWindow plain(0x008000);
        desk::TheDesk().OpenWindow("Solitaire", RECT{GameLeft, GameTop, GameLeft + 600, GameTop + 460}, &plain);
        desk::TheDesk().At(60000, [] { desk::TheDesk().UserClosePlayer(); });
        EXPECT_EQ(RunQuorvin(arguments), 0);
        EXPECT_LT(desk::TheDesk().NowMs(), 10000u);
        const size_t presses = InputsOf(desk::InputEvent::LeftDown).size();
        const size_t keys = InputsOf(desk::InputEvent::KeyDown).size();
        EXPECT_LE(presses + keys, 7u + 5u + 5u) << presses << " presses, " << keys << " keys";
    }
}

// The winning gesture lost on its way: the table still shows the king in its column, and
// Quorvin makes the gesture again, then ends once the deal shows won.
// Its game may go to the task bar meanwhile (for 2 s, from the first lost press on):
// the wait for the table to show the win counts only while the game is on the screen.
TEST_F(QuorvinOnDesk, ALostWinningGestureIsMadeAgain) {
    for (bool minimized : {false, true}) {
        for (const char* arguments : {"", "0"}) {
            SCOPED_TRACE(std::string("arguments [") + arguments + "]" + (minimized ? ", minimized" : ""));
            SetUp();
            desk::Desk& d = desk::TheDesk();
            SolitaireOnDesk game(Deals(1, 0));
            game.session.EditTable() = OneMoveFromTheWin();
            d.Invalidate(game.front.Window());
            d.LoseNextClicks(2);
            bool struck = false;
            d.EveryLock([&](uint64_t) {
                if (!minimized || struck || InputsOf(desk::InputEvent::LeftDown).empty()) return;
                struck = true;
                d.Minimize(game.front.Window());
                d.At(d.NowMs() + 2000, [&] { desk::TheDesk().RestoreWindow(game.front.Window()); });
            });
            d.At(60000, [] { desk::TheDesk().UserClosePlayer(); });
            EXPECT_EQ(RunQuorvin(arguments), 0);
            d.EveryLock(nullptr);
            EXPECT_TRUE(game.session.GetTable().Won());
            EXPECT_EQ(InputsOf(desk::InputEvent::LeftDown).size(), 3u);
            EXPECT_LT(d.NowMs(), minimized ? 7000u : 5000u);
        }
    }
}

// With its game in the task bar, or a window of its title that it cannot read, Quorvin
// pauses 50 ms a pass: about twenty passes a second of desk time, nearly all of it asleep.
TEST_F(QuorvinOnDesk, AGameItCannotReadTakesAlmostNoProcessor) {
    struct Case {
        const char* arguments;
        bool minimized;  // else a grey window of the title
    } cases[] = {{"0", true}, {"", true}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arguments [" << c.arguments << "], "
                                        << (c.minimized ? "minimized" : "unreadable"));
        SetUp();
        desk::Desk& d = desk::TheDesk();
        desk::SolidWindow grey(0xc0c0c0);
        std::unique_ptr<SolitaireOnDesk> game;
        if (c.minimized) {
            game = std::make_unique<SolitaireOnDesk>(Deals(1, 0));
            d.Minimize(game->front.Window());
        } else {
            d.OpenWindow("Solitaire", RECT{GameLeft, GameTop, GameLeft + 600, GameTop + 460}, &grey);
        }
        d.RecordSleeps(true);
        d.At(10000, [] { desk::TheDesk().UserClosePlayer(); });
        RunQuorvin(c.arguments);
        uint64_t asleepMs = 0;
        for (uint32_t ms : d.Sleeps()) asleepMs += ms;
        const double passesPerSecond = double(d.LockCount()) / (double(d.NowMs()) / 1000);
        EXPECT_GE(passesPerSecond, 15.0);
        EXPECT_LE(passesPerSecond, 21.0);
        EXPECT_GE(double(asleepMs), 0.99 * double(d.NowMs()));
    }
}

// Gliding slowly (a glide number of 0.25: legs of up to a quarter of a second) before a
// game that shows its redraw a little late: the wait for the redraw counts from the
// release, so no gesture is taken for refused while the game is still drawing it.
TEST_F(QuorvinOnDesk, ASlowGlideWaitsForTheRedrawFromItsRelease) {
    SolitaireOnDesk game(Deals(3, 1));
    desk::TheDesk().SetRedrawDelay(game.front.Window(), 40);
    game.Play("0.25");
    ASSERT_EQ(game.results.size(), 1u);
    EXPECT_EQ(game.results[0].substr(0, 19), "abandoned moves=49 ");  // as at full speed
    // Every press but the new deal's made a move.
    EXPECT_EQ(InputsOf(desk::InputEvent::LeftDown).size(), 49u + 1u);
}

}  // namespace
