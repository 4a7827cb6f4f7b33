#pragma once
// Saves the desk's screen as a PNG, so a person can look at what the player saw.
#include <string>

#include "desk.h"

namespace desk {

// Empty, or why the file cannot be written.
std::string SaveScreenPng(Desk& desk, const std::string& path);

}  // namespace desk
