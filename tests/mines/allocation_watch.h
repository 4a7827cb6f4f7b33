#pragma once
// Counts the allocations of a test program while a watch is on: every form of operator
// new is replaced for the whole program.

#include <cstdint>

void WatchAllocations(bool on);
int64_t WatchedAllocations();
