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
    const std::vector<std::string> names = {"none", "mines"};
    desk::SceneSettings s;
    std::string error;
    ASSERT_TRUE(desk::ParseSceneSettings("game=mines games=30 seed=7 jobs=3 level=expert depth=16", names, &s, &error))
        << error;
    EXPECT_EQ(s.game, "mines");
    EXPECT_EQ(s.games, 30);
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.jobs, 3);
    EXPECT_EQ(s.screen.depth, 16);
    EXPECT_EQ(s.gameWords, (std::vector<std::string>{"games=30", "seed=7", "level=expert"}));

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"game=chess", "game must be none or mines"},      {"jobs=0", "'jobs=0' needs a whole number from 1 to 256"},
        {"depth=12", "depth must be 8, 15, 16, 24 or 32"}, {"--verbose", "is not of the form key=value"},
        {"games=-1", "'games=-1' needs a whole number"},
    };
    for (const Bad& b : bad) {
        desk::SceneSettings t;
        EXPECT_FALSE(desk::ParseSceneSettings(b.text, names, &t, &error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << b.text << ": " << error;
    }
    desk::SceneSettings help;
    EXPECT_TRUE(desk::ParseSceneSettings("--help", names, &help, &error));
    EXPECT_TRUE(help.help);
}

TEST(SceneSettings, JobSeedsKeepTheFirstAndDiffer) {
    EXPECT_EQ(desk::JobSeed(5, 0), 5u);
    EXPECT_EQ(desk::JobSeed(5, 2), 5u + 2000006u);
    EXPECT_EQ(desk::JobSeed(0xFFFFFFFFu, 1), 1000002u);  // modulo 2^32
}

}  // namespace
