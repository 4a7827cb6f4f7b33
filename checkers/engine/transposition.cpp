#include "checkers/engine/transposition.h"

#include <bit>

#include "checkers/engine/engine_state.h"

namespace checkers {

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
    const TranspositionTable& table = Engine.table;
    for (int32_t i = table.heads[depth - 1][bucket]; i >= 0; i = table.pool[i].next) {
        const TranspositionEntry& entry = table.pool[i];
        if (entry.position == position) return entry.value;
    }
    return TableMiss;
}

void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value) {
    StoreEntry(position, depth, PositionBucket(position), value);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value) {
    TranspositionTable& table = Engine.table;
    if (table.entryCount >= TablePoolSize) return;
    const int32_t index = table.entryCount++;
    int32_t& head = table.heads[depth - 1][bucket];
    table.pool[index] = {head, value, position};
    head = index;
}

void ClearTable(int32_t depth) {
    if (depth > MaxRootDepth) depth = MaxRootDepth;
    TranspositionTable& table = Engine.table;
    for (int32_t d = 1; d <= depth; ++d) {
        for (int32_t b = 0; b < TableBuckets; ++b) table.heads[d - 1][b] = -1;
    }
    table.entryCount = 0;
}

}  // namespace checkers
