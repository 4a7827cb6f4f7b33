#pragma once
// The eased cursor movement: legs from where the cursor is to a target, one step per
// pass of the main loop. Quorvin drags (press point, then release point); Lusmoor
// clicks (one target, then its arrival action).

#include <cstdint>

#include "framework/geometry.h"

namespace framework {

struct CursorGlide {
    ScreenPoint start;       // cursor position when the present leg began
    ScreenPoint targets[2];  // [0] press point or click target, [1] release point
    int32_t leg;             // 0 or 1
    int32_t step;            // steps taken in the present leg
    int32_t steps;           // steps of the present leg; -1 when idle
    // The latest drag was given up: its press point, or its release point, did not fit
    // the game (GestureFits) when the leg arrived. Cleared when a turn begins a drag.
    bool givenUp;
};

constexpr int32_t GlideIdle = -1;

// The longest leg in steps. A tiny glide number gives a huge factor; without a cap the
// step count would not fit its integer and the glide would never arrive. At Lusmoor's
// 15 ms a step this is two and a half minutes, far slower than anyone asks for.
constexpr int32_t MaxGlideSteps = 10000;

enum class GlideKind : uint8_t { None, Drag, Click };

// What a glide step means for the rest of the pass.
enum class GlideStepResult : uint8_t { PassGoesOn, PassEnds };

// An idle glide whose points all stand at `at`.
CursorGlide IdleGlide(ScreenPoint at);

// Steps of a leg: the square root of the distance, times the factor, truncated, and at
// most MaxGlideSteps. A leg of length 0 has 0 steps whatever the factor.
int32_t GlideStepCount(int32_t dx, int32_t dy, float glideFactor);
// The eased point of step s of n (0 < s <= n), truncated toward zero; s = n is the target.
ScreenPoint EasedPoint(ScreenPoint start, ScreenPoint target, int32_t s, int32_t n);

// Starts a leg toward `target` from the cursor's present position.
void BeginGlide(CursorGlide& glide, ScreenPoint target, float glideFactor);

// One step. Drag: moves through MoveCursorTracked, presses at the end of leg 0 and starts
// leg 1, releases at the end of leg 1; before either button the cursor is placed on the
// target once more. A press point that does not fit the game gives the drag up before
// the press (and so does a user who took the mouse); a game that changed while the
// press was on its way gives it up after the press (PressLanded: the button comes up at
// once); a release point that does not fit, after it: the button comes up where the
// press was (WherePressWas). Either way the glide is idle and `givenUp` set. Click:
// moves with SetCursorPos and calls `arrival` when the leg is done, leaving `steps` as
// it is.
GlideStepResult StepGlide(CursorGlide& glide, GlideKind kind, float glideFactor, void (*arrival)(CursorGlide& glide));

}  // namespace framework
