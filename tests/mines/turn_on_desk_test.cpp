// Lusmoor's real main loop against the stand-in game on the desk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desk.h"
#include "framework/host.h"
#include "mines/lusmoor.h"
#include "mines/turn.h"
#include "tests/support/mines_on_desk.h"

using namespace framework;
using namespace mines;

namespace {

// Where each run of the player began in the desk's input log.
std::vector<size_t> runStarts;

int RunLusmoor(const char* arguments) {
    size_t presses = 0;
    for (const desk::InputEvent& e : desk::TheDesk().Inputs()) presses += e.kind == desk::InputEvent::LeftDown;
    runStarts.push_back(presses);
    return RunPlayer(LusmoorProfile(), arguments);
}

constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

minesweeper::Settings Beginner(uint32_t seed, int games) {
    minesweeper::Settings s;
    s.seed = seed;
    s.games = games;
    s.closeDelayMs = 500;
    return s;
}

// The button presses the desk saw, as points.
std::vector<ScreenPoint> Presses() {
    std::vector<ScreenPoint> points;
    for (const desk::InputEvent& e : desk::TheDesk().Inputs())
        if (e.kind == desk::InputEvent::LeftDown) points.push_back({e.x, e.y});
    return points;
}

class LusmoorOnDesk : public testing::Test {
protected:
    void SetUp() override { desk::TheDesk().Reset({}); }
};

TEST_F(LusmoorOnDesk, ManyBeginnerGamesGlidingOnAndOff) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        MinesOnDesk game(Beginner(3, 40), GameLeft, GameTop);
        std::vector<std::string> results;
        game.OnGameEnd([&](const std::string& line) { results.push_back(line); });
        desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, arguments);

        EXPECT_FALSE(run.endedUnfinished) << "Lusmoor met a colour it does not know";
        ASSERT_EQ(results.size(), 40u);
        int won = 0;
        for (const std::string& line : results) {
            EXPECT_TRUE(line.rfind("won ", 0) == 0 || line.rfind("lost ", 0) == 0) << line;
            won += line.rfind("won ", 0) == 0;
        }
        EXPECT_GE(won, 1);
        EXPECT_EQ(run.runs, won + (results.back().rfind("lost", 0) == 0));  // it ends after each win
        // Every lost game but the last was restarted through the face.
        int lostBeforeLast = 40 - won - (results.back().rfind("lost", 0) == 0);
        ScreenPoint face{GameLeft + game.Session().WindowWidth() / 2, GameTop + 68};
        int faceClicks = 0;
        for (ScreenPoint p : Presses()) faceClicks += p == face;
        EXPECT_GE(faceClicks, lostBeforeLast);
    }
}

TEST_F(LusmoorOnDesk, AWonBoardSendsTheCursorHomeAndEndsThere) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        minesweeper::Settings settings = Beginner(1, 0);
        MinesOnDesk game(settings, GameLeft, GameTop);
        game.Session().NewGameWithMines({{1, 1}});  // one click from the middle opens everything
        desk::TheDesk().Invalidate(game.Window());
        SetCursorPos(700, 500);

        EXPECT_EQ(RunLusmoor(arguments), 0);
        EXPECT_EQ(game.Session().GetBoard().State(), minesweeper::BoardState::Won);
        EXPECT_EQ(TheMinesPlay().state, PlayState::Finished);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 700);
        EXPECT_EQ(p.y, 500);
        EXPECT_EQ(Presses().size(), 1u);  // no click after the board was done
    }
}

TEST_F(LusmoorOnDesk, GlidingOnTheFirstMoveIsNearTheCursor) {
    MinesOnDesk game(Beginner(5, 0), GameLeft, GameTop);
    SetCursorPos(0, 0);  // above and left of the window: row 2, column 2
    desk::TheDesk().BeforeLock(1, [] {});
    desk::TheDesk().EveryLock([](uint64_t) {
        if (!Presses().empty()) desk::TheDesk().UserType(mines::OwnWindowTitle, 'q');
    });
    RunLusmoor("");
    ASSERT_FALSE(Presses().empty());
    EXPECT_EQ(Presses()[0], (ScreenPoint{GameLeft + 8 + 32, GameTop + 88 + 32}));
}

