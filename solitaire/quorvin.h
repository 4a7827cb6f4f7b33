#pragma once
// Quorvin's values and hooks for the host.
#include "framework/host.h"

namespace solitaire {

const framework::PlayerProfile& QuorvinProfile();

}  // namespace solitaire
