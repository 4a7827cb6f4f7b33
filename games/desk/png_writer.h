#pragma once
// Saves the desk's screen as a PNG, so a person can look at what the player saw.
#include <string>

#include "desk.h"

namespace desk {

// False, with a message, when the file cannot be written.
bool SaveScreenPng(Desk& desk, const std::string& path, std::string* error);

}  // namespace desk
