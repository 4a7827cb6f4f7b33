#include "games/desk/watch_pace.h"

#include <cstdio>

namespace desk {

double WatchPace::WaitMs(uint64_t deskMs, double wallMs) {
    if (speed_ == 0) return 0;
    if (!based_ || deskMs < deskBase_) {
        based_ = true, deskBase_ = deskMs, wallBase_ = wallMs;
        return 0;
    }
    const double due = wallBase_ + double(deskMs - deskBase_) / speed_;
    if (wallMs > due + MaxLagMs) {
        deskBase_ = deskMs, wallBase_ = wallMs;
        return 0;
    }
    return due > wallMs ? due - wallMs : 0;
}

void WatchPace::Faster() {
    if (speed_ == 0) return;
    speed_ = speed_ * 2 > Fastest ? 0 : speed_ * 2;
    based_ = false;
}

void WatchPace::Slower() {
    speed_ = speed_ == 0 ? 512 : (speed_ / 2 < Slowest ? Slowest : speed_ / 2);
    based_ = false;
}

std::string WatchPace::Shown() const {
    char text[32];
    if (speed_ == 0)
        std::snprintf(text, sizeof text, "max");
    else if (speed_ >= 1)
        std::snprintf(text, sizeof text, "%gx", speed_);
    else
        std::snprintf(text, sizeof text, "1/%gx", 1 / speed_);
    return paused_ ? std::string(text) + ", paused" : std::string(text);
}

}  // namespace desk
