// The run summary's win rate interval and how it counts result lines.
#include <gtest/gtest.h>

#include "games/desk/run_summary.h"
#include "games/desk/scene_settings.h"

namespace {

TEST(RunSummary, WilsonIntervalTable) {
    struct Case {
        int wins, games;
        double low, high;
    } cases[] = {
        {0, 0, 0.0, 1.0},          {0, 10, 0.0, 0.27753},       {10, 10, 0.72247, 1.0},
        {7, 10, 0.39677, 0.89221}, {50, 100, 0.40383, 0.59617}, {1404, 2000, 0.68158, 0.72164},
    };
    for (const Case& c : cases) {
        const desk::Interval interval = desk::WilsonInterval(c.wins, c.games);
        EXPECT_NEAR(interval.low, c.low, 1e-5) << c.wins << "/" << c.games;
        EXPECT_NEAR(interval.high, c.high, 1e-5) << c.wins << "/" << c.games;
    }
}

TEST(RunSummary, CountsResultLinesByTheirFirstWord) {
    desk::RunSummary summary("games", {"won", "drawn", "lost"}, 5);
    summary.SetStyle(desk::RunSummary::Style::Quiet);
    for (const char* line : {"won turns=3 time=1", "lost turns=9 time=2", "drawn turns=50 time=3", "won", "wonky"})
        summary.GameEnded(line);
    EXPECT_EQ(summary.Played(), 5);
    EXPECT_EQ(summary.CountOf("won"), 2);
    EXPECT_EQ(summary.CountOf("drawn"), 1);
    EXPECT_EQ(summary.CountOf("lost"), 1);
}

TEST(SceneSettings, WordsAndErrors) {
    const std::vector<std::string> names = {"none", "mines", "solitaire"};
    desk::SceneSettings s;
    ASSERT_EQ(
        desk::ParseSceneSettings("game=mines games=30 seed=7 jobs=3 level=expert screen-depth=16 width=9", names, s),
        "");
    EXPECT_EQ(s.game, "mines");
    EXPECT_EQ(s.games, 30);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.jobs, 3);
    EXPECT_EQ(s.screen.depth, 16);
    EXPECT_EQ(s.screen.width, 800);  // width= is the game's key, not the screen's
    EXPECT_EQ(s.gameWords, (std::vector<std::string>{"level=expert", "width=9"}));

    desk::SceneSettings deals;
    ASSERT_EQ(desk::ParseSceneSettings("game=solitaire deals=4 screen-width=1000", names, deals), "");
    EXPECT_EQ(deals.games, 4);
    EXPECT_EQ(deals.screen.width, 1000);

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"game=chess", "game must be none, mines or solitaire"},
        {"jobs=0", "\"jobs=0\" needs a whole number from 1 to 256"},
        {"screen-depth=12", "screen-depth must be 8, 15, 16, 24 or 32"},
        {"--verbose", "is not of the form key=value"},
        {"games=-1", "\"games=-1\" needs a whole number from 1 to 1000000"},
        {"games=0", "\"games=0\" needs a whole number from 1"},
        {"deals=3 deals=5", "games (or deals) is given twice"},
        {"deals=3 games=4", "games (or deals) is given twice"},
        {"game=mines game=solitaire", "game is given twice"},
        {"seed=1 seed=2", "seed is given twice"},
        {"pictures=", "pictures needs a folder"},
        {"screen-width=100 screen-pitch=10", "screen-pitch is smaller than a row"},
    };
    for (const Bad& b : bad) {
        desk::SceneSettings t;
        const std::string error = desk::ParseSceneSettings(b.text, names, t);
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
    }
    desk::SceneSettings help;
    EXPECT_EQ(desk::ParseSceneSettings("--help", names, help), "");
    EXPECT_TRUE(help.help);
}

TEST(SceneSettings, JobSeedsKeepTheFirstAndDiffer) {
    EXPECT_EQ(desk::JobSeed(5, 0), 5u);
    EXPECT_EQ(desk::JobSeed(5, 2), 5u + 2000006u);
    EXPECT_EQ(desk::JobSeed(0xFFFFFFFFu, 1), 1000002u);  // modulo 2^32
}

}  // namespace
