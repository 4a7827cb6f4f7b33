#pragma once
// What the player's command line says: the game window's title and the glide.

#include <cstdint>

namespace framework {

struct RunSettings {
    char targetTitle[260];  // NUL-terminated, at most 259 characters
    bool glideEnabled;
    float glideFactor;  // 3.2 / glide number; 0 when gliding is off
};

constexpr int32_t MaxTitleLength = 259;

// Reads the argument text (what follows the program's name) into settings. A quoted
// title replaces `defaultTitle`; any other word is read as the glide number. Titles
// longer than MaxTitleLength are cut there. Never reads past the end of the text.
RunSettings ParseCommandLine(const char* argumentText, const char* defaultTitle);

}  // namespace framework
