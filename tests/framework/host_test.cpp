// The host's main loop on the desk, with the real player profiles and a recording turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "mines/lusmoor.h"
#include "solitaire/quorvin.h"

using namespace framework;
using namespace mines;
using namespace solitaire;
using namespace checkers;

namespace {

// What the hooks saw.
struct Record {
    int turns = 0;
    int actSteps = 0;
    int firstSights = 0;
    std::vector<uint64_t> turnTimes;
    WindowRect lastRect{};
    PixelColour lastColour = 0;
    ScreenPoint cursorMovedTo{-1, -1};
} record;

TurnVerdict RecordingTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings&, CursorGlide&) {
    ++record.turns;
    record.turnTimes.push_back(desk::TheDesk().NowMs());
    record.lastRect = game;
    record.lastColour = PixelAt(frame, game.left + 30, game.top + 40);
    if (record.cursorMovedTo.x >= 0) SetCursorPos(record.cursorMovedTo.x, record.cursorMovedTo.y);
    return TurnVerdict::GoOn;
}

TurnVerdict RecordingActStep(const RunSettings&, CursorGlide&) {
    ++record.actSteps;
    return TurnVerdict::GoOn;
}

void RecordingFirstSight() { ++record.firstSights; }

const char* const GameTitle = "Test Game";

class HostOnDesk : public testing::Test {
protected:
    void SetUp() override {
        desk::TheDesk().Reset({});
        record = Record{};
    }

    static PlayerProfile Recording(const PlayerProfile& player) {
        PlayerProfile p = player;
        p.defaultTitle = GameTitle;
        p.turn = RecordingTurn;
        p.firstSight = RecordingFirstSight;
        if (&player == &LusmoorProfile()) p.actStep = RecordingActStep, p.arrival = nullptr;
        return p;
    }

    HWND OpenGame() { return desk::TheDesk().OpenWindow(GameTitle, RECT{100, 50, 400, 350}, &game); }

    desk::SolidWindow game{0x123456};
};

TEST_F(HostOnDesk, WaitsForTheGameThenBringsItToTheFrontOnce) {
    desk::Desk& d = desk::TheDesk();
    d.At(500, [this] { OpenGame(); });
    d.At(1000, [] { desk::TheDesk().UserType(solitaire::OwnWindowTitle, 'x'); });
    EXPECT_EQ(RunPlayer(Recording(QuorvinProfile()), ""), 0);
    ASSERT_GT(record.turns, 100);
    EXPECT_GE(record.turnTimes.front(), 500u);
    EXPECT_EQ(record.firstSights, 1);
    EXPECT_EQ(d.ForegroundChanges(), 1);
    EXPECT_EQ(record.lastRect.left, 100);
    EXPECT_EQ(record.lastRect.bottom, 350);
    EXPECT_EQ(record.lastColour, 0x173757u);  // read through the frame, normalised for Quorvin
}

