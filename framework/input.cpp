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

void ResetUserDisplacement(ScreenPoint start) { displacement = {0, 0, start, {start, start, start}}; }

namespace {

// Within two pixels of the segment from a to b.
bool NearSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b) {
    const int64_t dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const int64_t length2 = dx * dx + dy * dy, along = px * dx + py * dy;
    if (length2 == 0 || along <= 0) return px * px + py * py <= 4;
    if (along >= length2) return (p.x - b.x) * int64_t(p.x - b.x) + (p.y - b.y) * int64_t(p.y - b.y) <= 4;
    const int64_t cross = px * dy - py * dx;  // the distance times the length
    return cross * cross <= 4 * length2;
}

// The cursor lies on the path of our latest placements, the one being made included.
bool OnOurPath(ScreenPoint p, ScreenPoint next) {
    const ScreenPoint path[5] = {next, displacement.lastPlaced, displacement.earlier[0], displacement.earlier[1],
                                 displacement.earlier[2]};
    for (int i = 0; i + 1 < 5; ++i)
        if (NearSegment(p, path[i], path[i + 1])) return true;
    return false;
}

}  // namespace

void MoveCursorTracked(int32_t x, int32_t y) {
    ScreenPoint p = CursorPosition();
    if (OnOurPath(p, {x, y})) p = displacement.lastPlaced;
    displacement.sumX += p.x - displacement.lastPlaced.x;
    displacement.sumY += p.y - displacement.lastPlaced.y;
    SetCursorPos(x, y);
    displacement.earlier[2] = displacement.earlier[1];
    displacement.earlier[1] = displacement.earlier[0];
    displacement.earlier[0] = displacement.lastPlaced;
    displacement.lastPlaced = {x, y};
}

bool UserMovedTooFar() { return displacement.sumX * displacement.sumX + displacement.sumY * displacement.sumY > 1024; }

}  // namespace framework
