#pragma once
// Any stand-in game in a real Win32 window: the one Win32 front end of the stand-in
// interface. A test tool, so it never shows a dialog: a bad command line goes to
// stderr with exit code 2.
//
// The game lays its picture out from the outer top-left corner, as the players measure
// from it. The system decides where the client area lies inside the outer rectangle, so
// the kept canvas covers the whole outer window and is drawn into the client area
// shifted by the client offset; whatever lies under the caption and frame is simply not
// shown. Mouse positions get the same offset added on their way in.

#include <string>
#include <vector>

#include "games/common/stand_in.h"

namespace standin {

// Where the window's outer top-left corner goes.
struct WindowPlace {
    int left = 40;
    int top = 30;
};

// The program's command-line words, as the C runtime split them (quotes removed).
std::vector<std::string> CommandWords();

// Takes x=N and y=N out of `words` into `place`: empty, or the message when one of them
// is not a whole number from -10000 to 10000.
std::string TakeWindowPlace(std::vector<std::string>& words, WindowPlace& place);

// Prints "program: message" on stderr; returns 2, the exit code of a bad command line.
int FailWith(const char* program, const std::string& message);

// Opens the game's window (class `className`) with its exact outer rectangle and runs
// the message loop until the game asks to close. 0, or 1 when the result log could not
// be written.
int RunGameWindow(Game& game, const char* className, WindowPlace place, const char* program);

// The whole program of a stand-in in a real window: its command line (the game's own
// key=value words, and x=N y=N for the window's outer corner), the session, the window.
template <typename Settings, typename Session>
int RunStandInProgram(const char* program, const char* className,
                      std::string (*parse)(const std::vector<std::string>&, Settings&)) {
    std::vector<std::string> words = CommandWords();
    WindowPlace place;
    Settings settings;
    std::string error = TakeWindowPlace(words, place);
    if (error.empty()) error = parse(words, settings);
    if (!error.empty()) return FailWith(program, error);
    Session session(settings);
    return RunGameWindow(session, className, place, program);
}

}  // namespace standin
