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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: wine_user minimized|type|key|window|gone|hold TITLE [CHAR|VK] MS\n");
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
    std::fprintf(stderr, "wine_user: unknown command %s\n", command);
    return 2;
}
