#include "checkers/engine/search.h"

#include <bit>

namespace checkers {

void BeginSearch(const CheckersPosition& root, int32_t depth) {
    Engine.winScore[0] = 256;
    Engine.lossScore[0] = -256;
    for (int32_t i = 1; i <= depth; ++i) {
        Engine.winScore[i] = 2 * Engine.winScore[i - 1];
        Engine.lossScore[i] = -Engine.winScore[i];
    }
    ClearTable(depth);
    Engine.tableDepthFloor = depth - 10;
    SetScoreValues(root.flags & SideToMoveBit);
}

namespace {

// Inside the search every node is handed its caller's current best as its
// bound, and the caller keeps a child's value only when it improves on that
// best. So a horizon node's exact value matters only when it does not reach
// the bound, and then it is the best gain of one more move: that is what the
// search's own horizon computes, from the masks and without listing. A node
// lists its moves only once the table has not answered for it.

template <bool Max>
int32_t Horizon(const CheckersPosition& position, int32_t score) {
    ++Engine.searchNodeCount;
    const int32_t start = Max ? Engine.lossScore[0] : Engine.winScore[0];
    int32_t gain;
    if (!ExtremeGain<Max>(position, gain)) return start;
    const int32_t v = score + gain;
    return Max ? (v > start ? v : start) : (v < start ? v : start);
}

template <bool Max>
int32_t Node(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound);

// The value of a child reached with score s: a capture-pending child is the
// same side again at the same depth, any other child the other side one turn
// deeper.
template <bool Max>
int32_t Child(const CheckersPosition& child, int32_t depth, int32_t s, int32_t best) {
    if (child.flags & CapturePendingBit) return Node<Max>(child, depth, s, best);
    if (depth - 1 <= 0) return Horizon<!Max>(child, s);
    return Node<!Max>(child, depth - 1, s, best);
}

// The loop over a node's moves, from the last to the first, with its cut-off.
template <bool Max>
int32_t Children(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                 int32_t bound) {
    int32_t best = Max ? Engine.lossScore[depth] : Engine.winScore[depth];
    for (int32_t i = count - 1; i >= 0; --i) {
        CheckersPosition child = position;
        const int32_t s = score + MakeMove(child, list[i]);
        const int32_t v = Child<Max>(child, depth, s, best);
        if (Max ? v > best : v < best) {
            best = v;
            if (Max ? v >= bound : v <= bound) break;
        }
    }
    return best;
}

// The loop over the moves of a node without a pending capture, in the order
// of its list read backwards (lowest square first, each piece's directions
// downward), taken straight from the masks: a cut-off after the first few
// moves then costs no list.
template <bool Max>
int32_t MaskChildren(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound) {
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
    const uint32_t(&byDirection)[DirectionCount] = moves.anyJump != 0 ? moves.jumps : moves.steps;
    uint32_t pieces = byDirection[0] | byDirection[1] | byDirection[2] | byDirection[3];
    int32_t best = Max ? Engine.lossScore[depth] : Engine.winScore[depth];
    while (pieces != 0) {
        const int32_t s = std::countr_zero(pieces);
        pieces &= pieces - 1;
        for (int32_t d = DirectionCount - 1; d >= 0; --d) {
            if (!((byDirection[d] >> s) & 1)) continue;
            CheckersPosition child = position;
            const int32_t childScore = score + MakeMove(child, MoveCode(s, d));
            const int32_t v = Child<Max>(child, depth, childScore, best);
            if (Max ? v > best : v < best) {
                best = v;
                if (Max ? v >= bound : v <= bound) return best;
            }
        }
    }
    return best;
}

// A node above the horizon (depth >= 1). A capture-pending node, with its one
// piece, lists its moves; any other takes them from the masks.
template <bool Max>
int32_t Node(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound) {
    ++Engine.searchNodeCount;
    const bool useTable = depth >= Engine.tableDepthFloor;
    uint32_t bucket = 0;
    if (useTable) {
        bucket = PositionBucket(position);
        const int32_t stored = ProbeTable(position, depth, bucket);
        if (stored != TableMiss) return stored;
    }
    int32_t best;
    if (position.flags & CapturePendingBit) {
        MoveList list;
        const int32_t count = ListMoves(position, list);
        best = Children<Max>(position, list, count, depth, score, bound);
    } else {
        best = MaskChildren<Max>(position, depth, score, bound);
    }
    // Stored after a cut-off as well: a later probe returns it unchanged.
    if (useTable) StoreEntry(position, depth, bucket, best);
    return best;
}

// The public nodes take their list from the caller, which may be any list,
// and answer with the exact value of the loop over it, at the horizon too.
template <bool Max>
int32_t ListedNode(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                   int32_t bound) {
    ++Engine.searchNodeCount;
    if (depth <= 0) {
        // Depth never goes below 0 in a search: only nodes above the horizon
        // pass the turn.
        int32_t best = Max ? Engine.lossScore[0] : Engine.winScore[0];
        for (int32_t i = count - 1; i >= 0; --i) {
            const int32_t v = score + MoveGain(position, list[i]);
            if (Max ? v > best : v < best) {
                best = v;
                if (Max ? v >= bound : v <= bound) return v;
            }
        }
        return best;
    }
    const bool useTable = depth >= Engine.tableDepthFloor;
    uint32_t bucket = 0;
    if (useTable) {
        bucket = PositionBucket(position);
        const int32_t stored = ProbeTable(position, depth, bucket);
        if (stored != TableMiss) return stored;
    }
    const int32_t best = Children<Max>(position, list, count, depth, score, bound);
    if (useTable) StoreEntry(position, depth, bucket, best);
    return best;
}

}  // namespace

CheckersMove ChooseMove(const CheckersPosition& position, MoveList& list, int32_t count, int32_t depth) {
    if (depth == 0) return list[(Engine.random.Next() * count) >> 15];
    const bool minimise = depth < 0;
    if (minimise) depth = depth < -MaxRootDepth ? MaxRootDepth : -depth;
    if (count == 1) return list[0];
    if (depth > MaxRootDepth) depth = MaxRootDepth;

    BeginSearch(position, depth);

    // Each entry from index 2 up is exchanged with one strictly below it; the
    // loop stops before index 1. This is the only move ordering at the root.
    for (int32_t k = count - 1; k >= 2; --k) {
        const int32_t j = (Engine.random.Next() * k) >> 15;
        const CheckersMove swap = list[k];
        list[k] = list[j];
        list[j] = swap;
    }

    // The root never cuts off; among equal values the move examined first wins.
    int32_t best = minimise ? Engine.winScore[depth] : Engine.lossScore[depth];
    int32_t chosen = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        CheckersPosition child = position;
        const int32_t s = MakeMove(child, list[i]);
        if (minimise) {
            const int32_t v = Child<false>(child, depth, s, best);
            if (v < best) {
                best = v;
                chosen = i;
            }
        } else {
            const int32_t v = Child<true>(child, depth, s, best);
            if (v > best) {
                best = v;
                chosen = i;
            }
        }
    }
    return list[chosen];
}

int32_t SearchMax(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound) {
    return ListedNode<true>(position, list, count, depth, score, bound);
}

int32_t SearchMin(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound) {
    return ListedNode<false>(position, list, count, depth, score, bound);
}

}  // namespace checkers
