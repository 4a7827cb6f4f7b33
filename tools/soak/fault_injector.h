#pragma once
// Faults for a soak on the desk, struck at random moments of desk time drawn from a seed:
// the screen lock busy, the surface lost (restored at once, or only after a while), slow
// redraws, lost clicks, the game window moved, covered by another window or minimized
// for a while, the user moving the mouse, the cursor reported late for a while (as Wine
// reports it). Those that last a while are taken back.

#include <cstdint>
#include <random>

#include "desk.h"
#include "games/desk/game_on_desk.h"

namespace soak {

enum Fault : int {
    LockBusy,
    SurfaceLostRestored,
    SurfaceLostForAWhile,
    SlowRedraws,
    LostClicks,
    WindowMoved,
    WindowCovered,
    WindowMinimized,
    UserMovesMouse,
    CursorReportsLate,
    FaultKinds
};
extern const char* const FaultNames[FaultKinds];

// A colour no cell shows: a window of it over the field ends Lusmoor, as it should.
constexpr uint32_t CoverColour = 0x336699;

class FaultInjector {
public:
    // `kinds` has bit k set for every fault k that may strike; `meanGap` is the mean desk
    // time between two faults.
    FaultInjector(uint32_t seed, uint32_t meanGap, uint32_t kinds, desk::GameOnDesk& game);

    // Called between the player's passes with the desk's time: takes back what has
    // lasted long enough and strikes the next fault when its moment has come.
    void Tick(uint64_t now);

    void Trace(bool on) { trace_ = on; }
    const int* Struck() const { return struck_; }  // how often each kind struck
    bool Covered() const { return cover_ != nullptr; }
    // The user closes the window that covered the game.
    void Uncover();
    bool CoverShownSince(uint64_t ms) const { return lastCoverAt_ >= ms && lastCoverAt_ != 0; }
    bool MouseMovedSince(uint64_t ms) const { return lastMouseAt_ >= ms && lastMouseAt_ != 0; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    uint64_t Gap() { return 1 + uint64_t(std::exponential_distribution<double>(1.0 / meanGap_)(rng_)); }
    void SetDelay(int32_t pumps);
    void Strike(Fault fault, uint64_t now);

    std::mt19937 rng_;
    uint32_t meanGap_;
    uint32_t kinds_;
    bool trace_ = false;
    desk::GameOnDesk& game_;
    int struck_[FaultKinds] = {};
    uint64_t nextAt_ = 0;
    uint64_t restoreAt_ = 0, slowUntil_ = 0, coverUntil_ = 0, minimizedUntil_ = 0, lateUntil_ = 0, lastCoverAt_ = 0,
             lastMouseAt_ = 0;
    HWND cover_ = nullptr;
    desk::SolidWindow coverWindow_{CoverColour};
};

}  // namespace soak
