// Our Solitaire: the stand-in Klondike game in a real window, for the Wine tests.
// Command line: the game's key=value words (seed=, deals=, width=, log=, ...) and
// x=N y=N for the window's outer top-left corner (default 40, 30).
#include <windows.h>

#include "games/solitaire/klondike_session.h"
#include "games/win32/game_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::vector<std::string> words = standin::CommandWords();
    standin::WindowPlace place;
    std::string error;
    if (!standin::TakeWindowPlace(words, place, error)) return standin::FailWith("solitaire", error);
    klondike::Settings settings;
    error = klondike::ParseSettings(words, settings);
    if (!error.empty()) return standin::FailWith("solitaire", error);
    klondike::Session session(settings);
    return standin::RunGameWindow(session, "StandInSolitaire", place, "solitaire");
}
