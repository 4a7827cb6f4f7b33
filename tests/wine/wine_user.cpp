// A stand-in for the user at a Windows desktop, for the tests that run the players
// under Wine. Commands:
//   wine_user minimized TITLE MS      wait until a minimized window TITLE exists
//   wine_user type TITLE CHAR MS      wait for window TITLE, then type CHAR into it
//   wine_user gone TITLE MS           wait until no window TITLE exists
//   wine_user key TITLE VK MS         wait for window TITLE, then press the key VK (a
//                                     decimal virtual-key code) in it; returns once the
//                                     window has handled the key
//   wine_user window TITLE MS         wait for window TITLE, print its outer rectangle
//                                     and where its client area lies inside it
//   wine_user hold TITLE MS           keep a hidden window TITLE for MS (0: until ended)
//   wine_user plain TITLE WIDTH HEIGHT COLOUR [X,Y,W,H,COLOUR...] MS
//                                     show a window TITLE of that outer size at (40, 30),
//                                     all COLOUR (hex 0xRRGGBB) but the rectangles given
//                                     in outer-window pixels, that takes no input, for MS
//                                     or until it is closed: another program's window
//                                     with a game's title
//   wine_user move TITLE X Y MS       wait for window TITLE, move its outer corner to X,Y
//   wine_user minimize TITLE MS       wait for window TITLE, minimize it
//   wine_user restore TITLE MS        wait for window TITLE, bring it back from minimized
//   wine_user cover TITLE RRGGBB X Y W H MS
//                                     show a window of one colour at X,Y that takes no
//                                     input, in front of all others, for MS (or until
//                                     it is closed)
//                                     (move, minimize, restore and cover print "from T1
//                                     to T2": the tick count before the call that
//                                     changed the window and once the window shows it)
//   wine_user hook FILE TITLE MS      watch every mouse button event with a low-level
//                                     hook, until window TITLE is gone (once seen) or MS
//                                     have passed; one line per event into FILE: "down" or
//                                     "up", the point, "game" when the top-level window
//                                     there is TITLE's or else "outside", the event's
//                                     time (when the system took it), the tick count when
//                                     the hook saw it, and for "outside" the title found
//                                     there
// Exit code 0 on success, 1 on timeout, 2 on bad arguments. Prints what it saw.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND WaitFor(const char* title, bool minimized, DWORD limitMs) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindWindowA(nullptr, title);
        if (window && (!minimized || IsIconic(window))) return window;
        if (GetTickCount() - start > limitMs) return nullptr;
        Sleep(20);
    }
}

// The plain window: its colour and rectangles, outer-window pixels.
struct PlainRect {
    RECT area;
    COLORREF colour;
};
COLORREF plainColour = 0;
PlainRect plainRects[16];
int plainRectCount = 0;

COLORREF FromHex(const char* text) {
    const unsigned long rgb = std::strtoul(text, nullptr, 16);
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT outer;
        GetWindowRect(window, &outer);
        POINT client{0, 0};
        ClientToScreen(window, &client);
        const int dx = client.x - outer.left, dy = client.y - outer.top;
        RECT all{0, 0, outer.right - outer.left, outer.bottom - outer.top};
        HBRUSH brush = CreateSolidBrush(plainColour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        for (int i = 0; i < plainRectCount; ++i) {
            RECT r = plainRects[i].area;
            OffsetRect(&r, -dx, -dy);
            brush = CreateSolidBrush(plainRects[i].colour);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &ps);
        return 0;
    }
    case WM_TIMER: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

int ShowPlain(const char* title, int width, int height, DWORD limitMs) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "WineUserPlain";
    if (!RegisterClassA(&windowClass)) return 2;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, title, style, 40, 30, width, height, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) return 2;
    SetWindowPos(window, nullptr, 40, 30, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetTimer(window, 1, limitMs, nullptr);
    std::printf("showing a plain window \"%s\" %dx%d for %lu ms\n", title, width, height, (unsigned long)limitMs);
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

HWND WaitFor(const char* title, DWORD limitMs) { return WaitFor(title, false, limitMs); }

// The low-level hook's log, and the window whose events count as the game's.
FILE* hookLog = nullptr;
const char* hookTitle = nullptr;

LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)) {
        const MSLLHOOKSTRUCT& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        HWND at = WindowFromPoint(event.pt);
        HWND top = at ? GetAncestor(at, GA_ROOT) : nullptr;
        char title[256] = "";
        if (top) GetWindowTextA(top, title, sizeof title);
        const bool game = top != nullptr && top == FindWindowA(nullptr, hookTitle);
        std::fprintf(hookLog, "%s %ld %ld %s %lu %lu %s\n", message == WM_LBUTTONDOWN ? "down" : "up", long(event.pt.x),
                     long(event.pt.y), game ? "game" : "outside", static_cast<unsigned long>(event.time),
                     static_cast<unsigned long>(GetTickCount()), game ? "" : (top ? title : "(desktop)"));
        std::fflush(hookLog);
    }
    return CallNextHookEx(nullptr, code, message, data);
}

