#include "framework/input.h"

#include "platform_api.h"

namespace framework {

namespace {

UserDisplacement displacement;

void SendOne(INPUT& record) { SendInput(1, &record, sizeof(INPUT)); }

void SendMouseButton(DWORD flags) {
    INPUT record{};
    record.type = INPUT_MOUSE;
    record.mi.dwFlags = flags;
    SendOne(record);
}

void SendKey(uint16_t virtualKey, DWORD flags) {
    INPUT record{};
    record.type = INPUT_KEYBOARD;
    record.ki.wVk = virtualKey;
    record.ki.dwFlags = flags;
    SendOne(record);
}

}  // namespace

void MouseLeftDown() { SendMouseButton(MOUSEEVENTF_LEFTDOWN); }
void MouseLeftUp() { SendMouseButton(MOUSEEVENTF_LEFTUP); }

void TapKey(uint16_t virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

void ClickAt(int32_t x, int32_t y) {
    SetCursorPos(x, y);
    MouseLeftDown();
    MouseLeftUp();
}

void DragAndRestore(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    POINT saved{};
    GetCursorPos(&saved);
    SetCursorPos(ax, ay);
    MouseLeftDown();
    SetCursorPos(bx, by);
    MouseLeftUp();
    SetCursorPos(saved.x, saved.y);
}

ScreenPoint CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void ResetUserDisplacement(ScreenPoint start) { displacement = {0, 0, start}; }

void MoveCursorTracked(int32_t x, int32_t y) {
    ScreenPoint p = CursorPosition();
    displacement.sumX += p.x - displacement.lastPlaced.x;
    displacement.sumY += p.y - displacement.lastPlaced.y;
    SetCursorPos(x, y);
    displacement.lastPlaced = {x, y};
}

bool UserMovedTooFar() { return displacement.sumX * displacement.sumX + displacement.sumY * displacement.sumY > 1024; }

}  // namespace framework
