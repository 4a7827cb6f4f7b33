// The strong engine's transposition table: what earlier searches found for a
// position, by its 64-bit key, in fixed buckets of four entries. A search
// keeps what it learns for the next move; entries of older searches give way
// first. Standard library only.
#pragma once

#include <cstdint>

namespace checkers {

enum StrongBound : uint8_t { BoundNone = 0, BoundLower = 1, BoundUpper = 2, BoundExact = 3 };

inline constexpr uint8_t NoStoredTurn = 0xFF;

struct StrongTableEntry {
    uint64_t key;
    int16_t score;  // mate scores counted from this position, not from the root
    int8_t depth;
    uint8_t bound;  // StrongBound
    uint8_t turn;   // the best turn's place in GenerateTurns' list, NoStoredTurn if none
    uint8_t age;    // the search that wrote it
    uint16_t unused;
};
static_assert(sizeof(StrongTableEntry) == 16, "StrongTableEntry is 16 bytes");

inline constexpr int32_t StrongBucketEntries = 4;
inline constexpr int32_t StrongTableBuckets = 1 << 18;  // 16 MB in all

struct alignas(64) StrongTableBucket {
    StrongTableEntry entries[StrongBucketEntries];
};
static_assert(sizeof(StrongTableBucket) == 64, "a bucket fills one cache line");

struct StrongTable {
    StrongTableBucket buckets[StrongTableBuckets];
    uint8_t age;
};

// Asks for the key's bucket to be brought into the cache ahead of its probe.
inline void PrefetchStrongTable(const StrongTable& table, uint64_t key) {
#if defined(__GNUC__)
    __builtin_prefetch(&table.buckets[key & (StrongTableBuckets - 1)]);
#else
    (void)table;
    (void)key;
#endif
}

// Every entry empty, the age back to 0.
void ClearStrongTable(StrongTable& table);

// A new search: entries of the earlier ones are replaced before its own.
inline void AgeStrongTable(StrongTable& table) { ++table.age; }

// The entry of the key, or nullptr.
inline const StrongTableEntry* ProbeStrongTable(const StrongTable& table, uint64_t key) {
    const StrongTableBucket& bucket = table.buckets[key & (StrongTableBuckets - 1)];
    for (const StrongTableEntry& e : bucket.entries)
        if (e.key == key && e.bound != BoundNone) return &e;
    return nullptr;
}

// Files a result: over the key's own entry, else over an empty one, else over
// the one of least worth (older searches first, then shallower ones).
void StoreStrongTable(StrongTable& table, uint64_t key, int32_t depth, int32_t score, StrongBound bound, uint8_t turn);

}  // namespace checkers
