#pragma once
// Lusmoor's values and hooks for the host.
#include "framework/host.h"

namespace mines {

// The game window Lusmoor looks for, and its own minimized window.
constexpr const char* GameWindowTitle = "Minesweeper";
constexpr const char* OwnWindowTitle = "Lusmoor (Alt-Tab to quit)";

const framework::PlayerProfile& LusmoorProfile();

}  // namespace mines
