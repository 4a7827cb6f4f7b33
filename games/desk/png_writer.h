#pragma once
// Saves the desk's screen, or a rectangle of it, as a PNG, so a person can look at what
// the player saw.
#include <string>

#include "desk.h"

namespace desk {

// `area` is clipped to the screen. Empty, or why the file cannot be written.
std::string SaveScreenPng(Desk& desk, const std::string& path, RECT area);
// The whole screen.
inline std::string SaveScreenPng(Desk& desk, const std::string& path) {
    return SaveScreenPng(desk, path, RECT{0, 0, desk.Screen().width, desk.Screen().height});
}

}  // namespace desk
