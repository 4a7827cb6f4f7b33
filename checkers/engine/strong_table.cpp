#include "checkers/engine/strong_table.h"

namespace checkers {

void ClearStrongTable(StrongTable& table) {
    for (StrongTableBucket& bucket : table.buckets)
        for (StrongTableEntry& e : bucket.entries) e = StrongTableEntry{};
    table.age = 0;
}

void StoreStrongTable(StrongTable& table, uint64_t key, int32_t depth, int32_t score, StrongBound bound, uint8_t turn) {
    StrongTableBucket& bucket = table.buckets[key & (StrongTableBuckets - 1)];
    StrongTableEntry* target = nullptr;
    int32_t leastWorth = 0;
    for (StrongTableEntry& e : bucket.entries) {
        if (e.key == key || e.bound == BoundNone) {
            target = &e;
            break;
        }
        const int32_t worth = e.depth + (e.age == table.age ? 256 : 0);
        if (target == nullptr || worth < leastWorth) {
            target = &e;
            leastWorth = worth;
        }
    }
    // A shallower result of the same position keeps the best turn known.
    if (target->key == key && turn == NoStoredTurn) turn = target->turn;
    target->key = key;
    target->score = static_cast<int16_t>(score);
    target->depth = static_cast<int8_t>(depth < 0 ? 0 : depth);
    target->bound = bound;
    target->turn = turn;
    target->age = table.age;
}

}  // namespace checkers
