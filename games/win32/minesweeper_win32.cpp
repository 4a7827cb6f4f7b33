// The stand-in mine-finding game in a real window: the portable session drawn with GDI
// and driven by Win32 messages. A test tool, so it never shows a dialog: a bad command
// line goes to stderr with exit code 2.
//
// Command line: the session's key=value words (level=, seed=, games=, log=, ...) plus
//   x=N y=N   where the window's outer top-left corner goes (default 40, 30)
//
// The session lays its picture out from the outer top-left corner, as the players
// measure from it. The system decides where the client area lies inside the outer
// rectangle, so the canvas covers the whole outer window and is drawn into the client
// area shifted by the client offset; whatever lies under the caption and frame is
// simply not shown. Mouse positions get the same offset added on their way in.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/mines/mines_session.h"

namespace {

constexpr const char* ClassName = "StandInMines";
constexpr UINT_PTR TickTimer = 1;
constexpr UINT TickPeriodMs = 10;
constexpr int DefaultLeft = 40;
constexpr int DefaultTop = 30;

struct Game {
    minesweeper::Session* session = nullptr;
    std::vector<uint32_t> pixels;  // the outer window, 0xRRGGBB, top row first
    int width = 0;
    int height = 0;
    DWORD lastTickMs = 0;
};

Game game;

// Where the client area's top-left corner lies inside the outer rectangle.
POINT ClientOffset(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return POINT{origin.x - outer.left, origin.y - outer.top};
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    minesweeper::Canvas canvas{game.pixels.data(), game.width, game.height, game.width};
    game.session->Paint(canvas);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = game.width;
    info.bmiHeader.biHeight = -game.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;  // bytes B, G, R, unused: 0xRRGGBB little-endian
    const POINT client = ClientOffset(window);
    StretchDIBits(dc, -client.x, -client.y, game.width, game.height, 0, 0, game.width, game.height, game.pixels.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &ps);
}

// After anything that may have changed the session: redraw at once (a player reads the
// screen right after its click, so the picture must not wait for an idle queue), and
// close once the session is done.
void AfterEvent(HWND window) {
    if (game.session->TakePictureChanged()) {
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    if (game.session->WantsClose()) DestroyWindow(window);
}

void Mouse(HWND window, LPARAM position, minesweeper::MouseButton button, bool down) {
    // Client coordinates, signed: with the mouse captured they may lie left of or above it.
    const int x = int(short(LOWORD(position)));
    const int y = int(short(HIWORD(position)));
    const POINT client = ClientOffset(window);
    game.session->Mouse(x + client.x, y + client.y, button, down);
    AfterEvent(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area; erasing first would flash
    case WM_LBUTTONDOWN:
        SetCapture(window);
        Mouse(window, lParam, minesweeper::MouseButton::Left, true);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        Mouse(window, lParam, minesweeper::MouseButton::Left, false);
        return 0;
    case WM_RBUTTONDOWN: Mouse(window, lParam, minesweeper::MouseButton::Right, true); return 0;
    case WM_KEYDOWN:
        game.session->Key(int(wParam));
        AfterEvent(window);
        return 0;
    case WM_TIMER:
        if (wParam == TickTimer) {
            const DWORD now = GetTickCount();
            game.session->Tick(now - game.lastTickMs);
            game.lastTickMs = now;
            AfterEvent(window);
        }
        return 0;
    case WM_DESTROY:
        KillTimer(window, TickTimer);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// x=N or y=N: a whole number in a generous screen range.
bool ParsePosition(const std::string& word, const char* key, int& out, std::string& error) {
    const std::string prefix = std::string(key) + "=";
    if (word.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string value = word.substr(prefix.size());
    char* end = nullptr;
    const long v = value.empty() ? 0 : std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || v < -10000 || v > 10000)
        error = "\"" + word + "\": " + key + " must be a whole number from -10000 to 10000";
    else
        out = int(v);
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "minesweeper: %s\n", message.c_str());
    std::fflush(stderr);
    return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // 1. Settings: the window position here, everything else to the session. The C
    //    runtime has already split the command line and removed the quotes.
    int left = DefaultLeft, top = DefaultTop;
    std::vector<std::string> words;
    std::string error;
    for (int i = 1; i < __argc; ++i) {
        const std::string word = __argv[i];
        if (!ParsePosition(word, "x", left, error) && !ParsePosition(word, "y", top, error)) words.push_back(word);
        if (!error.empty()) return Fail(error);
    }
    minesweeper::Settings settings;
    error = minesweeper::ParseSettings(words, settings);
    if (!error.empty()) return Fail(error);

    minesweeper::Session session(settings);
    if (!session.LogError().empty()) return Fail(session.LogError());
    game.session = &session;
    game.width = session.WindowWidth();
    game.height = session.WindowHeight();
    game.pixels.assign(size_t(game.width) * size_t(game.height), 0);

    // 2. The window: fixed size, caption, system menu and minimize box only.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = ClassName;
    if (!RegisterClassA(&windowClass)) return Fail("cannot register the window class");
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND window = CreateWindowExA(0, ClassName, minesweeper::WindowTitle, style, left, top, game.width, game.height,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return Fail("cannot create the window");
    // The outer rectangle is what the players measure from: make it exact.
    SetWindowPos(window, nullptr, left, top, game.width, game.height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNORMAL);
    RECT outer{};
    GetWindowRect(window, &outer);
    if (outer.left != left || outer.top != top || outer.right - outer.left != game.width ||
        outer.bottom - outer.top != game.height) {
        SetWindowPos(window, nullptr, left, top, game.width, game.height, SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(window, &outer);
    }
    if (outer.left != left || outer.top != top || outer.right - outer.left != game.width ||
        outer.bottom - outer.top != game.height)
        std::fprintf(stderr, "minesweeper: the window lies at %ld,%ld %ldx%ld, not %d,%d %dx%d\n", long(outer.left),
                     long(outer.top), long(outer.right - outer.left), long(outer.bottom - outer.top), left, top,
                     game.width, game.height);
    UpdateWindow(window);

    // 3. The clock and the message loop, until the session closes the window.
    game.lastTickMs = GetTickCount();
    SetTimer(window, TickTimer, TickPeriodMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    game.session = nullptr;
    if (!session.LogError().empty()) {
        std::fprintf(stderr, "minesweeper: %s\n", session.LogError().c_str());
        return 1;
    }
    return 0;
}
