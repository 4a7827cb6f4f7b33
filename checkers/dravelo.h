#pragma once
// Dravelo's values and hooks for the host.
#include "framework/host.h"

namespace checkers {

// The game window Dravelo looks for, and its own minimized window.
constexpr const char* GameWindowTitle = "Internet Checkers";
constexpr const char* OwnWindowTitle = "Dravelo (Alt-Tab to quit)";

const framework::PlayerProfile& DraveloProfile();

}  // namespace checkers
