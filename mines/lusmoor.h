#pragma once
// Lusmoor's values and hooks for the host.
#include "framework/host.h"

namespace mines {

const framework::PlayerProfile& LusmoorProfile();

}  // namespace mines
