#pragma once
// Dravelo's values and hooks for the host.
#include "framework/host.h"

namespace checkers {

const framework::PlayerProfile& DraveloProfile();

}  // namespace checkers
