// Our Minesweeper: the stand-in mine-finding game in a real window, for the Wine tests.
// Command line: the game's key=value words (level=, seed=, games=, log=, ...) and
// x=N y=N for the window's outer top-left corner (default 40, 30).
#include <windows.h>

#include "games/mines/mines_session.h"
#include "games/win32/game_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return standin::RunStandInProgram<minesweeper::Settings, minesweeper::Session>("minesweeper", "StandInMines",
                                                                                   minesweeper::ParseSettings);
}
