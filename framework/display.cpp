#include "framework/display.h"

#include <cstring>

#include "platform_api.h"

namespace framework {

namespace {

struct Display {
    HWND window;
    LPDIRECTDRAW directDraw;
    LPDIRECTDRAWSURFACE primary;
    DDSURFACEDESC descriptor;
    ScreenFrame frame;
    PALETTEENTRY palette[256];
};

Display display;

// Under the Windows emulator on Linux the primary surface of a cooperative level tied
// to our own window reads as an empty screen; with no window it shows the real one.
bool RunningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void ScreenSize(int* width, int* height) {
    HDC screen = GetDC(nullptr);
    *width = GetDeviceCaps(screen, HORZRES);
    *height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
}

}  // namespace

void SetFrameFormat(int32_t depth, ColourNormalisation normalisation) {
    display.frame.depth = depth;
    display.frame.bytesPerPixel = (depth + 7) / 8;
    display.frame.normalisation = normalisation;
}

bool InitDisplay(const char* ownWindowTitle) {
    ReleaseDisplay();

    int width = 0, height = 0;
    ScreenSize(&width, &height);
    display.frame.width = width;
    display.frame.height = height;
    display.window = CreateWindowExA(0, "DDClass", ownWindowTitle, WS_OVERLAPPEDWINDOW, (width - 64) / 2, height - 32,
                                     64, 32, nullptr, nullptr, nullptr, nullptr);
    if (display.window == nullptr) return false;

    if (DirectDrawCreate(nullptr, &display.directDraw, nullptr) != DD_OK) {
        display.directDraw = nullptr;
        return false;
    }
    HWND cooperativeWindow = RunningUnderWine() ? nullptr : display.window;
    if (display.directDraw->SetCooperativeLevel(cooperativeWindow, DDSCL_NORMAL) != DD_OK) return false;

    std::memset(&display.descriptor, 0, sizeof display.descriptor);
    display.descriptor.dwSize = sizeof(DDSURFACEDESC);
    display.descriptor.dwFlags = DDSD_CAPS;
    display.descriptor.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (display.directDraw->CreateSurface(&display.descriptor, &display.primary, nullptr) != DD_OK) {
        display.primary = nullptr;
        return false;
    }

    ShowWindow(display.window, SW_MINIMIZE);
    UpdateWindow(display.window);
    return true;
}

void ReleaseDisplay() {
    if (display.directDraw != nullptr) {
        if (display.primary != nullptr) {
            display.primary->Release();
            display.primary = nullptr;
        }
        display.directDraw->Release();
        display.directDraw = nullptr;
    }
    if (display.window != nullptr) {
        DestroyWindow(display.window);
        display.window = nullptr;
    }
}

bool LockFrame() {
    if (display.primary->IsLost() != DD_OK) display.primary->Restore();
    std::memset(&display.descriptor, 0, sizeof display.descriptor);
    display.descriptor.dwSize = sizeof(DDSURFACEDESC);
    // Read-only and without waiting: a busy surface fails at once, and the unlock never
    // writes a stale picture back over the screen.
    if (display.primary->Lock(nullptr, &display.descriptor, DDLOCK_READONLY, nullptr) != DD_OK) return false;
    display.frame.base = static_cast<const uint8_t*>(display.descriptor.lpSurface);
    display.frame.pitch = display.descriptor.lPitch;
    if ((display.descriptor.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) == (DDSD_WIDTH | DDSD_HEIGHT)) {
        display.frame.width = int32_t(display.descriptor.dwWidth);
        display.frame.height = int32_t(display.descriptor.dwHeight);
    }
    return true;
}

void UnlockFrame() { display.primary->Unlock(display.descriptor.lpSurface); }

void RefreshPalette() {
    HDC screen = GetDC(nullptr);
    if (GetSystemPaletteEntries(screen, 0, 256, display.palette) == 256)
        std::memcpy(display.frame.palette, display.palette, sizeof display.palette);
    ReleaseDC(nullptr, screen);
}

const ScreenFrame& LockedFrame() { return display.frame; }

int32_t FrameDepth() { return display.frame.depth; }

}  // namespace framework
