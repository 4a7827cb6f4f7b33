// Our Internet Checkers: the stand-in checkers game in a real window, for the Wine tests.
// Command line: the game's key=value words (opponent=, colour=, first=, seed=, games=,
// log=, ...) and x=N y=N for the window's outer top-left corner (default 40, 30).
#include <windows.h>

#include "games/checkers/draughts_session.h"
#include "games/win32/game_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::vector<std::string> words = standin::CommandWords();
    standin::WindowPlace place;
    std::string error;
    if (!standin::TakeWindowPlace(words, place, error)) return standin::FailWith("checkers", error);
    draughts::Settings settings;
    error = draughts::ParseSettings(words, settings);
    if (!error.empty()) return standin::FailWith("checkers", error);
    draughts::Session session(settings);
    return standin::RunGameWindow(session, "StandInCheckers", place, "checkers");
}
