#pragma once
// Quorvin's values and hooks for the host.
#include "framework/host.h"

const PlayerProfile& QuorvinProfile();
