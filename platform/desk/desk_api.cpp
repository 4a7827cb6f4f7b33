// The Windows functions of platform_api.h, carried out on the desk.

#include <cstring>
#include <deque>
#include <string>

#include "desk.h"
#include "desk_platform.h"

using desk::TheDesk;
using desk::ThePlatform;

namespace {

// What an empty look at the message queue costs on the desk's clock: a busy loop that
// never sleeps still lets time pass.
constexpr uint32_t PassCostMicros = 5;

HDC const ScreenDc = reinterpret_cast<HDC>(uintptr_t(0x5c));  // any non-null handle serves

// The one primary surface, standing for the whole screen. It keeps no state of its own: loss,
// restoring and locking are all asked of the platform half, so faults set on the desk show up here
// at the next call.
class DeskSurface final : public IDirectDrawSurface {
public:
    HRESULT IsLost() override {
        // Held until the function returns, this counts the call in DeskCallDepth, so work done in
        // here is not taken for the player's own. Each entry point opens with one, and nested
        // calls such as DefWindowProcA into DestroyWindow simply go one deeper.
        const desk::DeskCall call;
        return ThePlatform().SurfaceLost() ? DDERR_SURFACELOST : DD_OK;
    }
    HRESULT Restore() override {
        const desk::DeskCall call;
        ThePlatform().RestoreSurface();
        // The state is read again instead of assuming success, because a desk set with
        // SetRestoreWorks(false) can leave the surface lost.
        return ThePlatform().SurfaceLost() ? DDERR_SURFACELOST : DD_OK;
    }
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override {
        const desk::DeskCall call;
        (void)flags, (void)event;
        // Only a lock of the whole surface is accepted, and the caller must have filled in dwSize
        // first. A call refused here does not reach the platform's Lock.
        if (rect != nullptr || desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
        return ThePlatform().Lock(desc);
    }
    HRESULT Unlock(LPVOID surfaceData) override {
        const desk::DeskCall call;
        (void)surfaceData;
        return DD_OK;
    }
    ULONG Release() override {
        const desk::DeskCall call;
        // Nothing is freed: the surface is a static object in CreateSurface and is handed out
        // again on the next request.
        return 0;
    }
};

class DeskDirectDraw final : public IDirectDraw {
public:
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        const desk::DeskCall call;
        (void)window;
        // The flags must equal DDSCL_NORMAL exactly; any other value or combination, exclusive
        // mode included, is refused.
        return flags == DDSCL_NORMAL ? DD_OK : DDERR_INVALIDPARAMS;
    }
    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface, IUnknown* outer) override {
        const desk::DeskCall call;
        (void)outer;
        // The caps must be the primary surface and nothing else, while dwFlags may carry more bits
        // than DDSD_CAPS. On refusal *surface is left untouched.
        if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC) || !(desc->dwFlags & DDSD_CAPS) ||
            desc->ddsCaps.dwCaps != DDSCAPS_PRIMARYSURFACE)
            return DDERR_INVALIDPARAMS;
        static DeskSurface primary;
        *surface = &primary;
        return DD_OK;
    }
    ULONG Release() override {
        const desk::DeskCall call;
        return 0;
    }
};

}  // namespace

