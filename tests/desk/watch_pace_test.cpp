// The live window's pace: the desk may run only as far ahead as the wall clock allows at
// its speed, never waits at max, is not hurried after it fell behind, and the viewer's
// keys step the speed and pause.
#include <gtest/gtest.h>

#include "games/desk/watch_pace.h"

namespace {

TEST(WatchPace, TheDeskWaitsForTheWallClockAtItsSpeed) {
    const struct {
        const char* what;
        double speed;
        uint64_t deskMs;  // after the pace began at desk 1000, wall 5000
        double wallMs;
        double wait;
    } cases[] = {
        {"on time", 1, 1500, 5500, 0},
        {"ahead of the wall", 1, 1500, 5200, 300},
        {"twice as fast", 2, 2000, 5200, 300},
        {"a quarter as fast", 0.25, 1100, 5000, 400},
        {"behind, but not by much: no wait", 1, 1500, 5700, 0},
        {"as fast as it goes", 0, 90000, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desk::WatchPace pace(c.speed);
        EXPECT_EQ(pace.WaitMs(1000, 5000), 0);
        EXPECT_DOUBLE_EQ(pace.WaitMs(c.deskMs, c.wallMs), c.wait);
    }
}

TEST(WatchPace, ADeskFarBehindStartsAgainFromWhereItIs) {
    desk::WatchPace pace(1);
    pace.WaitMs(0, 0);
    EXPECT_EQ(pace.WaitMs(100, 2000), 0);           // the computer was busy for two seconds
    EXPECT_DOUBLE_EQ(pace.WaitMs(200, 2000), 100);  // from there on, in step again
}

TEST(WatchPace, KeysStepTheSpeedAndPause) {
    desk::WatchPace pace(1);
    pace.WaitMs(0, 0);
    pace.Faster();
    EXPECT_EQ(pace.Shown(), "2x");
    EXPECT_EQ(pace.WaitMs(1000, 0), 0);  // a new speed counts from now
    EXPECT_DOUBLE_EQ(pace.WaitMs(2000, 0), 500);
    for (int i = 0; i < 4; ++i) pace.Slower();
    EXPECT_EQ(pace.Shown(), "1/8x");
    for (int i = 0; i < 4; ++i) pace.Slower();
    EXPECT_EQ(pace.Shown(), "1/16x");  // the slowest
    pace.TogglePause();
    EXPECT_TRUE(pace.Paused());
    EXPECT_EQ(pace.Shown(), "1/16x, paused");
    pace.TogglePause();
    EXPECT_FALSE(pace.Paused());

    desk::WatchPace fast(512);
    fast.Faster();
    EXPECT_EQ(fast.Shown(), "max");  // past the fastest
    fast.Faster();
    EXPECT_EQ(fast.Shown(), "max");
    fast.Slower();
    EXPECT_EQ(fast.Shown(), "512x");
}

}  // namespace
