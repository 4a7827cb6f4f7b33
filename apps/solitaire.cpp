// Our Solitaire: the stand-in Klondike game in a real window, for the Wine tests.
// Command line: the game's key=value words (seed=, deals=, width=, log=, ...) and
// x=N y=N for the window's outer top-left corner (default 40, 30).
#include <windows.h>

#include "games/solitaire/klondike_session.h"
#include "games/win32/game_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return standin::RunStandInProgram<klondike::Settings, klondike::Session>("solitaire", "StandInSolitaire",
                                                                             klondike::ParseSettings);
}
