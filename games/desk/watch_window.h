#pragma once
// The live window of watch=1: the desk's screen as it plays, with the cursor drawn over
// it, and the desk's clock held to the wall clock. Space pauses, + and - change the
// speed, q or closing the window ends the run. One window per process; the functions
// work on it.

#include <string>

namespace desk {

struct WatchOptions {
    std::string title;  // the window's title, before the speed
    int width = 0;      // the desk's screen
    int height = 0;
    double speed = 1;    // desk milliseconds to the wall's one; 0: as fast as it goes
    int closeAfter = 0;  // for tests: the window closes by itself after this many frames
};

// Opens the window: empty, or why it cannot (no display, or a build without it).
std::string OpenWatchWindow(const WatchOptions& options);

// Called at every desk sleep and screen lock: shows the screen now and then, answers
// the viewer's keys, and waits while the desk is ahead of the wall clock or paused.
// False once the viewer has closed the window or pressed q.
bool WatchWindowTick();

// How many frames the window has shown.
int WatchWindowFrames();

void CloseWatchWindow();

}  // namespace desk
