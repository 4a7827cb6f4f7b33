#include "checkers/engine/search.h"

namespace checkers {

int32_t WinScore[MaxRootDepth + 1];
int32_t LossScore[MaxRootDepth + 1];
int32_t TableDepthFloor = 0;
uint64_t SearchNodeCount = 0;

void BeginSearch(const CheckersPosition& root, int32_t depth) {
    WinScore[0] = 256;
    LossScore[0] = -256;
    for (int32_t i = 1; i <= depth; ++i) {
        WinScore[i] = 2 * WinScore[i - 1];
        LossScore[i] = -WinScore[i];
    }
    ClearTable(depth);
    TableDepthFloor = depth - 10;
    SetScoreValues(root.flags & SideToMoveBit);
}

CheckersMove ChooseMove(const CheckersPosition& position, MoveList& list, int32_t count, int32_t depth) {
    if (depth == 0) return list[(NextRandom() * count) >> 15];
    const bool minimise = depth < 0;
    if (minimise) depth = depth < -MaxRootDepth ? MaxRootDepth : -depth;
    if (count == 1) return list[0];
    if (depth > MaxRootDepth) depth = MaxRootDepth;

    BeginSearch(position, depth);

    // Each entry from index 2 up is exchanged with one strictly below it; the
    // loop stops before index 1. This is the only move ordering at the root.
    for (int32_t k = count - 1; k >= 2; --k) {
        const int32_t j = (NextRandom() * k) >> 15;
        const CheckersMove swap = list[k];
        list[k] = list[j];
        list[j] = swap;
    }

    // The root never cuts off; among equal values the move examined first wins.
    int32_t best = minimise ? WinScore[depth] : LossScore[depth];
    int32_t chosen = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        CheckersPosition child = position;
        const int32_t s = MakeMove(child, list[i]);
        MoveList childList;
        const int32_t n = ListMoves(child, childList);
        const bool pending = (child.flags & CapturePendingBit) != 0;
        int32_t v;
        if (minimise) {
            v = pending ? SearchMin(child, childList, n, depth, s, best)
                        : SearchMax(child, childList, n, depth - 1, s, best);
            if (v < best) {
                best = v;
                chosen = i;
            }
        } else {
            v = pending ? SearchMax(child, childList, n, depth, s, best)
                        : SearchMin(child, childList, n, depth - 1, s, best);
            if (v > best) {
                best = v;
                chosen = i;
            }
        }
    }
    return list[chosen];
}

// Below the root, moves are examined from the last entry of the list to the
// first. Every child is handed this node's current best as its bound, a
// capture-pending child searched by the same side included.

int32_t SearchMax(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound) {
    ++SearchNodeCount;
    if (depth <= 0) {
        // The horizon: one more move's gain, without the table. Depth never goes
        // below 0, since only nodes above the horizon pass the turn.
        int32_t best = LossScore[0];
        for (int32_t i = count - 1; i >= 0; --i) {
            const int32_t v = score + MoveGain(position, list[i]);
            if (v > best) {
                best = v;
                if (v >= bound) return v;
            }
        }
        return best;
    }

    const bool useTable = depth >= TableDepthFloor;
    uint32_t bucket = 0;
    if (useTable) {
        bucket = PositionBucket(position);
        const int32_t stored = ProbeTable(position, depth, bucket);
        if (stored != TableMiss) return stored;
    }

    int32_t best = LossScore[depth];
    for (int32_t i = count - 1; i >= 0; --i) {
        CheckersPosition child = position;
        const int32_t s = score + MakeMove(child, list[i]);
        MoveList childList;
        const int32_t n = ListMoves(child, childList);
        const int32_t v = (child.flags & CapturePendingBit) ? SearchMax(child, childList, n, depth, s, best)
                                                            : SearchMin(child, childList, n, depth - 1, s, best);
        if (v > best) {
            best = v;
            if (v >= bound) break;
        }
    }

    // Stored after a cut-off as well: a later probe returns it unchanged.
    if (useTable) StoreEntry(position, depth, bucket, best);
    return best;
}

int32_t SearchMin(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound) {
    ++SearchNodeCount;
    if (depth <= 0) {
        int32_t best = WinScore[0];
        for (int32_t i = count - 1; i >= 0; --i) {
            const int32_t v = score + MoveGain(position, list[i]);
            if (v < best) {
                best = v;
                if (v <= bound) return v;
            }
        }
        return best;
    }

    const bool useTable = depth >= TableDepthFloor;
    uint32_t bucket = 0;
    if (useTable) {
        bucket = PositionBucket(position);
        const int32_t stored = ProbeTable(position, depth, bucket);
        if (stored != TableMiss) return stored;
    }

    int32_t best = WinScore[depth];
    for (int32_t i = count - 1; i >= 0; --i) {
        CheckersPosition child = position;
        const int32_t s = score + MakeMove(child, list[i]);
        MoveList childList;
        const int32_t n = ListMoves(child, childList);
        const int32_t v = (child.flags & CapturePendingBit) ? SearchMin(child, childList, n, depth, s, best)
                                                            : SearchMax(child, childList, n, depth - 1, s, best);
        if (v < best) {
            best = v;
            if (v <= bound) break;
        }
    }

    if (useTable) StoreEntry(position, depth, bucket, best);
    return best;
}

}  // namespace checkers
