// The one 15-bit generator of Lusmoor's random cells and Dravelo's shuffles: the classic
// C-runtime sequence, so that a seed plays the same on every build.
#include <gtest/gtest.h>

#include "framework/random15.h"

namespace {

TEST(Random15, ClassicSequenceFromStateOne) {
    framework::Random15 random;
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t value : expected) EXPECT_EQ(random.Next(), value);
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(framework::Random15{}.state, 1u) << "a fresh record is a generator just started";
}

// Bits 16 to 30 of the state: never negative, never above 32767, from any seed.
TEST(Random15, ValuesStayInFifteenBits) {
    framework::Random15 random;
    random.Seed(0xFFFFFFFF);
    int32_t highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int32_t r = random.Next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        highest = r > highest ? r : highest;
    }
    EXPECT_GT(highest, 32000);
}

}  // namespace
