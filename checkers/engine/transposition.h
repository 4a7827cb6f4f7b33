// The search's transposition table: for each depth its own 8192 chains of
// entries, over one fixed pool. An entry belongs to one position at one depth,
// so a value found is always one searched to the same depth.
#pragma once

#include <climits>
#include <cstdint>

#include "checkers/engine/board.h"

namespace checkers {

// The deepest root the search takes. The win and loss scores are 256 * 2^depth
// and must fit a signed 32-bit value, which holds up to depth 22.
inline constexpr int32_t MaxRootDepth = 22;

inline constexpr int32_t TableBuckets = 8192;
inline constexpr int32_t TablePoolSize = 0x100000;

// The answer of ProbeTable when the position is not stored; no search value
// comes near it.
inline constexpr int32_t TableMiss = INT32_MIN;

struct TranspositionEntry {
    int32_t next;  // index of the next entry in the same chain, -1 at the end
    int32_t value;
    CheckersPosition position;
};
static_assert(sizeof(TranspositionEntry) == 24, "TranspositionEntry is six 32-bit words");

struct TranspositionTable {
    int32_t heads[MaxRootDepth][TableBuckets];  // depth 1 in row 0; -1: empty chain
    TranspositionEntry pool[TablePoolSize];
    int32_t entryCount;  // pool entries in use
};

// The one table lives in the engine's state record (engine_state.h).

// The 32-bit hash of a position and its bucket, 0 to 8191.
uint32_t PositionHash(const CheckersPosition& position);
uint32_t PositionBucket(const CheckersPosition& position);

// The value stored for the position at this depth (1 to MaxRootDepth), or
// TableMiss. The form with a bucket takes the one PositionBucket gave, so that
// a search node computes it once for its probe and its store.
int32_t ProbeTable(const CheckersPosition& position, int32_t depth);
int32_t ProbeTable(const CheckersPosition& position, int32_t depth, uint32_t bucket);

// Files the value at the front of the position's chain at this depth. When the
// pool is full the store is dropped; what was stored stays findable.
void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value);
void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value);

// Empties the chains of depths 1 to depth and the pool. Deeper chains are left
// as they are: a search never looks below its own root depth. The pool
// entries themselves are not cleared.
void ClearTable(int32_t depth);

}  // namespace checkers
