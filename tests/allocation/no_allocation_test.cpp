// No allocation after start-up in the players: whole games on the desk, with every
// allocation counted from the first screen lock of each run of the player to its end.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "checkers/dravelo.h"
#include "checkers/dravelo_strong.h"
#include "desk.h"
#include "framework/host.h"
#include "games/desk/scene.h"
#include "mines/lusmoor.h"
#include "mines/lusmoor_strong.h"
#include "solitaire/quorvin.h"
#include "solitaire/quorvin_strong.h"
#include "tests/support/mines_on_desk.h"

namespace {

const framework::PlayerProfile* player = nullptr;

// One run of the player; start-up is over at its first lock.
int RunWatched(const char* arguments) {
    desk::TheDesk().EveryLock([](uint64_t) { StartWatchingAllocations(); });
    const int code = framework::RunPlayer(*player, arguments);
    StopWatchingAllocations();
    return code;
}

// Where the first allocation of player code came from, for addr2line.
std::string Where(const AllocationCounts& counts) {
    Dl_info info{};
    uintptr_t offset = uintptr_t(counts.firstPlayerCaller);
    if (counts.firstPlayerCaller && dladdr(counts.firstPlayerCaller, &info) && info.dli_fbase)
        offset -= uintptr_t(info.dli_fbase);
    char text[160];
    std::snprintf(text, sizeof text, "the first one: addr2line -f -C -e %s 0x%zx",
                  info.dli_fname ? info.dli_fname : "allocation_tests", size_t(offset));
    return text;
}

class NoAllocationAfterStartUp : public testing::Test {
protected:
    void SetUp() override {
        desk::TheDesk().Reset({});
        ResetAllocationCounts();
    }
};

// The count is real: an allocation of code outside the desk while watching is seen.
TEST_F(NoAllocationAfterStartUp, TheCounterSeesAnAllocation) {
    StartWatchingAllocations();
    auto held = std::make_unique<int>(7);
    StopWatchingAllocations();
    EXPECT_EQ(WatchedAllocations().player, 1u);
    EXPECT_EQ(*held, 7);
}

TEST_F(NoAllocationAfterStartUp, LusmoorAndLusmoorStrongOverWholeGames) {
    struct Case {
        const char* what;
        const framework::PlayerProfile* profile;
        int cols, rows, mines, games;
        const char* arguments;
        int32_t redrawDelay;
    } cases[] = {
        {"beginner, gliding", &mines::LusmoorProfile(), 9, 9, 10, 30, "", 0},
        {"beginner, at once", &mines::LusmoorProfile(), 9, 9, 10, 60, "0", 0},
        {"expert, at once, a slow game", &mines::LusmoorProfile(), 30, 16, 99, 6, "0", 3},
        {"strong, beginner, gliding", &mines::LusmoorStrongProfile(), 9, 9, 10, 20, "", 0},
        {"strong, expert, at once", &mines::LusmoorStrongProfile(), 30, 16, 99, 8, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player = c.profile;
        minesweeper::Settings settings;
        settings.level = minesweeper::Level::Custom;
        settings.cols = c.cols, settings.rows = c.rows, settings.mines = c.mines;
        settings.seed = 5;
        settings.games = c.games;
        MinesOnDesk game(settings, 40, 30);
        if (c.redrawDelay) desk::TheDesk().SetRedrawDelay(game.Window(), c.redrawDelay);
        int finished = 0;
        game.OnGameEnd([&finished](const std::string&) { ++finished; });
        PlayUntilClosed(game, RunWatched, c.arguments);
        EXPECT_EQ(finished, c.games);
        const AllocationCounts counts = WatchedAllocations();
        EXPECT_EQ(counts.player, 0u) << Where(counts);
        EXPECT_GT(desk::TheDesk().TurnLocks(), 100u);
    }
}

// Quorvin and Dravelo over a few thousand passes at a window of their game's title.
TEST_F(NoAllocationAfterStartUp, QuorvinAndDraveloOverThousandsOfPasses) {
    struct Case {
        const framework::PlayerProfile* profile;
        const char* title;
        const char* ownWindow;
        const char* arguments;
    } cases[] = {
        {&solitaire::QuorvinProfile(), "Solitaire", "Quorvin (Alt-Tab to quit)", ""},
        {&solitaire::QuorvinProfile(), "Solitaire", "Quorvin (Alt-Tab to quit)", "0"},
        {&checkers::DraveloProfile(), "Internet Checkers", "Dravelo (Alt-Tab to quit)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ownWindow) + " with [" + c.arguments + "]");
        SetUp();
        // A window of the title that no player can read: thousands of passes that find it
        // and read nothing (a plain green one would be a Solitaire whose new deals change
        // nothing, which ends Quorvin).
        desk::SolidWindow game(0xc0c0c0);
        desk::TheDesk().OpenWindow(c.title, RECT{20, 20, 660, 500}, &game);
        const std::string own = c.ownWindow;
        desk::TheDesk().BeforeLock(3000, [own] { desk::TheDesk().UserType(own, 'q'); });
        player = c.profile;
        EXPECT_EQ(RunWatched(c.arguments), 0);
        const AllocationCounts counts = WatchedAllocations();
        EXPECT_EQ(counts.player, 0u) << Where(counts);
        EXPECT_GE(desk::TheDesk().LockCount(), 3000u);
    }
}

// Quorvin and Quorvin-strong over whole deals against our Solitaire, gliding and at once,
// and Dravelo over whole games against our Internet Checkers: the scenes of the main
// job, as they run.
TEST_F(NoAllocationAfterStartUp, QuorvinAndDraveloOverWholeGamesOfTheirScenes) {
    struct Case {
        const char* settings;
        const framework::PlayerProfile* profile;
        const char* arguments;
    } cases[] = {
        {"game=solitaire deals=12 seed=2", &solitaire::QuorvinProfile(), ""},
        {"game=solitaire deals=12 seed=3", &solitaire::QuorvinProfile(), "0"},
        {"game=solitaire deals=2 seed=1", &solitaire::QuorvinStrongProfile(), ""},
        {"game=solitaire deals=3 seed=2", &solitaire::QuorvinStrongProfile(), "0"},
        {"game=checkers games=2 seed=4 opponent=random", &checkers::DraveloProfile(), ""},
        {"game=checkers games=2 seed=5 opponent=depth2", &checkers::DraveloStrongProfile(), ""},
    };
    setenv("DRAVELO_MOVE_MS", "20", 1);  // the strong player's thinking time, short for a test
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " [" + c.arguments + "]");
        SetUp();
        desk::SceneSettings settings;
        const std::string error = desk::ParseSceneSettings(c.settings, desk::SceneNames(), settings);
        ASSERT_EQ(error, "");
        const desk::Scene* scene = desk::FindScene(settings.game);
        ASSERT_NE(scene, nullptr);
        desk::RunSummary summary(scene->unit, scene->outcomes, settings.games);
        summary.SetStyle(desk::RunSummary::Style::Quiet);
        player = c.profile;
        scene->run(settings, desk::ScenePlayer{"player", c.arguments, RunWatched}, summary);
        EXPECT_EQ(summary.Played(), settings.games);
        const AllocationCounts counts = WatchedAllocations();
        EXPECT_EQ(counts.player, 0u) << Where(counts);
        EXPECT_GT(desk::TheDesk().TurnLocks(), 100u);
    }
}

}  // namespace