TEST_F(HostOnDesk, TheOwnWindowEndsTheProgramAtTheEndOfThatPass) {
    using Action = bool (desk::Desk::*)(const std::string&);
    struct Case {
        const char* name;
        Action action;
    } cases[] = {{"restore", &desk::Desk::UserRestore}, {"close", &desk::Desk::UserClose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenGame();
        // The message arrives during the turn of pass 5 and is read at the start of pass 6,
        // which still runs to its end with its turn.
        desk::TheDesk().BeforeLock(5, [&c] { (desk::TheDesk().*c.action)(checkers::OwnWindowTitle); });
        EXPECT_EQ(RunPlayer(Recording(DraveloProfile()), ""), 0);
        EXPECT_EQ(record.turns, 6);
    }
    SetUp();
    OpenGame();
    desk::TheDesk().BeforeLock(5, [] { desk::TheDesk().UserType(checkers::OwnWindowTitle, 'q'); });
    EXPECT_EQ(RunPlayer(Recording(DraveloProfile()), ""), 0);
    EXPECT_EQ(record.turns, 6);
}

TEST_F(HostOnDesk, TheGameClosingAfterFirstSightEndsIt) {
    HWND window = OpenGame();
    desk::TheDesk().BeforeLock(3, [window] { desk::TheDesk().CloseWindow(window); });
    EXPECT_EQ(RunPlayer(Recording(LusmoorProfile()), "0"), 0);
    EXPECT_EQ(record.turns, 3);
}

TEST_F(HostOnDesk, AFailedLockSkipsTheTurnButNotTheActStep) {
    OpenGame();
    desk::TheDesk().BeforeLock(3, [] { desk::TheDesk().FailNextLocks(2); });
    // Lost during lock 6, which fails; lock 7 restores the surface and locks in one call.
    desk::TheDesk().BeforeLock(6, [] { desk::TheDesk().LoseSurface(); });
    desk::TheDesk().BeforeLock(10, [] { desk::TheDesk().UserType(mines::OwnWindowTitle, 'q'); });
    EXPECT_EQ(RunPlayer(Recording(LusmoorProfile()), "0"), 0);
    EXPECT_EQ(desk::TheDesk().LockCount(), 11u);
    EXPECT_EQ(record.turns, 8);
    EXPECT_EQ(record.actSteps, 11);
}

TEST_F(HostOnDesk, ASurfaceThatStaysLostGivesNoTurn) {
    OpenGame();
    desk::TheDesk().SetRestoreWorks(false);
    desk::TheDesk().BeforeLock(2, [] { desk::TheDesk().LoseSurface(); });
    desk::TheDesk().BeforeLock(5, [] { desk::TheDesk().UserClose(solitaire::OwnWindowTitle); });
    EXPECT_EQ(RunPlayer(Recording(QuorvinProfile()), "0"), 0);
    EXPECT_EQ(record.turns, 1);  // only the lock before the loss
}

// Acting at once, a pass has no pause of its own: while the surface stays lost the host
// must still let time pass between tries, or it spins and the surface never comes back.
TEST_F(HostOnDesk, ASurfaceLostForAWhileIsTriedAgainAfterAPause) {
    OpenGame();
    desk::Desk& d = desk::TheDesk();
    d.SetRestoreWorks(false);
    bool lost = false;
    uint64_t lostAt = 0;
    d.BeforeLock(2, [&] { d.LoseSurface(), lost = true, lostAt = d.NowMs(); });
    d.EverySleep([&] {
        if (lost && d.NowMs() >= lostAt + 100) d.SetRestoreWorks(true);
    });
    d.BeforeLock(400, [] { desk::TheDesk().UserClose(solitaire::OwnWindowTitle); });
    EXPECT_EQ(RunPlayer(Recording(QuorvinProfile()), "0"), 0);
    d.EverySleep(nullptr);
    EXPECT_GT(record.turns, 1);  // the surface came back within the run, and play went on
}

TEST_F(HostOnDesk, AFailedClassRegistrationGivesExitCode1) {
    OpenGame();
    desk::TheDesk().FailRegisterClass(true);
    EXPECT_EQ(RunPlayer(Recording(QuorvinProfile()), ""), 1);
    EXPECT_EQ(desk::TheDesk().LockCount(), 0u);
    EXPECT_EQ(desk::TheDesk().FindTitled(nullptr, solitaire::OwnWindowTitle), nullptr);
}

TEST_F(HostOnDesk, AFailedDisplayGivesExitCode0AndLeavesNothing) {
    OpenGame();
    desk::TheDesk().FailDirectDraw(true);
    EXPECT_EQ(RunPlayer(Recording(LusmoorProfile()), ""), 0);
    EXPECT_EQ(desk::TheDesk().LockCount(), 0u);
    EXPECT_EQ(desk::TheDesk().FindTitled(nullptr, mines::OwnWindowTitle), nullptr);
}

TEST_F(HostOnDesk, QuorvinAndLusmoorPutTheCursorBackDraveloDoesNot) {
    struct Case {
        const PlayerProfile* player;
        const char* ownWindow;
        bool back;
    } cases[] = {{&QuorvinProfile(), solitaire::OwnWindowTitle, true},
                 {&LusmoorProfile(), mines::OwnWindowTitle, true},
                 {&DraveloProfile(), checkers::OwnWindowTitle, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownWindow);
        SetUp();
        OpenGame();
        SetCursorPos(321, 123);
        record.cursorMovedTo = {5, 6};
        std::string own = c.ownWindow;
        desk::TheDesk().BeforeLock(3, [own] { desk::TheDesk().UserType(own, 'q'); });
        RunPlayer(Recording(*c.player), "0");
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, c.back ? 321 : 5);
        EXPECT_EQ(p.y, c.back ? 123 : 6);
    }
}

TEST_F(HostOnDesk, EachPlayersPausesOnTheVirtualClock) {
    struct Case {
        const PlayerProfile* player;
        const char* ownWindow;
        const char* arguments;
        uint32_t pause;  // the one pause every pass makes; 0 for none
    } cases[] = {
        {&QuorvinProfile(), solitaire::OwnWindowTitle, "", 1}, {&QuorvinProfile(), solitaire::OwnWindowTitle, "0", 0},
        {&LusmoorProfile(), mines::OwnWindowTitle, "", 15},    {&LusmoorProfile(), mines::OwnWindowTitle, "0", 0},
        {&DraveloProfile(), checkers::OwnWindowTitle, "", 10}, {&DraveloProfile(), checkers::OwnWindowTitle, "0", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ownWindow) + " with [" + c.arguments + "]");
        SetUp();
        OpenGame();
        desk::TheDesk().RecordSleeps(true);
        std::string own = c.ownWindow;
        desk::TheDesk().BeforeLock(20, [own] { desk::TheDesk().UserType(own, 'q'); });
        RunPlayer(Recording(*c.player), c.arguments);
        const std::vector<uint32_t>& sleeps = desk::TheDesk().Sleeps();
        if (c.pause == 0) {
            EXPECT_TRUE(sleeps.empty());
        } else {
            EXPECT_EQ(sleeps.size(), 21u);  // one per pass
            for (uint32_t s : sleeps) EXPECT_EQ(s, c.pause);
        }
    }
}

