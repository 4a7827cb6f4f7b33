#pragma once
// The desk's platform half: what the Windows functions of desk_api.cpp need of the desk
// beyond its public interface, and nothing above the platform does: the player
// program's window classes, message queue and quit, the cursor, input as SendInput
// delivers it, the clock as Sleep moves it and the surface lock. For the platform's own
// code alone; scenes, tests and tools use desk.h.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "desk.h"

namespace desk {

class DeskPlatform {
public:
    explicit DeskPlatform(Desk& desk) : desk_(desk) {}

    // --- the screen ---
    const PALETTEENTRY* Palette() const { return desk_.palette_; }
    bool SurfaceLost() const { return desk_.surfaceLost_; }
    void RestoreSurface() {
        if (desk_.restoreWorks_) desk_.surfaceLost_ = false;
    }
    // A lock of the whole screen: DD_OK with the surface described, or the fault the
    // desk was told to give.
    HRESULT Lock(DDSURFACEDESC* desc);

    // --- the player program's process ---
    bool RegisterClassFails() const { return desk_.failRegisterClass_; }
    bool DirectDrawFails() const { return desk_.failDirectDraw_; }
    // Window classes by name, and as registered.
    std::vector<std::string>& ClassNames() { return desk_.classNames_; }
    std::vector<WNDCLASSA>& Classes() { return desk_.classes_; }
    std::deque<MSG>& Queue() { return desk_.queue_; }
    bool QuitPosted() const { return desk_.quitPosted_; }
    int QuitCode() const { return desk_.quitCode_; }
    void PostQuit(int exitCode) {
        desk_.quitPosted_ = true;
        desk_.quitCode_ = exitCode;
    }
    // The quit was taken from the queue.
    void QuitTaken() { desk_.quitPosted_ = false; }

    // --- windows ---
    HWND CreateProgramWindow(const WNDCLASSA& cls, const std::string& title, RECT outer);
    // The window's procedure gets WM_DESTROY, then the window closes.
    void DestroyProgramWindow(HWND window);
    // The window comes to the front and takes the keys.
    void BringToFront(HWND window);

    // --- input ---
    const POINT& Cursor() const { return desk_.cursor_; }
    // The cursor goes to `at` (SetCursorPos).
    void PlaceCursor(POINT at) {
        desk_.cursor_ = at;
        desk_.CursorMoved();
    }
    // Where GetCursorPos says the cursor is: late when the desk was told to report late.
    POINT ReportedCursor() { return desk_.ReportedCursor(); }
    // A press is on its way: what was to happen meanwhile happens now.
    void PressOnItsWay() {
        if (!desk_.pressOnItsWay_) return;
        const std::function<void()> action = std::move(desk_.pressOnItsWay_);
        desk_.pressOnItsWay_ = nullptr;
        action();
    }
    // Notes an event in the desk's input log, at the cursor and the present time.
    void RecordInput(InputEvent::Kind kind, uint16_t virtualKey);
    // The left button: to the window under the cursor, the up to the one that got the
    // down; lost when the desk was told to lose clicks.
    void DeliverMouse(bool down);
    // A key, to the foreground window.
    void DeliverKey(uint16_t virtualKey, bool down);

    // --- the clock ---
    // Sleep: the clock advances, the games run, due pictures are composed.
    void AdvanceClock(uint32_t milliseconds);

private:
    Desk& desk_;
};

// The platform half of the one desk.
inline DeskPlatform ThePlatform() { return DeskPlatform(TheDesk()); }

// Window handles are the desk's window ids.
HWND HandleOf(uint32_t id);
uint32_t IdOf(HWND window);

// Held for the length of one Windows function of the desk.
class DeskCall {
public:
    DeskCall();
    ~DeskCall();
    DeskCall(const DeskCall&) = delete;
    DeskCall& operator=(const DeskCall&) = delete;
};

// Held while the desk calls back into player code: depth 0 for its length.
class PlayerCallback {
public:
    PlayerCallback();
    ~PlayerCallback();
    PlayerCallback(const PlayerCallback&) = delete;
    PlayerCallback& operator=(const PlayerCallback&) = delete;

private:
    int32_t saved_;
};

}  // namespace desk
