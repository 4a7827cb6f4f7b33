#pragma once
// Counts the allocations of this process while a watch is on. malloc and its kin and
// every form of operator new are replaced for the whole test program. An allocation
// made while no call of the desk's Windows functions is under way is the player's own
// (desk::DeskCallDepth() is 0); the others belong to the desk, the games and the scene.

#include <cstdint>

struct AllocationCounts {
    uint64_t player;          // made by player code
    uint64_t desk;            // made inside the desk, its games and callbacks
    void* firstPlayerCaller;  // return address of the first one player code made
};

void StartWatchingAllocations();
void StopWatchingAllocations();
bool WatchingAllocations();
AllocationCounts WatchedAllocations();
void ResetAllocationCounts();
