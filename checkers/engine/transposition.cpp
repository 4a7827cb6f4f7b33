#include "checkers/engine/transposition.h"

#include <bit>

namespace checkers {

TranspositionTable SearchTable;

namespace {
// A zeroed head would point at entry 0, so every chain starts empty before
// anything can probe.
const bool tableEmptyAtStart = (ClearTable(MaxRootDepth), true);
}  // namespace

uint32_t PositionHash(const CheckersPosition& position) {
    return position.kings - position.flags - std::rotl(position.side1Pieces, 12) + std::rotl(position.side0Pieces, 7);
}

uint32_t PositionBucket(const CheckersPosition& position) {
    const uint32_t h = PositionHash(position);
    return ((h >> 20) - (h >> 11) - h) & (TableBuckets - 1);
}

int32_t ProbeTable(const CheckersPosition& position, int32_t depth) {
    return ProbeTable(position, depth, PositionBucket(position));
}

int32_t ProbeTable(const CheckersPosition& position, int32_t depth, uint32_t bucket) {
    for (int32_t i = SearchTable.heads[depth - 1][bucket]; i >= 0; i = SearchTable.pool[i].next) {
        const TranspositionEntry& entry = SearchTable.pool[i];
        if (entry.position == position) return entry.value;
    }
    return TableMiss;
}

void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value) {
    StoreEntry(position, depth, PositionBucket(position), value);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value) {
    if (SearchTable.entryCount >= TablePoolSize) return;
    const int32_t index = SearchTable.entryCount++;
    int32_t& head = SearchTable.heads[depth - 1][bucket];
    SearchTable.pool[index] = {head, value, position};
    head = index;
}

void ClearTable(int32_t depth) {
    if (depth > MaxRootDepth) depth = MaxRootDepth;
    for (int32_t d = 1; d <= depth; ++d) {
        for (int32_t b = 0; b < TableBuckets; ++b) SearchTable.heads[d - 1][b] = -1;
    }
    SearchTable.entryCount = 0;
}

}  // namespace checkers
