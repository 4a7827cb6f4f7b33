#include "desk_platform.h"

#include <algorithm>

namespace desk {

namespace {
int32_t deskCallDepth = 0;
}  // namespace

int32_t DeskCallDepth() { return deskCallDepth; }
DeskCall::DeskCall() { ++deskCallDepth; }
DeskCall::~DeskCall() { --deskCallDepth; }
PlayerCallback::PlayerCallback() : saved_(deskCallDepth) { deskCallDepth = 0; }
PlayerCallback::~PlayerCallback() { deskCallDepth = saved_; }

HWND HandleOf(uint32_t id) { return reinterpret_cast<HWND>(uintptr_t(id)); }
uint32_t IdOf(HWND window) { return uint32_t(reinterpret_cast<uintptr_t>(window)); }

// --- the screen ---

HRESULT DeskPlatform::Lock(DDSURFACEDESC* desc) {
    Desk& d = desk_;
    ++d.lockCount_;
    for (size_t i = 0; i < d.lockActions_.size();) {
        if (d.lockActions_[i].at == d.lockCount_) {
            auto action = std::move(d.lockActions_[i].action);
            d.lockActions_.erase(d.lockActions_.begin() + long(i));
            action();
        } else {
            ++i;
        }
    }
    if (d.everyLock_) d.everyLock_(d.lockCount_);
    d.Pump();
    if (d.surfaceLost_) return DDERR_SURFACELOST;
    if (d.failLocks_ > 0) {
        --d.failLocks_;
        return DDERR_SURFACEBUSY;
    }
    ++d.successfulLocks_;
    desc->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_CAPS;
    desc->dwWidth = DWORD(d.config_.width);
    desc->dwHeight = DWORD(d.config_.height);
    desc->lPitch = d.pitch_;
    desc->lpSurface = d.bytes_.data();
    desc->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc->ddpfPixelFormat.dwRGBBitCount = DWORD(d.config_.depth);
    desc->ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return DD_OK;
}

// --- windows ---

HWND DeskPlatform::CreateProgramWindow(const WNDCLASSA& cls, const std::string& title, RECT outer) {
    HWND handle = desk_.OpenWindow(title, outer, nullptr);
    Window* w = desk_.Find(handle);
    w->className = cls.lpszClassName ? cls.lpszClassName : "";
    w->procedure = cls.lpfnWndProc;
    return handle;
}

void DeskPlatform::DestroyProgramWindow(HWND window) {
    Window* w = desk_.Find(window);
    if (!w) return;
    WNDPROC procedure = w->procedure;
    if (procedure) procedure(window, WM_DESTROY, 0, 0);
    desk_.CloseWindow(window);
}

void DeskPlatform::BringToFront(HWND window) {
    Desk& d = desk_;
    Window* w = d.Find(window);
    if (!w) return;
    d.foreground_ = window;
    ++d.foregroundChanges_;
    if (!d.zOrder_.empty() && d.zOrder_.back() == w) return;  // already in front: nothing to show anew
    d.Raise(*w);
    if (!w->palette.empty()) d.RealizePalette();
}

// --- input ---

namespace {

// Makes room in a full record by dropping all but its latest RecordKept events; returns
// how many went. The capacity stays, so a long run neither grows nor allocates again.
template <typename Event>
size_t TrimRecord(std::vector<Event>& record) {
    if (record.size() < 2 * Desk::RecordKept) return 0;
    const size_t dropped = record.size() - Desk::RecordKept;
    record.erase(record.begin(), record.begin() + long(dropped));
    return dropped;
}

}  // namespace

void DeskPlatform::RecordInput(InputEvent::Kind kind, uint16_t virtualKey) {
    desk_.inputsDropped_ += TrimRecord(desk_.inputs_);
    desk_.inputs_.push_back(InputEvent{kind, virtualKey, desk_.cursor_.x, desk_.cursor_.y, desk_.NowMs(),
                                       desk_.WindowAt(desk_.cursor_.x, desk_.cursor_.y)});
}

void DeskPlatform::DeliverMouse(bool down) {
    Desk& d = desk_;
    if (down && d.loseClicks_ > 0) {
        --d.loseClicks_;
        d.losingClick_ = true;
        return;
    }
    if (!down && d.losingClick_) {
        d.losingClick_ = false;
        return;
    }
    const POINT cursor = d.cursor_;
    HWND target = down ? d.WindowAt(cursor.x, cursor.y) : (d.capture_ ? d.capture_ : d.WindowAt(cursor.x, cursor.y));
    d.capture_ = down ? target : nullptr;
    Window* w = d.Find(target);
    if (!w || !w->owner) return;
    POINT client = d.ClientOffset(target);
    w->owner->MouseButton(cursor.x - w->outer.left - client.x, cursor.y - w->outer.top - client.y, down);
}

void DeskPlatform::DeliverKey(uint16_t virtualKey, bool down) {
    Desk& d = desk_;
    Window* w = d.Find(d.foreground_);
    if (!w) return;
    if (w->owner)
        w->owner->Key(virtualKey, down);
    else if (w->procedure)
        d.Post(d.foreground_, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, 0);
}

// --- the clock ---

void DeskPlatform::AdvanceClock(uint32_t milliseconds) {
    Desk& d = desk_;
    if (d.recordSleeps_) {
        TrimRecord(d.sleeps_);
        d.sleeps_.push_back(milliseconds);
    }
    d.AdvanceMicros(uint64_t(milliseconds) * 1000);
    if (d.everySleep_) d.everySleep_();
    d.Pump();
}

}  // namespace desk
