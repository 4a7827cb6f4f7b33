#pragma once
// Quorvin's values and hooks for the host.
#include "framework/host.h"

namespace solitaire {

// The game window Quorvin looks for, and its own minimized window.
constexpr const char* GameWindowTitle = "Solitaire";
constexpr const char* OwnWindowTitle = "Quorvin (Alt-Tab to quit)";

const framework::PlayerProfile& QuorvinProfile();

}  // namespace solitaire