TEST_F(LusmoorOnDesk, ASlowGameIsNeverClickedTwiceOnTheSameTargetWithoutGliding) {
    MinesOnDesk game(Beginner(11, 12), GameLeft, GameTop);
    desk::TheDesk().SetRedrawDelay(game.Window(), 3);
    std::vector<std::string> results;
    game.OnGameEnd([&](const std::string& line) { results.push_back(line); });
    runStarts.clear();
    desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, "0");
    EXPECT_FALSE(run.endedUnfinished);
    EXPECT_EQ(results.size(), 12u);
    // Within one run of the player (a new run starts afresh and may begin where the last
    // one ended).
    std::vector<ScreenPoint> presses = Presses();
    for (size_t i = 1; i < presses.size(); ++i)
        if (std::find(runStarts.begin(), runStarts.end(), i) == runStarts.end()) {
            EXPECT_FALSE(presses[i] == presses[i - 1])
                << "press " << i << " repeats " << presses[i].x << "," << presses[i].y;
        }
}

TEST_F(LusmoorOnDesk, WithoutGlidingALostClickIsMadeAgainOnceTheBoardStillAsksForIt) {
    // The face click after every loss is lost, or a click now and then mid-game.
    for (bool loseFaceClicks : {true, false}) {
        SCOPED_TRACE(loseFaceClicks ? "face clicks lost" : "clicks lost mid-game");
        SetUp();
        MinesOnDesk game(Beginner(11, 8), GameLeft, GameTop);
        std::vector<std::string> results;
        game.OnGameEnd([&](const std::string& line) {
            results.push_back(line);
            if (loseFaceClicks && line.rfind("lost", 0) == 0) desk::TheDesk().LoseNextClicks(1);
        });
        size_t armedAt = 0;  // every seventh press is lost
        if (!loseFaceClicks)
            desk::TheDesk().EveryLock([&armedAt](uint64_t) {
                size_t presses = desk::TheDesk().Inputs().size() / 2;  // Lusmoor only clicks
                if (presses % 7 == 6 && presses != armedAt) {
                    armedAt = presses;
                    desk::TheDesk().LoseNextClicks(1);
                }
            });
        // A player that waits for ever is closed by the user instead of hanging the test.
        desk::TheDesk().At(120 * 1000, [] { desk::TheDesk().UserClose(mines::OwnWindowTitle); });
        runStarts.clear();
        desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, "0");
        EXPECT_FALSE(run.endedUnfinished);
        EXPECT_EQ(results.size(), 8u);
        // A repeated press within a run comes only after the wait, never at once.
        int repeats = 0;
        const std::vector<desk::InputEvent>& inputs = desk::TheDesk().Inputs();
        const desk::InputEvent* last = nullptr;
        size_t press = 0;
        for (const desk::InputEvent& e : inputs) {
            if (e.kind != desk::InputEvent::LeftDown) continue;
            bool runStart = std::find(runStarts.begin(), runStarts.end(), press++) != runStarts.end();
            if (last && !runStart && e.x == last->x && e.y == last->y) {
                ++repeats;
                EXPECT_GE(e.timeMs - last->timeMs, 500u);
            }
            last = &e;
        }
        EXPECT_GE(repeats, 1);
    }
}

TEST_F(LusmoorOnDesk, ASlowGameStillGetsPlayedWhileGliding) {
    // With gliding the board is read right after the click; the cell may be chosen and
    // clicked again, which the game ignores.
    MinesOnDesk game(Beginner(11, 6), GameLeft, GameTop);
    desk::TheDesk().SetRedrawDelay(game.Window(), 2);
    std::vector<std::string> results;
    game.OnGameEnd([&](const std::string& line) { results.push_back(line); });
    desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, "");
    EXPECT_FALSE(run.endedUnfinished);
    EXPECT_EQ(results.size(), 6u);
}

TEST_F(LusmoorOnDesk, AnotherWindowOverTheFieldEndsIt) {
    MinesOnDesk game(Beginner(2, 0), GameLeft, GameTop);
    desk::SolidWindow cover(0x336699);
    desk::TheDesk().At(2000, [&cover] {
        desk::TheDesk().OpenWindow("Cover", RECT{GameLeft + 60, GameTop + 150, GameLeft + 120, GameTop + 200}, &cover);
    });
    EXPECT_EQ(RunLusmoor(""), 0);
    EXPECT_GE(desk::TheDesk().NowMs(), 2000u);
    EXPECT_NE(game.Session().GetBoard().State(), minesweeper::BoardState::Won);
}