// Waiting for a game that is not there, every pass pauses 50 ms on top of the
// player's own pauses: some twenty passes per second of desk time, and almost all of
// that time asleep, with gliding on or off.
TEST_F(HostOnDesk, EveryPlayerPausesWhileItWaitsForItsGame) {
    struct Case {
        const PlayerProfile* player;
        const char* ownWindow;
        const char* arguments;
        uint32_t ownPause;  // the player's pause in every pass; 0 for none
    } cases[] = {
        {&QuorvinProfile(), "Quorvin (Alt-Tab to quit)", "", 1},
        {&QuorvinProfile(), "Quorvin (Alt-Tab to quit)", "0", 0},
        {&LusmoorProfile(), "Lusmoor (Alt-Tab to quit)", "", 15},
        {&LusmoorProfile(), "Lusmoor (Alt-Tab to quit)", "0", 0},
        {&DraveloProfile(), "Dravelo (Alt-Tab to quit)", "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ownWindow) + " with [" + c.arguments + "]");
        SetUp();
        desk::TheDesk().RecordSleeps(true);
        std::string own = c.ownWindow;
        desk::TheDesk().At(2000, [own] { desk::TheDesk().UserClose(own); });
        EXPECT_EQ(RunPlayer(Recording(*c.player), c.arguments), 0);
        EXPECT_EQ(record.turns, 0);
        uint64_t asleepMs = 0;
        int waits = 0;
        for (uint32_t s : desk::TheDesk().Sleeps()) {
            asleepMs += s;
            waits += s == 50;
        }
        const double seconds = double(desk::TheDesk().NowMs()) / 1000;
        const double passesPerSecond = waits / seconds;
        EXPECT_LE(passesPerSecond, 1000.0 / (50 + c.ownPause) + 1);
        EXPECT_GE(passesPerSecond, 1000.0 / (50 + c.ownPause) - 1);
        EXPECT_EQ(desk::TheDesk().Sleeps().size(), size_t(waits) * (c.ownPause ? 2 : 1));
        EXPECT_GE(double(asleepMs), 0.99 * double(desk::TheDesk().NowMs()));
    }
}

// What the turn answers steers the pass: a picture still settling gets one more look in
// the same pass (a second lock, the turn again), never a third; a turn that read nothing
// pauses the pass as while the game is missing, on top of the player's own pause.
TurnVerdict scriptedVerdict = TurnVerdict::GoOn;
TurnVerdict ScriptedTurn(const WindowRect&, const ScreenFrame&, const RunSettings&, CursorGlide&) {
    ++record.turns;
    return scriptedVerdict;
}

TEST_F(HostOnDesk, ATurnMayLookAgainOnceOrPauseForNothingRead) {
    struct Case {
        TurnVerdict verdict;
        uint64_t locksPerPass;
        uint32_t pauseMs;  // beyond the player's own
    } cases[] = {
        {TurnVerdict::GoOn, 1, 0},
        {TurnVerdict::LookAgain, 2, 0},
        {TurnVerdict::ReadNothing, 1, WaitForGamePauseMs},
    };
    for (const Case& c : cases) {
        for (const PlayerProfile* player : {&QuorvinProfile(), &DraveloProfile()}) {
            SCOPED_TRACE(testing::Message() << "verdict " << int(c.verdict) << ", " << player->ownWindowTitle);
            SetUp();
            OpenGame();
            PlayerProfile p = Recording(*player);
            p.turn = ScriptedTurn;
            scriptedVerdict = c.verdict;
            desk::TheDesk().RecordSleeps(true);
            const std::string own = player->ownWindowTitle;
            desk::TheDesk().BeforeLock(41, [own] { desk::TheDesk().UserType(own, 'q'); });
            RunPlayer(p, "0");
            const uint64_t locks = desk::TheDesk().LockCount();
            EXPECT_EQ(locks % c.locksPerPass, 0u);
            const uint64_t passes = locks / c.locksPerPass;
            EXPECT_EQ(uint64_t(record.turns), locks);
            uint64_t waits = 0, ownPauses = 0;
            for (uint32_t ms : desk::TheDesk().Sleeps()) {
                waits += ms == WaitForGamePauseMs;
                ownPauses += ms == player->endOfPassPauseMs;
            }
            EXPECT_EQ(waits, c.pauseMs > 0 ? passes : 0u);
            EXPECT_EQ(ownPauses, player->endOfPassPauseMs > 0 ? passes : 0u);
        }
    }
}

}  // namespace