int Hook(const char* file, const char* title, DWORD limitMs) {
    hookLog = std::fopen(file, "w");
    if (!hookLog) {
        std::printf("cannot write %s\n", file);
        return 2;
    }
    hookTitle = title;
    HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, MouseHook, GetModuleHandleA(nullptr), 0);
    if (!hook) {
        std::printf("no low-level mouse hook\n");
        return 1;
    }
    std::printf("watching mouse buttons\n");
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    bool seen = false;
    // The hook runs inside this thread's message loop.
    while (GetTickCount() - start < limitMs) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        const bool there = FindWindowA(nullptr, title) != nullptr;
        if (there) seen = true;
        if (seen && !there) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    UnhookWindowsHookEx(hook);
    std::fclose(hookLog);
    return 0;
}

// A window of one colour in front of all others that takes no input: it covers the game.
COLORREF coverColour = 0;

LRESULT CALLBACK CoverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HBRUSH brush = CreateSolidBrush(coverColour);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int Cover(const char* title, unsigned long rgb, int x, int y, int w, int h, DWORD limitMs) {
    coverColour = RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CoverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "WineUserCover";
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "WineUserCover", title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y,
                                  w, h, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    const DWORD before = GetTickCount();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    std::printf("covering window \"%s\" at %d,%d size %dx%d from %lu to %lu\n", title, x, y, w, h,
                static_cast<unsigned long>(before), static_cast<unsigned long>(GetTickCount()));
    UpdateWindow(window);
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < limitMs) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return 0;
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    DestroyWindow(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: wine_user minimized|type|key|window|plain|gone|hold|move|minimize|restore|cover|hook "
                     "TITLE ... MS\n");
        return 2;
    }
    const char* command = argv[1];
    const char* title = argv[2];
    DWORD limitMs = DWORD(std::strtoul(argv[argc - 1], nullptr, 10));

    if (std::strcmp(command, "minimized") == 0) {
        HWND window = WaitFor(title, true, limitMs);
        if (!window) {
            std::printf("no minimized window \"%s\"\n", title);
            return 1;
        }
        RECT r;
        GetWindowRect(window, &r);
        std::printf("minimized window \"%s\" at %ld,%ld\n", title, long(r.left), long(r.top));
        return 0;
    }
    if (std::strcmp(command, "type") == 0 && argc == 5) {
        HWND window = WaitFor(title, false, limitMs);
        if (!window) {
            std::printf("no window \"%s\"\n", title);
            return 1;
        }
        PostMessageA(window, WM_CHAR, WPARAM(static_cast<unsigned char>(argv[3][0])), 1);
        std::printf("typed '%c' into \"%s\"\n", argv[3][0], title);
        return 0;
    }
    if (std::strcmp(command, "key") == 0 && argc == 5) {
        HWND window = WaitFor(title, false, limitMs);
        if (!window) {
            std::printf("no window \"%s\"\n", title);
            return 1;
        }
        const WPARAM key = WPARAM(std::strtoul(argv[3], nullptr, 10));
        // Sent rather than posted: when the call returns the window has acted on the key,
        // so whatever the test starts next sees its answer.
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, WM_KEYDOWN, key, 1, SMTO_ABORTIFHUNG, limitMs, &answer)) {
            std::printf("\"%s\" did not take key %u\n", title, unsigned(key));
            return 1;
        }
        PostMessageA(window, WM_KEYUP, key, LPARAM(0xc0000001u));
        std::printf("pressed key %u in \"%s\"\n", unsigned(key), title);
        return 0;
    }
    if (std::strcmp(command, "window") == 0) {
        HWND window = WaitFor(title, false, limitMs);
        if (!window) {
            std::printf("no window \"%s\"\n", title);
            return 1;
        }
        RECT r;
        GetWindowRect(window, &r);
        POINT client{0, 0};
        ClientToScreen(window, &client);
        std::printf("window \"%s\" at %ld,%ld size %ldx%ld client offset %ld,%ld\n", title, long(r.left), long(r.top),
                    long(r.right - r.left), long(r.bottom - r.top), long(client.x - r.left), long(client.y - r.top));
        return 0;
    }
    if (std::strcmp(command, "plain") == 0 && argc >= 7 && argc - 7 <= 16) {
        plainColour = FromHex(argv[5]);
        for (int i = 6; i < argc - 1; ++i) {
            long x, y, w, h;
            char colour[16];
            if (std::sscanf(argv[i], "%ld,%ld,%ld,%ld,%15s", &x, &y, &w, &h, colour) != 5) return 2;
            plainRects[plainRectCount++] = {RECT{x, y, x + w, y + h}, FromHex(colour)};
        }
        return ShowPlain(title, std::atoi(argv[3]), std::atoi(argv[4]), limitMs);
    }
    if (std::strcmp(command, "gone") == 0) {
        DWORD start = GetTickCount();
        while (FindWindowA(nullptr, title)) {
            if (GetTickCount() - start > limitMs) {
                std::printf("window \"%s\" is still there\n", title);
                return 1;
            }
            Sleep(20);
        }
        std::printf("window \"%s\" is gone\n", title);
        return 0;
    }
    if (std::strcmp(command, "hold") == 0) {
        // A window of any kind keeps Wine's desktop process running while it exists.
        HWND window =
            CreateWindowExA(0, "STATIC", title, WS_OVERLAPPED, 0, 0, 16, 16, nullptr, nullptr, nullptr, nullptr);
        if (!window) {
            std::printf("could not make window \"%s\"\n", title);
            return 1;
        }
        if (limitMs > 0) SetTimer(window, 1, limitMs, nullptr);
        std::printf("holding window \"%s\"\n", title);
        std::fflush(stdout);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER) DispatchMessageA(&message);
        DestroyWindow(window);
        return 0;
    }
    if (std::strcmp(command, "move") == 0 && argc == 6) {
        HWND window = WaitFor(title, limitMs);
        if (!window) return 1;
        const DWORD before = GetTickCount();
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r{};
        while (GetWindowRect(window, &r) && (r.left != x || r.top != y) && GetTickCount() - before < 1000) Sleep(1);
        std::printf("moved \"%s\" to %s,%s from %lu to %lu\n", title, argv[3], argv[4],
                    static_cast<unsigned long>(before), static_cast<unsigned long>(GetTickCount()));
        return 0;
    }
    if ((std::strcmp(command, "minimize") == 0 || std::strcmp(command, "restore") == 0) && argc == 4) {
        HWND window = WaitFor(title, limitMs);
        if (!window) return 1;
        const bool minimize = command[0] == 'm';
        const DWORD before = GetTickCount();
        // Another program's window is minimized or restored when its own thread gets to
        // it: wait until it shows the new state (or a second has passed).
        ShowWindow(window, minimize ? SW_MINIMIZE : SW_RESTORE);
        while ((IsIconic(window) != FALSE) != minimize && GetTickCount() - before < 1000) Sleep(1);
        std::printf("%s \"%s\" from %lu to %lu\n", minimize ? "minimized" : "restored", title,
                    static_cast<unsigned long>(before), static_cast<unsigned long>(GetTickCount()));
        return 0;
    }
    if (std::strcmp(command, "cover") == 0 && argc == 9)
        return Cover(title, std::strtoul(argv[3], nullptr, 16), std::atoi(argv[4]), std::atoi(argv[5]),
                     std::atoi(argv[6]), std::atoi(argv[7]), limitMs);
    if (std::strcmp(command, "hook") == 0 && argc == 5) return Hook(argv[2], argv[3], limitMs);
    std::fprintf(stderr, "wine_user: unknown command %s\n", command);
    return 2;
}
