#include "framework/host.h"

#include "framework/display.h"
#include "framework/input.h"
#include "platform_api.h"

namespace framework {

namespace {

// A screen that cannot be locked (busy, or its surface lost and not yet restored) is
// tried again after this pause, not at once: a player that acts without gliding has no
// other pause in its pass, and would spin while the surface stays lost.
constexpr uint32_t LockRetryPauseMs = 1;

HostState host;

// The player's own window ends the program when it is brought back from its minimized
// state, typed into or closed.
LRESULT CALLBACK BotWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || (message == WM_SIZE && wParam == SIZE_RESTORED) || message == WM_CHAR)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterBotWindowClass() {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = BotWindowProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "DDClass";
    return RegisterClassA(&windowClass) != 0;
}

int32_t ScreenDepth() {
    HDC screen = GetDC(nullptr);
    int32_t depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return depth;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            host.quit = true;
            host.exitCode = int(message.wParam);
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Locks the screen and runs the turn on it; false, with no turn, when the screen cannot
// be locked.
bool TurnOnLockedScreen(const PlayerProfile& profile, const RunSettings& settings, TurnVerdict& verdict) {
    if (!LockFrame()) return false;
    if (FrameDepth() == 8) RefreshPalette();
    verdict = profile.turn ? profile.turn(host.game, LockedFrame(), settings, host.glide) : TurnVerdict::GoOn;
    UnlockFrame();
    return true;
}

// One pass of the main loop. Returns false when the loop is to end.
bool RunPass(const PlayerProfile& profile, const RunSettings& settings) {
    // 1. Drain the message queue; a quit lets the pass run to its end.
    PumpMessages();

    // 2. Advance a glide under way; a step that moved the cursor ends the pass.
    bool gliding = profile.glide != GlideKind::None && settings.glideEnabled;
    if (gliding) {
        Sleep(profile.glidePauseMs);
        if (StepGlide(host.glide, profile.glide, settings.glideFactor, profile.arrival) == GlideStepResult::PassEnds)
            return !host.quit;
    }

    // 3. The user took the mouse back: what the cursor shows now counts as well as what
    // our placements found.
    if (profile.userMovementGuard) {
        NoteUserMovement();
        if (UserMovedTooFar()) return false;
    }

    // 4. Find the game; once seen, its loss ends the program. Not yet there: wait a little.
    bool waitForGame = false;
    HWND game = FindWindowA(nullptr, settings.targetTitle);
    if (game == nullptr) {
        if (host.seen)
            host.quit = true;
        else
            waitForGame = true;
    } else {
        // 5. First sight: bring the game to the front, this once.
        if (!host.seen) {
            host.seen = true;
            if (profile.firstSight) profile.firstSight();
            SetForegroundWindow(game);
        }

        // 6. Where the game lies this pass; the gestures planned on it go there only.
        RECT rect{};
        GetWindowRect(game, &rect);
        host.game = {rect.left, rect.top, rect.right, rect.bottom};
        AimGesturesAt(game, host.game);

        // 7, 8. The turn, with the screen locked; no lock, no turn. A picture still
        // settling gets a second look at once.
        TurnVerdict verdict = TurnVerdict::GoOn;
        bool locked = TurnOnLockedScreen(profile, settings, verdict);
        if (locked && verdict == TurnVerdict::LookAgain) locked = TurnOnLockedScreen(profile, settings, verdict);
        if (!locked) Sleep(LockRetryPauseMs);
        if (verdict == TurnVerdict::EndNow) return false;
        if (verdict == TurnVerdict::QuitAfterPass) host.quit = true;
        if (verdict == TurnVerdict::ReadNothing) waitForGame = true;

        // 9. Input that must wait for the unlock.
        if (profile.actStep && profile.actStep(settings, host.glide) == TurnVerdict::QuitAfterPass) host.quit = true;
    }

    // 10. The pauses at the end of the pass: while there is no game to read, and the
    // player's own.
    if (waitForGame) Sleep(WaitForGamePauseMs);
    if (profile.endOfPassPauseMs > 0) Sleep(profile.endOfPassPauseMs);

    // 11. A quit, from the queue or from a step above, ends the loop after this pass.
    return !host.quit;
}

}  // namespace

const HostState& TheHost() { return host; }

int RunPlayer(const PlayerProfile& profile, const char* argumentText) {
    host = HostState{};

    // Start-up, in this order.
    RunSettings settings = ParseCommandLine(argumentText, profile.defaultTitle);
    if (profile.cursorBackAtEnd) host.startCursor = CursorPosition();
    if (profile.userMovementGuard) ResetUserDisplacement(host.startCursor);
    host.glide = IdleGlide(host.startCursor);
    AimGesturesAt(nullptr, WindowRect{});
    if (!RegisterBotWindowClass()) return 1;
    SetFrameFormat(ScreenDepth(), profile.colours);
    MeasureScreenForInput();
    if (profile.startUp) profile.startUp();
    if (!InitDisplay(profile.ownWindowTitle)) {
        ReleaseDisplay();
        return 0;
    }

    while (RunPass(profile, settings)) {
    }

    // The end, whichever way the loop was left.
    ReleaseDisplay();
    if (profile.cursorBackAtEnd) SetCursorPos(host.startCursor.x, host.startCursor.y);
    return host.exitCode;
}

}  // namespace framework
