#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "desk.h"
#include "framework/cursor_glide.h"
#include "framework/input.h"
#include "framework/run_settings.h"

using namespace framework;

namespace {

TEST(GlideArithmetic, StepCounts) {
    struct Case {
        int32_t dx, dy;
        float factor;
        int32_t steps;
    } cases[] = {
        {0, 0, 3.2f, 0},    {1, 0, 3.2f, 3},    {100, 0, 3.2f, 32}, {0, -400, 3.2f, 64},
        {60, 80, 3.2f, 32}, {100, 0, 1.6f, 16}, {400, 0, 1.6f, 32}, {1, 0, 1.6f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlideStepCount(c.dx, c.dy, c.factor), c.steps) << c.dx << "," << c.dy << " at " << c.factor;
}

// A tiny glide number makes a huge factor: the leg is capped, so it still ends.
TEST(GlideArithmetic, HugeFactorsAreCapped) {
    const float infinite = std::numeric_limits<float>::infinity();
    struct Case {
        int32_t dx, dy;
        float factor;
        int32_t steps;
    } cases[] = {
        {100, 0, 3.2e10f, MaxGlideSteps},
        {1, 0, 3.2e10f, MaxGlideSteps},
        {100, 0, infinite, MaxGlideSteps},
        {0, 0, 3.2e10f, 0},
        {0, 0, infinite, 0},
        {3000, 4000, 141.4f, 9998},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlideStepCount(c.dx, c.dy, c.factor), c.steps) << c.dx << "," << c.dy << " at " << c.factor;
}

TEST(GlideArithmetic, EasedPathTruncatesTowardZero) {
    std::vector<int32_t> xs;
    for (int s = 1; s <= 3; ++s) xs.push_back(EasedPoint({10, 0}, {13, 0}, s, 3).x);
    EXPECT_EQ(xs, (std::vector<int32_t>{10, 12, 13}));
    // From -10 toward -13: -10.75 becomes -10, not -11.
    EXPECT_EQ(EasedPoint({-10, -10}, {-13, -13}, 1, 3).x, -10);
    EXPECT_EQ(EasedPoint({-10, -10}, {-13, -13}, 2, 3).y, -12);
    EXPECT_EQ(EasedPoint({5, 7}, {-400, 300}, 17, 17), (ScreenPoint{-400, 300}));
}

class GlideOnDesk : public testing::Test {
protected:
    void SetUp() override { desk::TheDesk().Reset({}); }
    static ScreenPoint Cursor() { return CursorPosition(); }
    static std::vector<desk::InputEvent::Kind> Buttons() {
        std::vector<desk::InputEvent::Kind> kinds;
        for (const desk::InputEvent& e : desk::TheDesk().Inputs()) kinds.push_back(e.kind);
        return kinds;
    }
};

int arrivals = 0;
void CountArrival(CursorGlide& glide) {
    ++arrivals;
    SetCursorPos(glide.targets[0].x, glide.targets[0].y);
}

TEST_F(GlideOnDesk, DragMovesStepsTimesAndLandsOnEachTarget) {
    SetCursorPos(100, 100);
    ResetUserDisplacement({100, 100});
    CursorGlide glide = IdleGlide({100, 100});
    glide.targets[0] = {200, 100};  // 100 px: 32 steps
    glide.targets[1] = {200, 101};  // 1 px: 3 steps
    glide.leg = 0;
    BeginGlide(glide, glide.targets[0], 3.2f);
    int firstLegMoves = 0;
    while (StepGlide(glide, GlideKind::Drag, 3.2f, nullptr) == GlideStepResult::PassEnds && glide.leg == 0)
        ++firstLegMoves;
    EXPECT_EQ(firstLegMoves, 32);
    EXPECT_EQ(Cursor(), (ScreenPoint{200, 100}));
    EXPECT_EQ(Buttons(), (std::vector{desk::InputEvent::LeftDown}));

    int secondLegMoves = 0;
    while (StepGlide(glide, GlideKind::Drag, 3.2f, nullptr) == GlideStepResult::PassEnds) ++secondLegMoves;
    EXPECT_EQ(secondLegMoves, 3);
    EXPECT_EQ(Cursor(), (ScreenPoint{200, 101}));
    EXPECT_EQ(Buttons(), (std::vector{desk::InputEvent::LeftDown, desk::InputEvent::LeftUp}));
    EXPECT_EQ(desk::TheDesk().Inputs()[1].y, 101);
    EXPECT_EQ(glide.steps, GlideIdle);
    // Every placement went through the tracked move: no user movement was counted.
    EXPECT_FALSE(UserMovedTooFar());
}

TEST_F(GlideOnDesk, DragLegOfLengthZeroPressesInTheNextStep) {
    SetCursorPos(50, 60);
    ResetUserDisplacement({50, 60});
    CursorGlide glide = IdleGlide({50, 60});
    BeginGlide(glide, {50, 60}, 3.2f);
    EXPECT_EQ(glide.steps, 0);
    EXPECT_EQ(StepGlide(glide, GlideKind::Drag, 3.2f, nullptr), GlideStepResult::PassEnds);
    EXPECT_EQ(Buttons(), (std::vector{desk::InputEvent::LeftDown}));
    EXPECT_EQ(glide.leg, 1);
    EXPECT_EQ(StepGlide(glide, GlideKind::Drag, 3.2f, nullptr), GlideStepResult::PassGoesOn);
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(StepGlide(glide, GlideKind::Drag, 3.2f, nullptr), GlideStepResult::PassGoesOn);  // idle
    EXPECT_EQ(Buttons().size(), 2u);
}

TEST_F(GlideOnDesk, ClickGlideStopsOneStepShortAndArrivalPlacesIt) {
    arrivals = 0;
    SetCursorPos(100, 100);
    CursorGlide glide = IdleGlide({100, 100});
    glide.targets[0] = {200, 100};
    BeginGlide(glide, glide.targets[0], 3.2f);
    int moves = 0;
    ScreenPoint beforeArrival{};
    while (StepGlide(glide, GlideKind::Click, 3.2f, CountArrival) == GlideStepResult::PassEnds) {
        ++moves;
        beforeArrival = Cursor();
    }
    EXPECT_EQ(moves, 31);
    EXPECT_NE(beforeArrival, (ScreenPoint{200, 100}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Cursor(), (ScreenPoint{200, 100}));
    EXPECT_EQ(glide.steps, 32);  // left as it was until the next leg

    // A leg toward where the cursor already is arrives in the next step.
    BeginGlide(glide, glide.targets[0], 3.2f);
    EXPECT_EQ(glide.steps, 0);
    EXPECT_EQ(StepGlide(glide, GlideKind::Click, 3.2f, CountArrival), GlideStepResult::PassGoesOn);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(GlideOnDesk, TinyGlideNumberStillArrives) {
    arrivals = 0;
    const RunSettings settings = ParseCommandLine("1e-10", "Minesweeper");
    ASSERT_TRUE(settings.glideEnabled);
    SetCursorPos(100, 100);
    CursorGlide glide = IdleGlide({100, 100});
    glide.targets[0] = {130, 140};
    BeginGlide(glide, glide.targets[0], settings.glideFactor);
    int32_t moves = 0;
    while (StepGlide(glide, GlideKind::Click, settings.glideFactor, CountArrival) == GlideStepResult::PassEnds &&
           moves <= MaxGlideSteps)
        ++moves;
    EXPECT_EQ(moves, MaxGlideSteps - 1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Cursor(), (ScreenPoint{130, 140}));
}

TEST_F(GlideOnDesk, UserMovementGuard) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> userMoves;
        bool ends;
    } cases[] = {
        {{{32, 0}}, false},           {{{33, 0}}, true},  {{{0, -33}}, true},
        {{{20, 0}, {-20, 0}}, false}, {{{23, 23}}, true},  // 1058 > 1024
        {{{22, 22}}, false},                               // 968
    };
    for (const Case& c : cases) {
        desk::TheDesk().Reset({});
        SetCursorPos(300, 300);
        ResetUserDisplacement({300, 300});
        for (auto [dx, dy] : c.userMoves) {
            desk::TheDesk().UserMoveCursor(dx, dy);
            MoveCursorTracked(300, 300);  // our placement notes the user's move
        }
        EXPECT_EQ(UserMovedTooFar(), c.ends) << c.userMoves.size() << " moves, first " << c.userMoves[0].first;
    }
}

// A cursor reported late, as Wine reports it (one of our earlier placements, up to ten
// back, in order; on a loaded machine now and then up to fifteen back out of order), is
// no movement of the user's; the user's own move still counts, also onto a placement of
// ours older than one reported late already, or made too long ago to be a late report.
TEST_F(GlideOnDesk, ReportsOfEarlierPlacementsAreNoUserMovement) {
    struct Case {
        const char* what;
        int32_t userDx, userDy;  // after the glide; 0, 0: none
        uint32_t userAfterMs;    // desk time between the glide and the user's move
        int32_t stepPx;          // the glide's pixels a millisecond
        bool ends;
    } cases[] = {
        {"no user", 0, 0, 0, 1, false},
        {"the user moves off the path", 0, 40, 0, 1, true},
        {"the user moves ahead along it", 40, 0, 0, 1, true},
        {"the user moves back along it, onto our placement of 40 ms ago", -40, 0, 0, 1, true},
        {"the user goes back to our placement of 0.3 s ago", -200, 0, 300, 1, true},
        {"the user goes back onto one of our latest placements, made over a second ago", -40, 0, 1100, 2, true},
    };
    using Order = desk::Desk::LateOrder;
    for (const Case& c : cases) {
        for (Order order : {Order::Kept, Order::NowAndThenBroken}) {
            SCOPED_TRACE(std::string(c.what) + (order == Order::Kept ? ", in order" : ", now and then out of order"));
            desk::TheDesk().Reset({});
            if (order == Order::Kept)
                desk::TheDesk().DelayCursorReports(10);
            else
                desk::TheDesk().DelayCursorReports(15, 40, order);
            SetCursorPos(100, 300);
            ResetUserDisplacement({100, 300});
            // A glide of a pixel or two a millisecond, as fast as Quorvin's.
            const int32_t endX = 100 + 200 * c.stepPx;
            for (int i = 1; i <= 200; ++i) {
                MoveCursorTracked(100 + i * c.stepPx, 300);
                Sleep(1);
            }
            Sleep(c.userAfterMs);
            if (c.userDx != 0 || c.userDy != 0) desk::TheDesk().UserMoveCursor(c.userDx, c.userDy);
            // The user's one jump stands for a hand's stream of moves: the reports have
            // caught up with it before our next placement.
            Sleep(50);
            for (int i = 0; i < 5; ++i) MoveCursorTracked(endX, 300);  // a few placements see what the cursor shows
            EXPECT_EQ(UserMovedTooFar(), c.ends);
        }
    }
}

TEST_F(GlideOnDesk, PrimitivesSendOneRecordEach) {
    SetCursorPos(10, 20);
    TapKey(VK_F2);
    ClickAt(30, 40);
    DragAndRestore(1, 2, 3, 4);
    const auto& in = desk::TheDesk().Inputs();
    ASSERT_EQ(in.size(), 6u);
    EXPECT_EQ(in[0].kind, desk::InputEvent::KeyDown);
    EXPECT_EQ(in[0].virtualKey, 113);
    EXPECT_EQ(in[1].kind, desk::InputEvent::KeyUp);
    EXPECT_EQ(in[2].kind, desk::InputEvent::LeftDown);
    EXPECT_EQ(in[2].x, 30);
    EXPECT_EQ(in[3].kind, desk::InputEvent::LeftUp);
    EXPECT_EQ(in[4].x, 1);
    EXPECT_EQ(in[5].y, 4);
    EXPECT_EQ(Cursor(), (ScreenPoint{30, 40}));  // the drag put the cursor back
}

}  // namespace
