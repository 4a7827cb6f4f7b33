// The search's transposition table: for each depth its own 8192 chains of
// entries, over one fixed pool. An entry belongs to one position at one depth,
// so a value found is always one searched to the same depth.
#pragma once

#include <bit>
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

// A filter over the chains, kept small enough to stay in the cache: most
// probes find nothing, and the filter tells them so without a walk through
// entries spread over the 24 MB pool. Each 64-byte line holds 16-bit tags of
// the positions filed at each depth since the last clear; a probe whose tag is
// not in its line has no entry. A probe whose tag is there walks its chain or,
// in a filter at its largest, goes straight to the entries with that tag,
// newest first, by the pool index kept beside each tag. A line without room
// for another tag is marked overflowed, and every probe that meets it walks
// its chain; so does one that meets a line holding an entry filed in another
// chain than its position's own.
//
// The filter grows with the table, a line for every 16 entries, so that a
// small search keeps it in the nearest cache: each entry's key is kept beside
// the pool, and a filter that doubles files them all again.
inline constexpr int32_t FilterLineTags = 31;
inline constexpr int32_t FilterMinLines = 256;
inline constexpr int32_t FilterMaxLines = 32768;
inline constexpr int32_t FilterEntriesPerLine = 16;
// From this many lines on, the filter keeps the pool index of each tag. In a
// smaller table a chain's front entries, where most matches are, are still in
// the cache, and the walk costs less than keeping the indices of every store.
inline constexpr int32_t FilterIndexedLines = 32768;

struct alignas(64) TableFilterLine {
    // Tags in use, 0 to 31, plus flags once the line can no longer answer
    // without a walk (transposition.cpp).
    uint16_t header;
    uint16_t tags[FilterLineTags];  // filled from the front in pool order; unused ones 0
};
static_assert(sizeof(TableFilterLine) == 64, "a filter line is one cache line");

// The pool index of each tag of a line, kept from FilterIndexedLines lines on
// and read only where a tag matches, so the tag lines stay small. One place
// more than the tags, for two whole cache lines.
struct alignas(64) TableFilterEntries {
    int32_t index[FilterLineTags + 1];
};
static_assert(sizeof(TableFilterEntries) == 128, "a line's entry indices are two cache lines");

struct TableFilter {
    TableFilterLine lines[FilterMaxLines];  // the first lineCount in use
    TableFilterEntries lineEntries[FilterMaxLines];
    // For each pool entry, its key (FilterKeyOf) with bit 15 set if it was
    // filed in another chain than its own bucket's, or 0 for an entry of a
    // depth the filter does not cover.
    uint32_t entryKeys[TablePoolSize];
    int32_t lineCount;
    int32_t filedCount;  // entries filed since the last clear
    // The depths the filter answers for: 1 to the depth of the last clear.
    // Deeper chains were not emptied by it and are always walked.
    int32_t filteredDepth;
};
static_assert(sizeof(TableFilter) == (64 + 128) * FilterMaxLines + 4 * TablePoolSize + 64,
              "TableFilter is its lines, their entries, keys, counts");

struct TranspositionTable {
    int32_t heads[MaxRootDepth][TableBuckets];  // depth 1 in row 0; -1: empty chain
    TranspositionEntry pool[TablePoolSize];
    int32_t entryCount;  // pool entries in use
    TableFilter filter;
};

// The one table lives in the engine's state record (engine_state.h).

// The 32-bit hash of a position and its bucket, 0 to 8191. Inline, as are the
// slot and key below: the search works them out for every child it probes.
inline uint32_t PositionHash(const CheckersPosition& position) {
    return position.kings - position.flags - std::rotl(position.side1Pieces, 12) + std::rotl(position.side0Pieces, 7);
}

inline uint32_t PositionBucket(const CheckersPosition& position) {
    const uint32_t h = PositionHash(position);
    return ((h >> 20) - (h >> 11) - h) & (TableBuckets - 1);
}

// Where a position is filed at a depth: its bucket and its key in the filter,
// with bit 15 set when the bucket is not the position's own.
struct TableSlot {
    uint32_t bucket;
    uint32_t key;
};
static_assert(sizeof(TableSlot) == 8, "TableSlot is two 32-bit words");

// The position's key in the filter at a depth: (tag << 16) | its line in the
// largest filter, in the low 15 bits. From a hash of its own: the bucket's 13
// bits would leave most of the filter unused. Every tag has bit 6 set, which no line header has, so
// a line can be searched header and all.
inline uint32_t FilterKeyOf(const CheckersPosition& position, int32_t depth) {
    const uint64_t pieces = (uint64_t{position.side0Pieces} << 32) | position.side1Pieces;
    const uint64_t rest = (uint64_t{position.kings} << 32) | position.flags;
    uint64_t h = pieces * 0x9E3779B97F4A7C15ull;
    h ^= std::rotl(rest * 0xC2B2AE3D27D4EB4Full, 31) ^ (static_cast<uint64_t>(depth) * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return (static_cast<uint32_t>(h >> 32) & 0xFFFF0000u) | 0x400000u |
           (static_cast<uint32_t>(h) & (FilterMaxLines - 1));
}

inline TableSlot TableSlotOf(const CheckersPosition& position, int32_t depth) {
    return {PositionBucket(position), FilterKeyOf(position, depth)};
}

// Asks memory for what a probe of this slot reads first, its chain head and
// its filter line, so that they are at hand when the probe comes.
inline void PrefetchSlot(const TranspositionTable& table, int32_t depth, const TableSlot& slot) {
    __builtin_prefetch(&table.heads[depth - 1][slot.bucket]);
    __builtin_prefetch(&table.filter.lines[slot.key & static_cast<uint32_t>(table.filter.lineCount - 1)]);
}

// The value stored for the position at this depth (1 to MaxRootDepth), or
// TableMiss: the value of the first match in its chain. The forms with a
// bucket or a slot take the one PositionBucket or TableSlotOf gave for this
// position (and depth), so that a search node works it out once for its probe
// and its store. A bucket form also takes any other bucket, and then probes or
// files in that chain.
int32_t ProbeTable(const CheckersPosition& position, int32_t depth);
int32_t ProbeTable(const CheckersPosition& position, int32_t depth, uint32_t bucket);
int32_t ProbeTable(const CheckersPosition& position, int32_t depth, const TableSlot& slot);

// Files the value at the front of the position's chain at this depth. When the
// pool is full the store is dropped; what was stored stays findable.
void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value);
void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value);
void StoreEntry(const CheckersPosition& position, int32_t depth, const TableSlot& slot, int32_t value);

// Empties the chains of depths 1 to depth and the pool. Deeper chains are left
// as they are: a search never looks below its own root depth. The pool
// entries themselves are not cleared.
void ClearTable(int32_t depth);

// The first match in the chain of this bucket at this depth, found by walking
// it: what ProbeTable answers, without the filter.
int32_t WalkChain(const CheckersPosition& position, int32_t depth, uint32_t bucket);

}  // namespace checkers
