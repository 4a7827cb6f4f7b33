#include "framework/cursor_glide.h"

#include <cmath>

#include "framework/input.h"
#include "platform_api.h"

namespace framework {

CursorGlide IdleGlide(ScreenPoint at) { return CursorGlide{at, {at, at}, 0, 0, GlideIdle, false}; }

int32_t GlideStepCount(int32_t dx, int32_t dy, float glideFactor) {
    int32_t d2 = int32_t(uint32_t(dx) * uint32_t(dx) + uint32_t(dy) * uint32_t(dy));
    if (d2 == 0) return 0;
    // A wrapped (negative) sum is read as unsigned, so the root is always defined.
    double steps = std::sqrt(std::sqrt(double(uint32_t(d2)))) * double(glideFactor);
    if (!(steps >= 0)) return 0;  // not a number: no factor to speak of
    return steps < double(MaxGlideSteps) ? int32_t(steps) : MaxGlideSteps;
}

ScreenPoint EasedPoint(ScreenPoint start, ScreenPoint target, int32_t s, int32_t n) {
    constexpr double Pi = 3.141592653589793;
    double t = double(s) / double(n);
    double e = 0.5 - 0.5 * std::cos(Pi * t);
    return {int32_t(start.x + e * (target.x - start.x)), int32_t(start.y + e * (target.y - start.y))};
}

void BeginGlide(CursorGlide& glide, ScreenPoint target, float glideFactor) {
    glide.start = CursorPosition();
    glide.step = 0;
    glide.steps = GlideStepCount(target.x - glide.start.x, target.y - glide.start.y, glideFactor);
}

GlideStepResult StepGlide(CursorGlide& glide, GlideKind kind, float glideFactor, void (*arrival)(CursorGlide& glide)) {
    if (glide.steps < 0 || kind == GlideKind::None) return GlideStepResult::PassGoesOn;

    if (kind == GlideKind::Drag) {
        ScreenPoint target = glide.targets[glide.leg];
        if (glide.step < glide.steps) {
            ++glide.step;
            ScreenPoint p = EasedPoint(glide.start, target, glide.step, glide.steps);
            MoveCursorTracked(p.x, p.y);
            return GlideStepResult::PassEnds;
        }
        // The cursor goes onto the target again right before the button: a user may have
        // moved it since the last step, and the button acts wherever the cursor is.
        MoveCursorTracked(target.x, target.y);
        if (glide.leg == 0) {
            if (UserMovedTooFar() || !GestureFits(target) || !PressLanded(target)) {
                glide.steps = GlideIdle;
                glide.givenUp = true;
                return GlideStepResult::PassGoesOn;
            }
            BeginGlide(glide, glide.targets[1], glideFactor);
            glide.leg = 1;
            return GlideStepResult::PassEnds;
        }
        ScreenPoint up = target;
        if (!GestureFits(target)) {
            up = WherePressWas(glide.targets[0]);
            MoveCursorTracked(up.x, up.y);
            glide.givenUp = true;
        }
        MouseLeftUp(up);
        glide.steps = GlideIdle;
        return GlideStepResult::PassGoesOn;
    }

    ++glide.step;
    if (glide.step < glide.steps) {
        ScreenPoint p = EasedPoint(glide.start, glide.targets[0], glide.step, glide.steps);
        SetCursorPos(p.x, p.y);
        return GlideStepResult::PassEnds;
    }
    if (arrival) arrival(glide);
    return GlideStepResult::PassGoesOn;
}

}  // namespace framework