// --- USER32 ---

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    const desk::DeskCall call;
    desk::DeskPlatform d = ThePlatform();
    if (d.RegisterClassFails() || windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
    for (const std::string& name : d.ClassNames())
        if (name == windowClass->lpszClassName) return 0;  // already registered
    d.ClassNames().push_back(windowClass->lpszClassName);
    // The structure is copied but the name it points to is not: CreateWindowExA compares against
    // that same pointer later, so the caller's string must stay alive while the class is
    // registered.
    d.Classes().push_back(*windowClass);
    // The count after adding serves as the atom: the first class gets 1, which keeps 0 free to
    // mean failure.
    return ATOM(d.Classes().size());
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const desk::DeskCall call;
    (void)exStyle, (void)style, (void)parent, (void)menu, (void)instance, (void)param;
    desk::DeskPlatform d = ThePlatform();
    // The class must have been registered before, with exactly this name. Position and size become
    // an outer rectangle: x 10, y 20, width 300, height 200 gives {10, 20, 310, 220}.
    for (const WNDCLASSA& cls : d.Classes())
        if (className && std::strcmp(cls.lpszClassName, className) == 0)
            return d.CreateProgramWindow(cls, windowName ? windowName : "", RECT{x, y, x + width, y + height});
    return nullptr;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const desk::DeskCall call;
    (void)wParam, (void)lParam;
    // A window procedure that passes WM_CLOSE on here thereby has its window destroyed; other
    // messages have no effect.
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

void PostQuitMessage(int exitCode) {
    const desk::DeskCall call;
    ThePlatform().PostQuit(exitCode);
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    const desk::DeskCall call;
    (void)window, (void)filterMin, (void)filterMax;
    desk::DeskPlatform d = ThePlatform();
    std::deque<MSG>& queue = d.Queue();
    // Only a look that finds neither message nor quit costs time, so draining a full queue leaves
    // the clock alone here.
    if (queue.empty() && !d.QuitPosted()) TheDesk().ChargeWork(PassCostMicros);
    if (!queue.empty()) {
        *message = queue.front();
        // Without PM_REMOVE the message stays at the front and the next look returns it again; the
        // quit below follows the same rule.
        if (removeFlags & PM_REMOVE) queue.pop_front();
        return TRUE;
    }
    if (d.QuitPosted()) {  // as on Windows, the quit comes once the queue is empty
        *message = MSG{nullptr, WM_QUIT, WPARAM(d.QuitCode()), 0, DWORD(TheDesk().NowMs()), d.Cursor()};
        if (removeFlags & PM_REMOVE) d.QuitTaken();
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    const desk::DeskCall call;
    // Only reports whether the message is a key press; no character message is queued.
    return message && message->message == WM_KEYDOWN;
}

LRESULT DispatchMessageA(const MSG* message) {
    const desk::DeskCall call;
    desk::Window* w = TheDesk().Find(message->hwnd);
    if (!w || !w->procedure) return 0;
    // Must be in place before the procedure runs, so that its code is seen at depth 0 although
    // this call is still open.
    const desk::PlayerCallback player;  // the window procedure is the player's code
    return w->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL ShowWindow(HWND window, int command) {
    const desk::DeskCall call;
    desk::Desk& d = TheDesk();
    desk::Window* w = d.Find(window);
    if (!w) return FALSE;
    // Read before Minimize changes it, since the result tells the earlier state. Commands other
    // than SW_MINIMIZE change nothing.
    bool wasShown = !w->minimized;
    if (command == SW_MINIMIZE) d.Minimize(window);
    return wasShown;
}

BOOL UpdateWindow(HWND window) {
    const desk::DeskCall call;
    return TheDesk().Find(window) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window) {
    const desk::DeskCall call;
    if (!TheDesk().Find(window)) return FALSE;
    ThePlatform().DestroyProgramWindow(window);
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    const desk::DeskCall call;
    (void)instance;
    // The name pointer itself comes back as the handle; nothing is loaded.
    return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    const desk::DeskCall call;
    return TheDesk().FindTitled(className, windowName);
}

BOOL SetForegroundWindow(HWND window) {
    const desk::DeskCall call;
    if (!TheDesk().Find(window)) return FALSE;
    ThePlatform().BringToFront(window);
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    const desk::DeskCall call;
    desk::Window* w = TheDesk().Find(window);
    if (!w || !rect) return FALSE;
    *rect = w->outer;
    return TRUE;
}

BOOL IsIconic(HWND window) {
    const desk::DeskCall call;
    const desk::Window* w = TheDesk().Find(window);
    return w != nullptr && w->minimized ? TRUE : FALSE;
}

HWND WindowFromPoint(POINT point) {
    const desk::DeskCall call;
    return TheDesk().WindowAt(point.x, point.y);
}

HWND GetAncestor(HWND window, UINT flags) {
    const desk::DeskCall call;
    // The desk has only top-level windows, so an open window is its own root.
    return flags == GA_ROOT && TheDesk().Find(window) ? window : nullptr;
}

BOOL GetCursorPos(POINT* point) {
    const desk::DeskCall call;
    // The answer may lag behind the true position when DelayCursorReports is in force, whereas
    // SendInput works from the present one.
    if (!point) return FALSE;
    *point = ThePlatform().ReportedCursor();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    const desk::DeskCall call;
    const desk::ScreenConfig& screen = TheDesk().Screen();
    // As on a real desktop, the cursor stays on the screen.
    ThePlatform().PlaceCursor({x < 0 ? 0 : (x >= screen.width ? screen.width - 1 : x),
                               y < 0 ? 0 : (y >= screen.height ? screen.height - 1 : y)});
    return TRUE;
}

UINT SendInput(UINT count, INPUT* inputs, int size) {
    const desk::DeskCall call;
    // A wrong structure size rejects the whole batch before any event takes effect.
    if (size != int(sizeof(INPUT)) || inputs == nullptr) return 0;
    desk::DeskPlatform d = ThePlatform();
    for (UINT i = 0; i < count; ++i) {
        const INPUT& in = inputs[i];
        if (in.type == INPUT_MOUSE) {
            // A move first: to a point of the screen, or by a number of pixels.
            if (in.mi.dwFlags & MOUSEEVENTF_MOVE) {
                const desk::ScreenConfig& screen = TheDesk().Screen();
                const POINT now = d.Cursor();
                // Absolute coordinates divide the screen into 65536 steps: on a screen 800 wide,
                // 32768 gives 400 and 65535 gives 799. The product is taken in 64 bits so that it
                // cannot overflow.
                const POINT to = (in.mi.dwFlags & MOUSEEVENTF_ABSOLUTE)
                                     ? POINT{LONG((int64_t(in.mi.dx) * screen.width) >> 16),
                                             LONG((int64_t(in.mi.dy) * screen.height) >> 16)}
                                     : POINT{now.x + in.mi.dx, now.y + in.mi.dy};
                // Going through SetCursorPos keeps the target on the screen; a move to the present
                // position is skipped altogether.
                if (to.x != now.x || to.y != now.y) SetCursorPos(to.x, to.y);
            }
            if (in.mi.dwFlags & MOUSEEVENTF_LEFTDOWN) {
                // Comes before recording and delivery, so that a window moved by the waiting
                // action has already moved when the press lands.
                d.PressOnItsWay();
                d.RecordInput(desk::InputEvent::LeftDown, 0);
                d.DeliverMouse(true);
            }
            if (in.mi.dwFlags & MOUSEEVENTF_LEFTUP) {
                d.RecordInput(desk::InputEvent::LeftUp, 0);
                d.DeliverMouse(false);
            }
        } else if (in.type == INPUT_KEYBOARD) {
            bool up = in.ki.dwFlags & KEYEVENTF_KEYUP;
            // Recorded before delivery, as with the mouse buttons, so the log has the event before
            // any window reacts to it.
            d.RecordInput(up ? desk::InputEvent::KeyUp : desk::InputEvent::KeyDown, in.ki.wVk);
            d.DeliverKey(in.ki.wVk, !up);
        }
    }
    return count;
}

HDC GetDC(HWND window) {
    const desk::DeskCall call;
    // Only the screen's own context exists; asking for a window's gives null.
    return window == nullptr ? ScreenDc : nullptr;
}

int ReleaseDC(HWND window, HDC dc) {
    const desk::DeskCall call;
    return window == nullptr && dc == ScreenDc ? 1 : 0;
}

// --- GDI32 ---

int GetDeviceCaps(HDC dc, int index) {
    const desk::DeskCall call;
    if (dc != ScreenDc) return 0;
    const desk::ScreenConfig& screen = TheDesk().Screen();
    switch (index) {
    case HORZRES: return screen.width;
    case VERTRES: return screen.height;
    case BITSPIXEL: return screen.depth;
    default: return 0;
    }
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
    const desk::DeskCall call;
    // Rejecting a start of 256 or more first keeps the unsigned subtraction below from wrapping. A
    // start of 250 with a count of 20 then yields 6 entries.
    if (dc != ScreenDc || TheDesk().Screen().depth != 8 || start >= 256) return 0;
    if (count > 256 - start) count = 256 - start;
    std::memcpy(entries, ThePlatform().Palette() + start, count * sizeof(PALETTEENTRY));
    return count;
}

HGDIOBJ GetStockObject(int object) {
    const desk::DeskCall call;
    // The offset keeps the handle non-null even for object 0 and distinct for each object number.
    return reinterpret_cast<HGDIOBJ>(uintptr_t(0x100 + object));
}

// --- KERNEL32 ---

void Sleep(DWORD milliseconds) {
    const desk::DeskCall call;
    // Time passes on the desk's virtual clock, not the real one.
    ThePlatform().AdvanceClock(milliseconds);
}

DWORD GetTickCount() {
    const desk::DeskCall call;
    // Cut to 32 bits, the count wraps to 0 after about 49.7 days of desk time.
    return DWORD(TheDesk().NowMs());
}

// The desk is no Windows emulator: no module is found, so nothing takes it for one.
HMODULE GetModuleHandleA(LPCSTR moduleName) {
    const desk::DeskCall call;
    (void)moduleName;
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    const desk::DeskCall call;
    (void)module, (void)procName;
    return nullptr;
}

// --- DirectDraw ---

HRESULT DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, IUnknown* outer) {
    const desk::DeskCall call;
    (void)driver, (void)outer;
    if (ThePlatform().DirectDrawFails()) return DDERR_INVALIDPARAMS;
    // One object serves each caller, which is why its Release has nothing to free.
    static DeskDirectDraw object;
    *directDraw = &object;
    return DD_OK;
}
