#pragma once
// The desk's own settings, from the DESK environment variable: words of key=value.
// They set the stage (screen, which game, how many games, pictures); the player's
// command line stays the player's own.

#include <cstdint>
#include <string>
#include <vector>

#include "desk.h"

struct SceneSettings {
    desk::ScreenConfig screen;
    std::string game = "none";           // which stand-in runs: none, mines
    std::string pictures;                // folder for a PNG of the screen after every game
    uint64_t waitLimitMs = 10000;        // with no game: the user closes the player after this long
    uint64_t stuckMs = 60000;            // no game ended for this long: the user steps in
    std::vector<std::string> gameWords;  // everything else, for the stand-in's own parser
};

// Reads the words; false with a message for the user when one is not understood.
bool ParseSceneSettings(const std::string& text, SceneSettings* settings, std::string* error);
