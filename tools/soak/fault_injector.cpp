#include "tools/soak/fault_injector.h"

#include <cstdio>

namespace soak {

const char* const FaultNames[FaultKinds] = {
    "lock busy",
    "surface lost and restored",
    "surface lost for a while",
    "slow redraws",
    "lost clicks",
    "window moved",
    "window covered",
    "window minimized",
    "user moved the mouse",
    "cursor reported late",
};

FaultInjector::FaultInjector(uint32_t seed, uint32_t meanGap, uint32_t kinds, desk::GameOnDesk& game)
    : rng_(seed ^ 0x9e3779b9u), meanGap_(meanGap), kinds_(kinds), game_(game) {
    nextAt_ = Gap();
}

void FaultInjector::Tick(uint64_t now) {
    desk::Desk& d = desk::TheDesk();
    if (restoreAt_ && now >= restoreAt_) restoreAt_ = 0, d.SetRestoreWorks(true);
    if (slowUntil_ && now >= slowUntil_) slowUntil_ = 0, SetDelay(0);
    if (coverUntil_ && now >= coverUntil_) {
        coverUntil_ = 0;
        d.CloseWindow(cover_);
        cover_ = nullptr;
    }
    if (lateUntil_ && now >= lateUntil_) lateUntil_ = 0, d.DelayCursorReports(0);
    if (minimizedUntil_ && now >= minimizedUntil_) {
        minimizedUntil_ = 0;
        if (game_.Open()) d.RestoreWindow(game_.Window());
    }
    if (now < nextAt_ || !game_.Open()) return;
    nextAt_ = now + Gap();
    const Fault fault = Fault(Uniform(0, FaultKinds - 1));
    if (kinds_ & (1u << fault)) Strike(fault, now);
}

void FaultInjector::Uncover() {
    if (cover_) desk::TheDesk().CloseWindow(cover_);
    cover_ = nullptr;
    coverUntil_ = 0;
}

void FaultInjector::SetDelay(int32_t pumps) {
    if (game_.Open()) desk::TheDesk().SetRedrawDelay(game_.Window(), pumps);
}

void FaultInjector::Strike(Fault fault, uint64_t now) {
    desk::Desk& d = desk::TheDesk();
    desk::Window* w = d.Find(game_.Window());
    const RECT& shown = w->minimized ? w->restored : w->outer;  // the size it has on the screen
    const int32_t width = shown.right - shown.left, height = shown.bottom - shown.top;
    switch (fault) {
    case LockBusy: d.FailNextLocks(Uniform(1, 20)); break;
    case SurfaceLostRestored:
        d.SetRestoreWorks(true);
        d.LoseSurface();
        break;
    case SurfaceLostForAWhile:
        d.SetRestoreWorks(false);
        d.LoseSurface();
        restoreAt_ = now + Uniform(20, 1500);
        break;
    case SlowRedraws:
        SetDelay(Uniform(1, 6));
        slowUntil_ = now + Uniform(200, 5000);
        break;
    case LostClicks: d.LoseNextClicks(Uniform(1, 2)); break;
    case WindowMoved:
        d.MoveWindowTo(game_.Window(), Uniform(0, d.Screen().width - width), Uniform(0, d.Screen().height - height));
        break;
    case WindowCovered: {
        if (cover_ || w->minimized) return;
        const int32_t left = w->outer.left + Uniform(0, width - 20), top = w->outer.top + Uniform(0, height - 20);
        cover_ =
            d.OpenWindow("Notepad", RECT{left, top, left + Uniform(20, 200), top + Uniform(20, 150)}, &coverWindow_);
        coverUntil_ = now + Uniform(100, 3000);
        lastCoverAt_ = now;
        break;
    }
    case WindowMinimized:
        if (w->minimized) return;
        d.Minimize(game_.Window());
        minimizedUntil_ = now + Uniform(100, 3000);
        break;
    case UserMovesMouse:
        d.UserMoveCursor(Uniform(-60, 60), Uniform(-60, 60));
        lastMouseAt_ = now;
        break;
    case CursorReportsLate:
        // As Wine with a mouse hook running on a loaded machine: up to ten positions
        // behind in order, now and then fifteen out of order.
        d.DelayCursorReports(15, 40, desk::Desk::LateOrder::NowAndThenBroken);
        lateUntil_ = now + Uniform(200, 5000);
        break;
    case FaultKinds: return;
    }
    ++struck_[fault];
    if (trace_)
        std::printf("  fault at %.3f s, lock %llu: %s\n", double(now) / 1000,
                    static_cast<unsigned long long>(d.LockCount()), FaultNames[fault]);
}

}  // namespace soak
