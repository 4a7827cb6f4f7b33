#include "framework/input.h"

#include "platform_api.h"

namespace framework {

namespace {

UserDisplacement displacement;

// The game that gestures are aimed at, and where it lay when they were planned.
struct Aim {
    HWND game;
    WindowRect planned;
};
Aim aim;

// The screen's size in pixels, for absolute button records; 0 until measured.
int32_t screenWidth = 0, screenHeight = 0;

void SendOne(INPUT& record) { SendInput(1, &record, sizeof(INPUT)); }

// Absolute coordinates run from 0 to 65535 over the screen; a pixel x is found again as
// x * 65536 / width rounded down, so its coordinate is that product rounded up.
LONG Normalised(int32_t v, int32_t size) { return LONG((int64_t(v) * 65536 + size - 1) / size); }

void SendMouseButton(DWORD flags, ScreenPoint at) {
    INPUT record{};
    record.type = INPUT_MOUSE;
    record.mi.dwFlags = flags;
    if (at.x >= 0 && at.y >= 0 && at.x < screenWidth && at.y < screenHeight) {
        record.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        record.mi.dx = Normalised(at.x, screenWidth);
        record.mi.dy = Normalised(at.y, screenHeight);
    }
    SendOne(record);
}

void SendKey(uint16_t virtualKey, DWORD flags) {
    INPUT record{};
    record.type = INPUT_KEYBOARD;
    record.ki.wVk = virtualKey;
    record.ki.dwFlags = flags;
    SendOne(record);
}

bool SameRect(const RECT& a, const WindowRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void AimGesturesAt(HWND__* game, const WindowRect& planned) { aim = {game, planned}; }

bool GestureFits(ScreenPoint p) {
    if (aim.game == nullptr) return true;
    // Under Wine a game on its way to the task bar is iconic a moment before it leaves
    // its place.
    RECT now{};
    if (IsIconic(aim.game) || !GetWindowRect(aim.game, &now) || !SameRect(now, aim.planned)) return false;
    if (p.x < now.left || p.x >= now.right || p.y < now.top || p.y >= now.bottom) return false;
    HWND under = WindowFromPoint(POINT{p.x, p.y});
    return under != nullptr && GetAncestor(under, GA_ROOT) == aim.game;
}

ScreenPoint WherePressWas(ScreenPoint press) {
    RECT now{};
    if (aim.game == nullptr || !GetWindowRect(aim.game, &now) || IsIconic(aim.game)) return press;
    return {press.x + (now.left - aim.planned.left), press.y + (now.top - aim.planned.top)};
}

void MeasureScreenForInput() {
    HDC screen = GetDC(nullptr);
    screenWidth = GetDeviceCaps(screen, HORZRES);
    screenHeight = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
}

void MouseLeftDown(ScreenPoint at) { SendMouseButton(MOUSEEVENTF_LEFTDOWN, at); }
void MouseLeftUp(ScreenPoint at) { SendMouseButton(MOUSEEVENTF_LEFTUP, at); }

void TapKey(uint16_t virtualKey) {
    SendKey(virtualKey, 0);
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

bool ClickAt(int32_t x, int32_t y) {
    SetCursorPos(x, y);
    if (!GestureFits({x, y})) return false;
    MouseLeftDown({x, y});
    MouseLeftUp({x, y});
    return true;
}

bool PressLanded(ScreenPoint at) {
    MouseLeftDown(at);
    if (GestureFits(at)) return true;
    MouseLeftUp(at);
    return false;
}

bool DragAndRestore(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    POINT saved{};
    GetCursorPos(&saved);
    SetCursorPos(ax, ay);
    bool made = GestureFits({ax, ay}) && PressLanded({ax, ay});
    if (made) {
        ScreenPoint up = {bx, by};
        SetCursorPos(bx, by);
        if (!GestureFits(up)) {
            up = WherePressWas({ax, ay});
            SetCursorPos(up.x, up.y);
            made = false;
        }
        MouseLeftUp(up);
    }
    SetCursorPos(saved.x, saved.y);
    return made;
}

bool DragTracked(ScreenPoint press, ScreenPoint release) {
    MoveCursorTracked(press.x, press.y);
    if (!GestureFits(press) || !PressLanded(press)) return false;
    MoveCursorTracked(release.x, release.y);
    const bool made = GestureFits(release);
    const ScreenPoint up = made ? release : WherePressWas(press);
    if (!made) MoveCursorTracked(up.x, up.y);
    MouseLeftUp(up);
    return made;
}

ScreenPoint CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void ResetUserDisplacement(ScreenPoint start) {
    displacement = UserDisplacement{};
    displacement.lastPlaced = start;
    displacement.placed[0] = start;
    displacement.placedMs[0] = GetTickCount();
}

namespace {

// The cursor is reported at one of our own placements of the last LateReportMs, in
// the order late reports come in. A point we placed more than once counts as the
// oldest of those placements that the order allows, so that no later late report is
// taken for the user's; the latest placement is no late report at all. Among our
// latest OutOfOrderReach placements the order does not count: such a report leaves
// the order's mark where it was.
bool OneOfOurs(ScreenPoint p) {
    const uint32_t now = GetTickCount();
    const uint32_t newest = displacement.placements;
    if (displacement.placed[newest % PlacementMemory] == p) return true;
    const uint32_t oldestAllowed = displacement.lastLate;
    bool found = false;
    for (uint32_t n = newest; newest - n < uint32_t(PlacementMemory); --n) {
        const int32_t i = int32_t(n % PlacementMemory);
        if (now - displacement.placedMs[i] > LateReportMs) break;
        const bool inOrder = n >= oldestAllowed;
        if (!inOrder && newest - n >= uint32_t(OutOfOrderReach)) break;
        if (displacement.placed[i] == p) {
            if (!inOrder) return true;
            found = true;
            displacement.lastLate = n;
        }
        if (n == 0) break;
    }
    return found;
}

// Adds the user's movement since our last placement, seen at p.
void Measure(ScreenPoint p) {
    if (p == displacement.lastPlaced || OneOfOurs(p)) return;
    displacement.sumX += p.x - displacement.lastPlaced.x;
    displacement.sumY += p.y - displacement.lastPlaced.y;
    displacement.lastPlaced = p;
}

}  // namespace

void MoveCursorTracked(int32_t x, int32_t y) {
    Measure(CursorPosition());
    SetCursorPos(x, y);
    ++displacement.placements;
    const int32_t i = int32_t(displacement.placements % PlacementMemory);
    displacement.placed[i] = {x, y};
    displacement.placedMs[i] = GetTickCount();
    displacement.lastPlaced = {x, y};
}

void NoteUserMovement() { Measure(CursorPosition()); }

bool UserMovedTooFar() { return displacement.sumX * displacement.sumX + displacement.sumY * displacement.sumY > 1024; }

}  // namespace framework
