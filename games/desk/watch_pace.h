#pragma once
// The pace of a watched run: the desk's clock held to the wall clock at a speed the
// viewer may change, or stopped while the viewer pauses. Times are milliseconds; the
// desk's are its own clock's, the wall's any steady clock's.

#include <cstdint>
#include <string>

namespace desk {

class WatchPace {
public:
    // `speed` desk milliseconds to the wall's one; 0 lets the desk run as fast as it can.
    explicit WatchPace(double speed) : speed_(speed) {}

    // How much longer the wall clock must run before the desk may be at `deskMs`: 0 when
    // it may go on. A desk that fell behind (the computer was slower than the speed asks)
    // is not hurried to catch up: the pace starts again from where it is.
    double WaitMs(uint64_t deskMs, double wallMs);

    // The viewer's keys: twice as fast (past the fastest, as fast as it can), half as
    // fast, pause and go on.
    void Faster();
    void Slower();
    void TogglePause() { paused_ = !paused_, based_ = false; }

    bool Paused() const { return paused_; }
    double Speed() const { return speed_; }
    // "2x", "1/4x", "max", with "paused" while paused: for the window's title.
    std::string Shown() const;

    static constexpr double Fastest = 1000;  // beyond it: max
    static constexpr double Slowest = 1.0 / 16;
    // How far the wall may run ahead of the pace before the pace gives up on it.
    static constexpr double MaxLagMs = 250;

private:
    double speed_;
    bool paused_ = false;
    bool based_ = false;  // the pace counts from (deskBase_, wallBase_)
    uint64_t deskBase_ = 0;
    double wallBase_ = 0;
};

}  // namespace desk
