#pragma once
// Saves the desk's screen, or a rectangle of it, as a PNG, so a person can look at what
// the player saw.
#include <cstdint>
#include <string>
#include <vector>

#include "desk.h"

namespace desk {

// A picture of 0xRRGGBB pixels, row by row. Empty, or why the file cannot be written.
std::string SavePng(const std::vector<uint32_t>& picture, int32_t width, int32_t height, const std::string& path);

// `area` is clipped to the screen. Empty, or why the file cannot be written.
std::string SaveScreenPng(Desk& desk, const std::string& path, RECT area);
// The whole screen.
inline std::string SaveScreenPng(Desk& desk, const std::string& path) {
    return SaveScreenPng(desk, path, RECT{0, 0, desk.Screen().width, desk.Screen().height});
}

}  // namespace desk
