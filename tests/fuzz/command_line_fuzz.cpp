// The player's command line: any text is read into settings within the title's room,
// with a glide that is on exactly when its factor is positive, and whose legs end.
#include <cmath>
#include <cstring>
#include <string>

#include "desk.h"
#include "framework/cursor_glide.h"
#include "framework/run_settings.h"
#include "fuzz_input.h"

namespace {
bool arrived;
void Arrive(framework::CursorGlide& glide) {
    arrived = true;
    SetCursorPos(glide.targets[0].x, glide.targets[0].y);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a NUL, as a C string does
    const framework::RunSettings s = framework::ParseCommandLine(text.c_str(), "Minesweeper");
    FUZZ_CHECK(std::memchr(s.targetTitle, '\0', sizeof s.targetTitle) != nullptr);
    FUZZ_CHECK(std::strlen(s.targetTitle) <= size_t(framework::MaxTitleLength));
    // A glide number too large for its quotient gives factor 0: gliding on, every leg of
    // no steps, which is the fastest glide there is.
    FUZZ_CHECK(s.glideEnabled ? s.glideFactor >= 0 : s.glideFactor == 0);
    FUZZ_CHECK(!std::isnan(s.glideFactor));
    for (int32_t d : {0, 1, 100, 2000, 65535}) {
        const int32_t steps = framework::GlideStepCount(d, d / 2, s.glideFactor);
        FUZZ_CHECK(steps >= 0 && steps <= framework::MaxGlideSteps);
    }
    if (!s.glideEnabled) return 0;
    // One click glide of a short leg on the desk: it arrives, on the target.
    desk::TheDesk().Reset({64, 48, 32, 0});  // a small screen: the glide needs only the cursor
    SetCursorPos(10, 10);
    framework::CursorGlide glide = framework::IdleGlide({10, 10});
    glide.targets[0] = {13, 14};
    framework::BeginGlide(glide, glide.targets[0], s.glideFactor);
    arrived = false;
    int32_t moves = 0;
    while (framework::StepGlide(glide, framework::GlideKind::Click, s.glideFactor, Arrive) ==
           framework::GlideStepResult::PassEnds)
        FUZZ_CHECK(++moves < framework::MaxGlideSteps);
    FUZZ_CHECK(arrived);
    return 0;
}