TEST_F(LusmoorOnDesk, AWindowOfUnknownColoursUnderTheCursorIsNeverClicked) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        // Another game's window with our title: another size, no colour we know.
        desk::SolidWindow other(0x336699);
        desk::TheDesk().OpenWindow("Minesweeper", RECT{100, 100, 400, 350}, &other);
        SetCursorPos(200, 200);
        EXPECT_EQ(RunLusmoor(arguments), 0);
        EXPECT_TRUE(desk::TheDesk().Inputs().empty());
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 200);
        EXPECT_EQ(p.y, 200);
    }
}

// A mine walled in by other mines and the frame touches no number: Lusmoor never proves
// it, and the won board takes no more clicks. It is taken as over and Lusmoor ends.
TEST_F(LusmoorOnDesk, AWonBoardWithAWalledInMineEndsItAsAWin) {
    for (const char* arguments : {"", "0", "0.2"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        MinesOnDesk game(Beginner(1, 0), GameLeft, GameTop);
        game.Session().NewGameWithMines({{1, 1}, {1, 2}, {2, 1}, {2, 2}});
        desk::TheDesk().Invalidate(game.Window());
        SetCursorPos(700, 500);
        bool closedByUser = false;
        desk::TheDesk().At(60 * 1000, [&closedByUser] {
            closedByUser = true;
            desk::TheDesk().UserClose("Lusmoor (Alt-Tab to quit)");
        });

        EXPECT_EQ(RunLusmoor(arguments), 0);
        EXPECT_FALSE(closedByUser);
        EXPECT_EQ(game.Session().GetBoard().State(), minesweeper::BoardState::Won);
        EXPECT_EQ(TheMinesPlay().state, PlayState::Finished);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 700);
        EXPECT_EQ(p.y, 500);
        // The clicks at the walled-in mine went on for the two seconds, not much longer.
        const ScreenPoint walledIn{GameLeft + 24, GameTop + 104};
        std::vector<uint64_t> times;
        for (const desk::InputEvent& e : desk::TheDesk().Inputs())
            if (e.kind == desk::InputEvent::LeftDown && e.x == walledIn.x && e.y == walledIn.y)
                times.push_back(e.timeMs);
        ASSERT_GE(times.size(), 3u);
        EXPECT_GE(times.back() - times.front(), 1500u);  // at once: one every half second
        EXPECT_LT(times.back() - times.front(), 2600u);
        // The two seconds of watching take a few hundred passes, not one per Sleep(0).
        EXPECT_LT(desk::TheDesk().LockCount(), 1000u);
    }
}

// A plain white window with the game's title reads as a fresh board, every cell
// covered, that no click changes. Lusmoor ends after two seconds of such clicks, as on a
// picture it cannot read, and puts the cursor back.
TEST_F(LusmoorOnDesk, AWhiteWindowWithTheTitleEndsItAfterClicksThatChangeNothing) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        desk::SolidWindow white(0xffffff);
        desk::TheDesk().OpenWindow("Minesweeper", RECT{GameLeft, GameTop, GameLeft + 170, GameTop + 251}, &white);
        SetCursorPos(700, 500);
        bool closedByUser = false;
        desk::TheDesk().At(60 * 1000, [&closedByUser] {
            closedByUser = true;
            desk::TheDesk().UserClosePlayer();
        });
        EXPECT_EQ(RunLusmoor(arguments), 0);
        EXPECT_FALSE(closedByUser);
        EXPECT_GE(desk::TheDesk().NowMs(), 2000u);
        EXPECT_LT(desk::TheDesk().NowMs(), 5000u);
        EXPECT_GE(Presses().size(), 3u);
        EXPECT_LT(Presses().size(), 400u);
        EXPECT_NE(TheMinesPlay().state, PlayState::Finished);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, 700);
        EXPECT_EQ(p.y, 500);
    }
}

