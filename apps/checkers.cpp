// Our Internet Checkers: the stand-in checkers game in a real window, for the Wine tests.
// Command line: the game's key=value words (opponent=, colour=, first=, seed=, games=,
// log=, ...) and x=N y=N for the window's outer top-left corner (default 40, 30).
#include <windows.h>

#include "games/checkers/draughts_session.h"
#include "games/win32/game_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return standin::RunStandInProgram<draughts::Settings, draughts::Session>("checkers", "StandInCheckers",
                                                                             draughts::ParseSettings);
}
