#include <gtest/gtest.h>

#include <string>

#include "framework/run_settings.h"

using namespace framework;

namespace {

struct CommandLineCase {
    const char* text;
    const char* title;
    bool glideEnabled;
    float glideFactor;
};

const CommandLineCase Cases[] = {
    {"", "Solitaire", true, 3.2f},
    {"\"My Game\" 2", "My Game", true, 1.6f},
    {"2 \"My Game\"", "My Game", true, 1.6f},
    {"0.5", "Solitaire", true, 6.4f},
    {"0", "Solitaire", false, 0},
    {"-1", "Solitaire", false, 0},
    {"fast", "Solitaire", false, 0},
    // Against the quote: the quote is lost, the letters read as no number, the closing
    // quote opens an empty title.
    {"2\"My Game\"", "", false, 0},
    {"\"Open ended", "Open ended", true, 3.2f},
    {"\"\"", "", true, 3.2f},
    {"\"First\" \"Second\"", "Second", true, 3.2f},
    {"   ", "Solitaire", true, 3.2f},
    {"4", "Solitaire", true, 0.8f},
    {"\t", "Solitaire", false, 0},
    {"\t2", "Solitaire", true, 1.6f},
    {"1e1", "Solitaire", true, 0.32f},
    // Words a C runtime might take for numbers are words here.
    {"inf", "Solitaire", false, 0},
    {"0x10", "Solitaire", true, 0.32f},  // 0, the x lost behind it, then 10
    // A number too large for the quotient: gliding with legs of no steps.
    {"1e999", "Solitaire", true, 0},
};

TEST(ParseCommandLine, CasesTable) {
    for (const CommandLineCase& c : Cases) {
        SCOPED_TRACE(std::string("argument text [") + c.text + "]");
        RunSettings s = ParseCommandLine(c.text, "Solitaire");
        EXPECT_STREQ(s.targetTitle, c.title);
        EXPECT_EQ(s.glideEnabled, c.glideEnabled);
        EXPECT_FLOAT_EQ(s.glideFactor, c.glideFactor);
    }
}

TEST(ParseCommandLine, FactorIsTheSinglePrecisionQuotient) {
    EXPECT_EQ(ParseCommandLine("2", "x").glideFactor, float(3.2f / 2.0));
    EXPECT_EQ(ParseCommandLine("", "x").glideFactor, 3.2f);
}

TEST(ParseCommandLine, LongTitleIsCutAt259) {
    std::string text = "\"" + std::string(300, 'a') + "\"";
    RunSettings s = ParseCommandLine(text.c_str(), "Minesweeper");
    EXPECT_EQ(std::string(s.targetTitle), std::string(259, 'a'));
}

}  // namespace
