#include "games/win32/game_window.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "games/common/settings_words.h"

namespace standin {

namespace {

constexpr UINT_PTR TickTimer = 1;
constexpr UINT TickPeriodMs = 10;

struct Front {
    Game* game = nullptr;
    std::vector<uint32_t> pixels;  // the kept canvas: the outer window, 0xRRGGBB, top row first
    int width = 0;
    int height = 0;
    bool painted = false;  // the kept canvas holds a whole picture
    DWORD lastTickMs = 0;
    ChangedRects changed;
    HPALETTE palette = nullptr;  // a screen of 256 colours: the game's own colours
};

Front front;

// On a screen of 256 colours a game whose colours are not all among the twenty static
// ones makes a palette of them, as a real game does; realized, they show exactly while
// the window is in front. None on any other screen, or for a game of static colours.
HPALETTE CreateGamePalette(const std::vector<uint32_t>& colours) {
    HDC screen = GetDC(nullptr);
    const bool palettised = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    if (!palettised || colours.empty()) return nullptr;
    const size_t count = colours.size() < 236 ? colours.size() : 236;
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = WORD(count);
    PALETTEENTRY* entries = logical->palPalEntry;  // the record's one entry, and the rest after it
    for (size_t i = 0; i < count; ++i)
        entries[i] = PALETTEENTRY{BYTE(colours[i] >> 16), BYTE(colours[i] >> 8), BYTE(colours[i]), 0};
    return CreatePalette(logical);
}

// Selects the game's palette into `dc` and realizes it, in front of the others or behind
// them; true when that changed what the system palette holds.
bool RealizeGamePalette(HDC dc, bool background) {
    if (!front.palette) return false;
    SelectPalette(dc, front.palette, background ? TRUE : FALSE);
    return RealizePalette(dc) != 0;
}

// The window takes its palette in front of the others (it is coming to the front) or
// behind them (another window realized its own); what changed is painted anew.
bool TakePalette(HWND window, bool background) {
    HDC dc = GetDC(window);
    const bool changed = RealizeGamePalette(dc, background);
    ReleaseDC(window, dc);
    if (changed) InvalidateRect(window, nullptr, FALSE);
    return changed;
}

// Where the client area's top-left corner lies inside the outer rectangle.
POINT ClientOffset(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return POINT{origin.x - outer.left, origin.y - outer.top};
}

// Brings the kept canvas up to date and marks what changed for the next WM_PAINT.
void Repaint(HWND window) {
    Canvas canvas{front.pixels.data(), front.width, front.height, front.width};
    front.changed.Clear();
    front.game->Paint(canvas, !front.painted, front.changed);
    const bool everything = !front.painted || front.changed.everything;
    front.painted = true;
    if (everything) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    const POINT client = ClientOffset(window);
    for (int i = 0; i < front.changed.count; ++i) {
        const Rect& r = front.changed.rects[i];
        RECT area{r.x - client.x, r.y - client.y, r.x + r.w - client.x, r.y + r.h - client.y};
        InvalidateRect(window, &area, FALSE);
    }
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RealizeGamePalette(dc, false);  // the picture's colours map onto the game's own
    if (!front.painted) Repaint(window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = front.width;
    info.bmiHeader.biHeight = -front.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;  // bytes B, G, R, unused: 0xRRGGBB little-endian
    const POINT client = ClientOffset(window);
    // The whole canvas; the system clips it to what needs painting.
    StretchDIBits(dc, -client.x, -client.y, front.width, front.height, 0, 0, front.width, front.height,
                  front.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    EndPaint(window, &ps);
}

// After anything that may have changed the game: redraw at once (a player reads the
// screen right after its click, so the picture must not wait for an idle queue), and
// close once the game is done.
void AfterEvent(HWND window) {
    if (front.game->PictureChanged()) {
        Repaint(window);
        UpdateWindow(window);
    }
    if (front.game->WantsClose()) DestroyWindow(window);
}

void Mouse(HWND window, LPARAM position, MouseButton button, bool down) {
    // Client coordinates, signed: with the mouse captured they may lie left of or above it.
    const int x = int(short(LOWORD(position)));
    const int y = int(short(HIWORD(position)));
    const POINT client = ClientOffset(window);
    front.game->Mouse(x + client.x, y + client.y, button, down);
    AfterEvent(window);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area; erasing first would flash
    case WM_LBUTTONDOWN:
        SetCapture(window);
        Mouse(window, lParam, MouseButton::Left, true);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        Mouse(window, lParam, MouseButton::Left, false);
        return 0;
    case WM_RBUTTONDOWN: Mouse(window, lParam, MouseButton::Right, true); return 0;
    case WM_RBUTTONUP: Mouse(window, lParam, MouseButton::Right, false); return 0;
    case WM_KEYDOWN:
        front.game->Key(int(wParam));
        AfterEvent(window);
        return 0;
    case WM_TIMER:
        if (wParam == TickTimer) {
            const DWORD now = GetTickCount();
            front.game->Tick(now - front.lastTickMs);
            front.lastTickMs = now;
            AfterEvent(window);
        }
        return 0;
    case WM_QUERYNEWPALETTE:
        if (!front.palette) break;
        TakePalette(window, false);
        return TRUE;
    case WM_PALETTECHANGED:
        if (front.palette && HWND(wParam) != window) TakePalette(window, true);
        return 0;
    case WM_DESTROY:
        KillTimer(window, TickTimer);
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Empty when `word` is not KEY=... (taken stays false) or is one with a good number.
std::string ReadPosition(const std::string& word, const char* key, int& out, bool& taken) {
    const std::string prefix = std::string(key) + "=";
    if (taken || word.compare(0, prefix.size(), prefix) != 0) return "";
    taken = true;
    long long v = 0;
    if (!ParseNumber(std::string_view(word).substr(prefix.size()), -10000, 10000, v))
        return RangeError(word, key, -10000, 10000);
    out = int(v);
    return "";
}

}  // namespace

std::vector<std::string> CommandWords() {
    std::vector<std::string> words;
    for (int i = 1; i < __argc; ++i) words.push_back(__argv[i]);
    return words;
}

std::string TakeWindowPlace(std::vector<std::string>& words, WindowPlace& place) {
    std::vector<std::string> rest;
    for (const std::string& word : words) {
        bool taken = false;
        std::string error = ReadPosition(word, "x", place.left, taken);
        if (error.empty()) error = ReadPosition(word, "y", place.top, taken);
        if (!error.empty()) return error;
        if (!taken) rest.push_back(word);
    }
    words = rest;
    return "";
}

int FailWith(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    std::fflush(stderr);
    return 2;
}

int RunGameWindow(Game& game, const char* className, WindowPlace place, const char* program) {
    if (!game.LogError().empty()) return FailWith(program, game.LogError());
    front.game = &game;
    front.width = game.WindowWidth();
    front.height = game.WindowHeight();
    front.pixels.assign(size_t(front.width) * size_t(front.height), 0);
    front.painted = false;

    // The window: fixed size, caption, system menu and minimize box only.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = className;
    if (!RegisterClassA(&windowClass)) return FailWith(program, "cannot register the window class");
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const int left = place.left, top = place.top, width = front.width, height = front.height;
    HWND window = CreateWindowExA(0, className, game.Title(), style, left, top, width, height, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return FailWith(program, "cannot create the window");
    front.palette = CreateGamePalette(game.PaletteColours());
    // The outer rectangle is what the players measure from: make it exact.
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNORMAL);
    RECT outer{};
    GetWindowRect(window, &outer);
    if (outer.left != left || outer.top != top || outer.right - outer.left != width ||
        outer.bottom - outer.top != height) {
        SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(window, &outer);
    }
    if (outer.left != left || outer.top != top || outer.right - outer.left != width ||
        outer.bottom - outer.top != height)
        std::fprintf(stderr, "%s: the window lies at %ld,%ld %ldx%ld, not %d,%d %dx%d\n", program, long(outer.left),
                     long(outer.top), long(outer.right - outer.left), long(outer.bottom - outer.top), left, top, width,
                     height);
    TakePalette(window, false);
    UpdateWindow(window);

    // The clock and the message loop, until the game closes the window.
    front.lastTickMs = GetTickCount();
    SetTimer(window, TickTimer, TickPeriodMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    front.game = nullptr;
    if (front.palette) DeleteObject(front.palette);
    front.palette = nullptr;
    if (!game.LogError().empty()) {
        std::fprintf(stderr, "%s: %s\n", program, game.LogError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace standin
