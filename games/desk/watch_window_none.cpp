// The live window in a build without SDL2: watch=1 is refused before the run starts.
#include "games/desk/watch_window.h"

namespace desk {

std::string OpenWatchWindow(const WatchOptions&) {
    return "DESK: watch=1: this build has no window to show; build it with SDL2 (Debian: libsdl2-dev)";
}
bool WatchWindowTick() { return false; }
int WatchWindowFrames() { return 0; }
void CloseWatchWindow() {}

}  // namespace desk