// A real fresh board whose clicks are lost for a second (some sixty of them) is still
// played: the watch wants two seconds.
TEST_F(LusmoorOnDesk, AFreshBoardWhoseFirstClicksAreLostForASecondIsStillPlayed) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        MinesOnDesk game(Beginner(6, 1), GameLeft, GameTop);
        std::vector<std::string> results;
        game.OnGameEnd([&](const std::string& line) { results.push_back(line); });
        desk::TheDesk().LoseNextClicks(60);
        desk::TheDesk().At(120 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
        const desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, arguments);
        EXPECT_FALSE(run.endedUnfinished);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_GE(Presses().size(), 61u);
    }
}

// Clicks lost for longer than two seconds in a game still running: the cell clicked lies
// beside a number, so Lusmoor does not take the game for over, and plays it to its end.
TEST_F(LusmoorOnDesk, ClicksLostForSecondsBesideANumberAreNoEndOfTheGame) {
    MinesOnDesk game(Beginner(4, 1), GameLeft, GameTop);
    std::vector<std::string> results;
    game.OnGameEnd([&](const std::string& line) { results.push_back(line); });
    bool armed = false;
    desk::TheDesk().EveryLock([&armed](uint64_t) {
        // After the first click has opened part of the field, the next six are lost:
        // three seconds of clicks, one every half second.
        if (!armed && desk::TheDesk().Inputs().size() == 2) {
            armed = true;
            desk::TheDesk().LoseNextClicks(6);
        }
    });
    desk::TheDesk().At(120 * 1000, [] { desk::TheDesk().UserClosePlayer(); });
    const desk::DeskRun run = PlayUntilClosed(game, RunLusmoor, "0");
    EXPECT_TRUE(armed);
    EXPECT_FALSE(run.endedUnfinished);
    ASSERT_EQ(results.size(), 1u);
}

// What the desk must get right for the soaks: a game that changes while minimized, and
// is moved meanwhile, shows its latest picture where it comes back, and nothing is left
// where it was.
TEST_F(LusmoorOnDesk, AGameMinimizedMovedAndRestoredShowsItsLatestPicture) {
    MinesOnDesk game(Beginner(2, 0), GameLeft, GameTop);
    desk::Desk& d = desk::TheDesk();
    d.Compose();
    d.Minimize(game.Window());
    game.Session().NewGameWithMines({{1, 1}});
    const int32_t x = 8 + 16 * 5, y = 88 + 16 * 5;  // the cell in row 5, column 5
    game.Session().Mouse(x, y, minesweeper::MouseButton::Left, true);
    game.Session().Mouse(x, y, minesweeper::MouseButton::Left, false);  // opens all but the mine
    d.Invalidate(game.Window());
    d.Compose();
    d.MoveWindowTo(game.Window(), 300, 200);
    d.RestoreWindow(game.Window());
    d.Compose();
    EXPECT_EQ(d.ColourAt(300 + x, 200 + y), 0xc0c0c0u);                     // opened, no mine near
    EXPECT_EQ(d.ColourAt(300 + 8 + 16 - 9, 200 + 88 + 16 - 8), 0xffffffu);  // (1, 1) still raised
    const desk::Window* w = d.Find(game.Window());
    EXPECT_EQ(w->outer.left, 300);
    EXPECT_EQ(w->outer.bottom - w->outer.top, game.Session().WindowHeight());
    EXPECT_NE(d.ColourAt(GameLeft + x, GameTop + y), 0xc0c0c0u);  // nothing left where it was
}

// Minimized, the game gives no field: no reading, no click, and no spinning either: a
// pass pauses as while waiting for the game, gliding or not.
TEST_F(LusmoorOnDesk, AMinimizedGameIsNeitherReadNorClickedNorSpunOn) {
    for (const char* arguments : {"", "0"}) {
        SCOPED_TRACE(std::string("arguments [") + arguments + "]");
        SetUp();
        MinesOnDesk game(Beginner(2, 0), GameLeft, GameTop);
        desk::TheDesk().Minimize(game.Window());
        desk::TheDesk().At(3000, [] { desk::TheDesk().UserClosePlayer(); });
        EXPECT_EQ(RunLusmoor(arguments), 0);
        EXPECT_TRUE(Presses().empty());
        const double passesPerSecond = double(desk::TheDesk().LockCount()) / 3.0;
        EXPECT_GT(passesPerSecond, 10.0);
        EXPECT_LE(passesPerSecond, 21.0);
    }
}

}  // namespace
