// The desk's record of what the player sent and how it slept stays bounded over a long
// run: it keeps the latest events in order, counts every one, and stops allocating once
// it is full.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desk.h"

namespace {

constexpr size_t Kept = desk::Desk::RecordKept;

// One click at a point that numbers it, through SendInput as a player sends it.
void Click(int32_t number) {
    SetCursorPos(number % 800, number / 800);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

int32_t NumberOf(const desk::InputEvent& e) { return e.y * 800 + e.x; }

TEST(DeskRecord, ALongRunKeepsTheLatestInputsInOrderWithinItsBound) {
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    // Clicks numbered within the screen: 800 x 600 points, two events each.
    const int32_t clicks = int32_t(3 * Kept) + 123;
    ASSERT_LT(clicks, 800 * 600);
    size_t largest = 0;
    const desk::InputEvent* storage = nullptr;
    size_t capacityWhenFull = 0;
    for (int32_t i = 0; i < clicks; ++i) {
        Click(i);
        largest = std::max(largest, d.Inputs().size());
        if (d.InputsRecorded() > 2 * Kept) {
            // Full once: from then on the same storage, never grown.
            if (!storage) storage = d.Inputs().data(), capacityWhenFull = d.Inputs().capacity();
            ASSERT_EQ(d.Inputs().data(), storage) << "click " << i;
            ASSERT_EQ(d.Inputs().capacity(), capacityWhenFull) << "click " << i;
        }
    }
    EXPECT_EQ(largest, 2 * Kept);
    EXPECT_EQ(d.InputsRecorded(), uint64_t(clicks) * 2);

    const std::vector<desk::InputEvent>& kept = d.Inputs();
    ASSERT_GE(kept.size(), Kept);
    // The kept events are the latest ones, down and up in turn, with nothing missing.
    const size_t first = size_t(clicks) * 2 - kept.size();
    for (size_t k = 0; k < kept.size(); ++k) {
        const size_t event = first + k;
        ASSERT_EQ(NumberOf(kept[k]), int32_t(event / 2)) << "kept event " << k;
        ASSERT_EQ(kept[k].kind, event % 2 == 0 ? desk::InputEvent::LeftDown : desk::InputEvent::LeftUp);
    }
    EXPECT_EQ(NumberOf(kept.back()), clicks - 1);

    d.Reset({});
    EXPECT_TRUE(d.Inputs().empty());
    EXPECT_EQ(d.InputsRecorded(), 0u);
}

TEST(DeskRecord, ShortRunsKeepEveryInput) {
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    for (int32_t i = 0; i < int32_t(Kept); ++i) Click(i);  // twice Kept events: just not trimmed
    ASSERT_EQ(d.Inputs().size(), 2 * Kept);
    EXPECT_EQ(NumberOf(d.Inputs().front()), 0);
    EXPECT_EQ(NumberOf(d.Inputs().back()), int32_t(Kept) - 1);
}

TEST(DeskRecord, RecordedSleepsStayBoundedAndLatest) {
    desk::Desk& d = desk::TheDesk();
    d.Reset({});
    d.RecordSleeps(true);
    const uint32_t sleeps = uint32_t(2 * Kept) + 7;
    size_t largest = 0;
    for (uint32_t i = 0; i < sleeps; ++i) {
        Sleep(i % 3);  // the recorded value tells the sleeps apart only together with the count
        largest = std::max(largest, d.Sleeps().size());
    }
    EXPECT_EQ(largest, 2 * Kept);
    const std::vector<uint32_t>& kept = d.Sleeps();
    ASSERT_GE(kept.size(), Kept);
    const uint32_t first = sleeps - uint32_t(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) ASSERT_EQ(kept[k], (first + uint32_t(k)) % 3) << "kept sleep " << k;
}

}  // namespace
