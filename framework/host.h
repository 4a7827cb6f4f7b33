#pragma once
// The program around every player: start-up, the main loop, the end. One piece of code
// for all three players; what differs is given by a PlayerProfile of values and hooks.

#include <cstdint>

#include "framework/cursor_glide.h"
#include "framework/geometry.h"
#include "framework/run_settings.h"
#include "framework/screen_frame.h"

namespace framework {

// What the player's turn asks of the loop.
enum class TurnVerdict : uint8_t {
    GoOn,         // the next pass follows
    ReadNothing,  // no game could be read (minimized, covered, another window of the
                  // title): the pass pauses as while the game window is missing
    // The picture is still settling (a redraw under way): the screen is locked once
    // more and the turn runs again at once, in this pass. A second LookAgain in one
    // pass counts as GoOn.
    LookAgain,
    QuitAfterPass,  // the quit flag: the loop ends at the end of this pass
    EndNow,         // the loop ends right after the unlock
};

struct PlayerProfile {
    const char* defaultTitle;    // the game window looked for
    const char* ownWindowTitle;  // the player's minimized window
    GlideKind glide;             // None: glide settings are parsed and ignored
    uint32_t glidePauseMs;       // pause at the start of a pass while gliding
    uint32_t endOfPassPauseMs;   // pause at the end of every pass; 0 for none
    bool userMovementGuard;      // ends the loop when the user moves the mouse against us
    bool cursorBackAtEnd;        // notes the cursor at start and puts it back at the end
    ColourNormalisation colours;

    // Hooks; a null hook skips its step.
    void (*startUp)();     // after the depth is read, before the display opens
    void (*firstSight)();  // the game window is seen for the first time
    TurnVerdict (*turn)(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                        CursorGlide& glide);  // with the frame locked
    // After the unlock in every pass that found the game window, locked or not. Its
    // verdict may set the quit flag (QuitAfterPass).
    TurnVerdict (*actStep)(const RunSettings& settings, CursorGlide& glide);
    void (*arrival)(CursorGlide& glide);  // a click glide's leg arrived
};

// Everything the loop keeps from pass to pass; RunPlayer starts it afresh.
struct HostState {
    ScreenPoint startCursor;  // where the cursor stood at start-up (players that put it back)
    bool seen;                // the game window has been found once
    bool quit;                // the loop ends at the end of this pass
    int exitCode;
    WindowRect game;  // where the game lay in the latest pass that found it
    CursorGlide glide;
};
static_assert(sizeof(HostState) == 72);

// While the game window is not there, or the turn could read nothing of it, a pass
// pauses this long on top of the player's own pauses: waiting must not take a whole
// processor.
constexpr uint32_t WaitForGamePauseMs = 50;

// Runs the player to its end and gives the exit code: 1 when the window class cannot be
// registered, 0 otherwise.
int RunPlayer(const PlayerProfile& profile, const char* argumentText);

// The loop's record, for the hooks and for tests.
const HostState& TheHost();

}  // namespace framework
