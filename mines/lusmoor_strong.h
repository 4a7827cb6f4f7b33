#pragma once
// Lusmoor-strong: Lusmoor in everything (window rules, reader, clicks, ends) but the
// choice of the next cell, which the strong engine makes from each cell's exact chance
// of holding a mine (mines/engine/strong_choice.h).

#include "framework/host.h"

namespace mines {

const framework::PlayerProfile& LusmoorStrongProfile();

}  // namespace mines
