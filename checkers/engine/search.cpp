#include "checkers/engine/search.h"

#include <array>
#include <bit>

namespace checkers {

namespace {

// The score values by side, for the search's horizon.
void PrepareSideGains() {
    for (uint32_t side = 0; side < 2; ++side) {
        const int32_t sign = side == 0 ? 1 : -1;
        SideGains& gains = Engine.sideGains[side];
        gains.man = sign * Engine.manCaptureValue;
        gains.king = sign * Engine.kingCaptureValue;
        gains.crown = sign * Engine.promotionValue;
        gains.raisesOnly = gains.man >= 0 && gains.king >= 0 && gains.crown >= 0;
        gains.lowersOnly = gains.man <= 0 && gains.king <= 0 && gains.crown <= 0;
        gains.leastRaise = gains.man < gains.king ? gains.man : gains.king;
        gains.leastLower = -(gains.man > gains.king ? gains.man : gains.king);
    }
}

}  // namespace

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
    PrepareSideGains();
}

namespace {

// Inside the search every node is handed its caller's current best as its
// bound, and the caller keeps a child's value only when it improves on that
// best. So a horizon node's exact value matters only when it does not reach
// the bound, and then it is the best gain of one more move: that is what the
// search's own horizon computes, from the masks and without listing. A node
// lists its moves only once the table has not answered for it.

// bound is the caller's best, and the caller keeps this node's value only
// when it beats that best. When every gain of the side to move pushes the
// value away from what the caller wants, a value that can be seen not to beat
// bound need not be worked out: bound itself stands for it, and the caller
// drops it just the same.
template <bool Max>
int32_t Horizon(const CheckersPosition& position, int32_t score, int32_t bound) {
    ++Engine.searchNodeCount;
    const int32_t start = Max ? Engine.lossScore[0] : Engine.winScore[0];
    const uint32_t side = position.flags & SideToMoveBit;
    const SideGains& gains = Engine.sideGains[side];
    if (!(position.flags & CapturePendingBit) && (Max ? gains.raisesOnly : gains.lowersOnly)) {
        const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
        const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
        const uint32_t empty = ~(own | opponent);
        const uint32_t ownKings = own & position.kings;
        // How far the gains may move the value before the caller drops it.
        const int32_t room = Max ? bound - score : score - bound;
        // Men jump forward only, kings both ways.
        uint32_t jumps = side == 0 ? Shift<0>(Shift<0>(own) & opponent) | Shift<1>(Shift<1>(own) & opponent)
                                   : Shift<2>(Shift<2>(own) & opponent) | Shift<3>(Shift<3>(own) & opponent);
        if (ownKings != 0) {
            jumps |= side == 0 ? Shift<2>(Shift<2>(ownKings) & opponent) | Shift<3>(Shift<3>(ownKings) & opponent)
                               : Shift<0>(Shift<0>(ownKings) & opponent) | Shift<1>(Shift<1>(ownKings) & opponent);
        }
        if ((jumps & empty) != 0) {
            // Captures are compulsory, and each gains at least the smaller of
            // the two capture values.
            if (room <= (Max ? gains.leastRaise : gains.leastLower)) return bound;
            if ((ownKings | (opponent & position.kings)) == 0) {
                // Men taking men: each jump gains a man's capture, and the
                // promotion value on top where it crowns, which is then the
                // extreme.
                const int32_t v = score + gains.man + ((jumps & empty & PromotionRows) ? gains.crown : 0);
                return Max ? (v > start ? v : start) : (v < start ? v : start);
            }
        } else {
            const uint32_t ownMen = own & ~position.kings;
            const uint32_t manSteps = (side == 0 ? ShiftUp(ownMen) : ShiftDown(ownMen)) & empty;
            const uint32_t kingSteps = ownKings != 0 ? (ShiftUp(ownKings) | ShiftDown(ownKings)) & empty : 0;
            if ((manSteps | kingSteps) == 0) return start;
            // A crowning step gains the promotion value, any other step
            // nothing; the first is the extreme when there is one.
            const int32_t v = score + ((manSteps & PromotionRows) ? gains.crown : 0);
            return Max ? (v > start ? v : start) : (v < start ? v : start);
        }
    }
    int32_t gain;
    if (!ExtremeGain<Max>(position, gain)) return start;
    const int32_t v = score + gain;
    return Max ? (v > start ? v : start) : (v < start ? v : start);
}

template <bool Max>
int32_t Node(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound,
             const TableSlot* known = nullptr);

// The value of a child reached with score s: a capture-pending child is the
// same side again at the same depth, any other child the other side one turn
// deeper. AtHorizon says that depth is 1, where that turn is the horizon.
template <bool Max, bool AtHorizon>
int32_t ChildAt(const CheckersPosition& child, int32_t depth, int32_t s, int32_t best) {
    if (child.flags & CapturePendingBit) return Node<Max>(child, depth, s, best);
    if (AtHorizon) return Horizon<!Max>(child, s, best);
    return Node<!Max>(child, depth - 1, s, best);
}

template <bool Max>
int32_t Child(const CheckersPosition& child, int32_t depth, int32_t s, int32_t best) {
    return depth - 1 <= 0 ? ChildAt<Max, true>(child, depth, s, best) : ChildAt<Max, false>(child, depth, s, best);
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

// Bit i of x moved to bit 2i.
constexpr uint64_t SpreadToEvenBits(uint32_t x) {
    uint64_t m = x;
    m = (m | (m << 16)) & 0x0000FFFF0000FFFFull;
    m = (m | (m << 8)) & 0x00FF00FF00FF00FFull;
    m = (m | (m << 4)) & 0x0F0F0F0F0F0F0F0Full;
    m = (m | (m << 2)) & 0x3333333333333333ull;
    return (m | (m << 1)) & 0x5555555555555555ull;
}

// The moves of two directions, High above Low, in the order of their list
// read backwards: the two masks woven into one, square by square, and read
// from the lowest bit.
template <int High, int Low, typename Visit>
inline bool VisitPairBackwards(uint32_t high, uint32_t low, Visit&& visit) {
    uint64_t moves = SpreadToEvenBits(high) | (SpreadToEvenBits(low) << 1);
    while (moves != 0) {
        const int32_t k = std::countr_zero(moves);
        moves &= moves - 1;
        if (visit(k >> 1, (k & 1) ? Low : High)) return true;
    }
    return false;
}

// Calls visit(square, direction) for the moves of the direction masks in the
// order of their list read backwards: lowest square first, each piece's
// directions downward. Stops at the first visit that answers true, and says
// whether one did. Moves in only one side's pair of directions, as when no
// king moves, take the shorter way.
template <typename Visit>
inline bool VisitBackwards(const uint32_t (&byDirection)[DirectionCount], Visit&& visit) {
    if ((byDirection[2] | byDirection[3]) == 0) return VisitPairBackwards<1, 0>(byDirection[1], byDirection[0], visit);
    if ((byDirection[0] | byDirection[1]) == 0) return VisitPairBackwards<3, 2>(byDirection[3], byDirection[2], visit);
    uint32_t pieces = byDirection[0] | byDirection[1] | byDirection[2] | byDirection[3];
    while (pieces != 0) {
        const int32_t s = std::countr_zero(pieces);
        pieces &= pieces - 1;
        uint32_t directions = ((byDirection[0] >> s) & 1) | (((byDirection[1] >> s) & 1) << 1) |
                              (((byDirection[2] >> s) & 1) << 2) | (((byDirection[3] >> s) & 1) << 3);
        while (directions != 0) {
            const int32_t d = 31 - std::countl_zero(directions);
            directions ^= 1u << d;
            if (visit(s, d)) return true;
        }
    }
    return false;
}

// A step as MakeMove plays it, bit for bit, for a move from the step masks of
// a position without a pending capture: the crown moves with a king, a piece
// reaching the far row where no crown is is crowned, the turn passes. Returns
// the gain.
inline int32_t MakeStep(CheckersPosition& child, int32_t from, int32_t d) {
    const uint32_t side = child.flags & SideToMoveBit;
    const uint32_t toBit = SquareBit[Neighbour[from][d]];
    const uint32_t moved = SquareBit[from] | toBit;
    if (child.kings & SquareBit[from]) child.kings ^= moved;
    (side == 0 ? child.side0Pieces : child.side1Pieces) ^= moved;
    int32_t gain = 0;
    if ((toBit & PromotionRows) && !(child.kings & toBit)) {
        child.kings |= toBit;
        gain = Engine.sideGains[side].crown;
    }
    child.flags = side ^ SideToMoveBit;
    return gain;
}

// The two squares a step touches, the one it leaves and the one it reaches, by
// square and direction; 0 where the step leaves the board.
inline constexpr std::array<std::array<uint32_t, DirectionCount>, SquareCount> StepSquares = [] {
    std::array<std::array<uint32_t, DirectionCount>, SquareCount> table{};
    for (int32_t s = 0; s < SquareCount; ++s) {
        for (int32_t d = 0; d < DirectionCount; ++d) {
            if (Neighbour[s][d] >= 0) table[s][d] = SquareBit[s] | SquareBit[Neighbour[s][d]];
        }
    }
    return table;
}();

// What the horizon children of StepsToHorizon read of a position, worked out
// once for all its steps. Mover is the side that steps, Other the side whose
// horizon node each step leaves.
template <bool Max, uint32_t Mover>
struct StepHorizon {
    static constexpr uint32_t Other = Mover ^ 1;
    // The directions of the other side's men, then those only its kings use.
    static constexpr int Forward0 = Other == 0 ? 0 : 2, Forward1 = Forward0 + 1;
    static constexpr int Back0 = Other == 0 ? 2 : 0, Back1 = Back0 + 1;

    uint32_t mover, empty;
    // Squares next to the other side's pieces, where a piece of Mover can be
    // jumped: near its men and kings forward, near its kings backward.
    uint32_t near0, near1, nearBack0, nearBack1;
    // The squares the other side's pieces step to, and those of them where a
    // man is crowned.
    uint32_t stepTargets, crownTargets;
    // The men of Mover whose step crowns: those on the row before the far one.
    uint32_t crowningFrom;
    bool menOnly;  // no king on the board: every capture takes a man
    int32_t start, score, leastCapture, otherMan, otherCrown, moverCrown;

    StepHorizon(const CheckersPosition& position, int32_t nodeScore) : score(nodeScore) {
        mover = Mover == 0 ? position.side0Pieces : position.side1Pieces;
        const uint32_t other = Mover == 0 ? position.side1Pieces : position.side0Pieces;
        const uint32_t otherKings = other & position.kings;
        const uint32_t otherMen = other & ~position.kings;
        empty = ~(mover | other);
        near0 = Shift<Forward0>(other);
        near1 = Shift<Forward1>(other);
        nearBack0 = Shift<Back0>(otherKings);
        nearBack1 = Shift<Back1>(otherKings);
        const uint32_t manTargets = Other == 0 ? ShiftUp(otherMen) : ShiftDown(otherMen);
        stepTargets = manTargets | ShiftUp(otherKings) | ShiftDown(otherKings);
        crownTargets = manTargets & PromotionRows;
        crowningFrom = ~position.kings & (Mover == 0 ? 0x000000F0u : 0x0F000000u);
        menOnly = (otherKings | (position.kings & mover)) == 0;
        // The horizon nodes minimise when this node maximises.
        start = Max ? Engine.winScore[0] : Engine.lossScore[0];
        const SideGains& gains = Engine.sideGains[Other];
        leastCapture = Max ? gains.leastLower : gains.leastRaise;
        otherMan = gains.man;
        otherCrown = gains.crown;
        moverCrown = Engine.sideGains[Mover].crown;
    }

    // A horizon value as Horizon bounds it: never past the score of a side
    // without a move.
    int32_t Bounded(int32_t w) const { return Max ? (w < start ? w : start) : (w > start ? w : start); }

    // The value of the horizon child that the step of the piece on s in
    // direction d leaves, as Horizon gives it for bound best. Only for a
    // well-formed position whose other side's gains all push one way.
    // OtherKings says whether the other side has a king.
    template <bool OtherKings>
    int32_t Value(const CheckersPosition& position, int32_t s, int32_t d, int32_t best) const {
        const uint32_t moved = StepSquares[s][d];
        const bool crowning = ((crowningFrom >> s) & 1) != 0;
        const int32_t childScore = score + (crowning ? moverCrown : 0);
        const uint32_t moverAfter = mover ^ moved;
        const uint32_t emptyAfter = empty ^ moved;
        uint32_t jumps = Shift<Forward0>(near0 & moverAfter) | Shift<Forward1>(near1 & moverAfter);
        if (OtherKings) jumps |= Shift<Back0>(nearBack0 & moverAfter) | Shift<Back1>(nearBack1 & moverAfter);
        const uint32_t landings = jumps & emptyAfter;
        if (landings != 0) {
            const int32_t room = Max ? childScore - best : best - childScore;
            if (room <= leastCapture) return best;  // not kept, whatever the capture
            // Men taking men, as in Horizon.
            if (menOnly && !crowning)
                return Bounded(childScore + otherMan + ((landings & PromotionRows) ? otherCrown : 0));
            CheckersPosition child = position;
            MakeStep(child, s, d);
            int32_t gain;
            ExtremeGain<!Max>(child, gain);
            return Bounded(childScore + gain);
        }
        if ((stepTargets & emptyAfter) == 0) return start;
        return Bounded(childScore + ((crownTargets & emptyAfter) ? otherCrown : 0));
    }
};

// The steps of a node at depth 1 by side Mover. Each child is a horizon node
// of the other side, which the step leaves as it was: its pieces, its kings
// and the squares its pieces look at do not change, only which of those
// squares hold a piece of Mover and which are empty. So what the horizon reads
// of the other side is worked out once for all the steps (StepHorizon), and
// each child costs a few masks. Values as Horizon gives them. A position whose
// sides share a square or whose kings lie outside its pieces, which only a
// fuzzer makes, has its children made and valued one by one instead.
template <bool Max, uint32_t Mover>
int32_t StepsToHorizon(const CheckersPosition& position, const uint32_t (&steps)[DirectionCount], int32_t score,
                       int32_t bound) {
    int32_t best = Max ? Engine.lossScore[1] : Engine.winScore[1];
    auto keep = [&](int32_t v) {
        if (!(Max ? v > best : v < best)) return false;
        best = v;
        return Max ? v >= bound : v <= bound;
    };
    const uint32_t mover = Mover == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t other = Mover == 0 ? position.side1Pieces : position.side0Pieces;
    const SideGains& gains = Engine.sideGains[Mover ^ 1];
    const bool wellFormed = (mover & other) == 0 && (position.kings & ~(mover | other)) == 0;
    if (!wellFormed || !(Max ? gains.lowersOnly : gains.raisesOnly)) {
        VisitBackwards(steps, [&](int32_t s, int32_t d) {
            CheckersPosition child = position;
            const int32_t childScore = score + MakeStep(child, s, d);
            return keep(Horizon<!Max>(child, childScore, best));
        });
        return best;
    }
    const StepHorizon<Max, Mover> horizon(position, score);
    // The other side's gains all push the value away from what this node wants,
    // so a child that does not crown is worth no better than this node's score
    // unless its step leaves the other side without a move, and with two of the
    // other side's step squares empty no step fills them both. So once best has
    // reached the node's score, with no crowning step left (the steps go by
    // rising square), no later child can be kept: they are counted as visited
    // without being valued. crowningSteps is all ones where that never holds.
    const uint32_t open = horizon.stepTargets & horizon.empty;
    const uint32_t crowningSteps =
        (open & (open - 1)) != 0 ? horizon.crowningFrom & (steps[0] | steps[1] | steps[2] | steps[3]) : ~0u;
    int32_t visited = 0;
    bool restLose = false;
    auto take = [&](int32_t s, int32_t v) {
        ++visited;
        if (keep(v)) return true;
        restLose = (crowningSteps >> s) == 0 && (Max ? best >= score : best <= score);
        return restLose;
    };
    if ((other & position.kings) != 0) {
        VisitBackwards(
            steps, [&](int32_t s, int32_t d) { return take(s, horizon.template Value<true>(position, s, d, best)); });
    } else {
        VisitBackwards(
            steps, [&](int32_t s, int32_t d) { return take(s, horizon.template Value<false>(position, s, d, best)); });
    }
    Engine.searchNodeCount += restLose ? CountBits(steps[0], steps[1], steps[2], steps[3]) : visited;
    return best;
}

// From a filter of this many lines on, some 32k entries, a probe's reads
// mostly miss the nearest caches, and fetching them ahead pays.
constexpr int32_t PrefetchedFilterLines = 2048;

// The loop over the moves of a node without a pending capture, in the order
// of its list read backwards, taken straight from the masks: a cut-off after
// the first few moves then costs no list. At depth 1, where every child that
// passes the turn is a horizon node, the loop is a separate one.
template <bool Max, bool AtHorizon>
int32_t MaskChildrenAt(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound) {
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
    int32_t best = Max ? Engine.lossScore[depth] : Engine.winScore[depth];
    // The child's value, and whether it cuts the loop off.
    auto take = [&](const CheckersPosition& child, int32_t childScore) {
        const int32_t v = ChildAt<Max, AtHorizon>(child, depth, childScore, best);
        if (!(Max ? v > best : v < best)) return false;
        best = v;
        return Max ? v >= bound : v <= bound;
    };
    if (AtHorizon && moves.anyJump == 0) {
        return side == 0 ? StepsToHorizon<Max, 0>(position, moves.steps, score, bound)
                         : StepsToHorizon<Max, 1>(position, moves.steps, score, bound);
    }
    if (!AtHorizon && depth - 1 >= Engine.tableDepthFloor && Engine.table.filter.lineCount >= PrefetchedFilterLines) {
        // Every child probes the table, which has outgrown the nearest caches.
        // Each child is made one move before it is valued, and what its probe
        // reads is fetched while its elder sibling is searched; the values are
        // taken in the same order.
        CheckersPosition waiting{};
        int32_t waitingScore = 0;
        TableSlot waitingSlot{};
        bool anyWaiting = false;
        auto takeWaiting = [&]() {
            const int32_t v = (waiting.flags & CapturePendingBit)
                                  ? Node<Max>(waiting, depth, waitingScore, best, &waitingSlot)
                                  : Node<!Max>(waiting, depth - 1, waitingScore, best, &waitingSlot);
            if (!(Max ? v > best : v < best)) return false;
            best = v;
            return Max ? v >= bound : v <= bound;
        };
        auto ahead = [&](const CheckersPosition& child, int32_t childScore) {
            const int32_t childDepth = (child.flags & CapturePendingBit) ? depth : depth - 1;
            const TableSlot slot = TableSlotOf(child, childDepth);
            PrefetchSlot(Engine.table, childDepth, slot);
            const bool cut = anyWaiting && takeWaiting();
            waiting = child;
            waitingScore = childScore;
            waitingSlot = slot;
            anyWaiting = true;
            return cut;
        };
        const bool cut = moves.anyJump != 0
                             ? VisitBackwards(moves.jumps,
                                              [&](int32_t s, int32_t d) {
                                                  CheckersPosition child = position;
                                                  const int32_t childScore = score + MakeMove(child, MoveCode(s, d));
                                                  return ahead(child, childScore);
                                              })
                             : VisitBackwards(moves.steps, [&](int32_t s, int32_t d) {
                                   CheckersPosition child = position;
                                   const int32_t childScore = score + MakeStep(child, s, d);
                                   return ahead(child, childScore);
                               });
        if (!cut && anyWaiting) takeWaiting();
        return best;
    }
    if (moves.anyJump != 0) {
        VisitBackwards(moves.jumps, [&](int32_t s, int32_t d) {
            CheckersPosition child = position;
            const int32_t childScore = score + MakeMove(child, MoveCode(s, d));
            return take(child, childScore);
        });
    } else {
        VisitBackwards(moves.steps, [&](int32_t s, int32_t d) {
            CheckersPosition child = position;
            const int32_t childScore = score + MakeStep(child, s, d);
            return take(child, childScore);
        });
    }
    return best;
}

template <bool Max>
int32_t MaskChildren(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound) {
    if (depth - 1 <= 0) return MaskChildrenAt<Max, true>(position, depth, score, bound);
    return MaskChildrenAt<Max, false>(position, depth, score, bound);
}

// A node above the horizon (depth >= 1). A capture-pending node, with its one
// piece, lists its moves; any other takes them from the masks. A parent that
// has worked out the node's slot passes it.
template <bool Max>
int32_t Node(const CheckersPosition& position, int32_t depth, int32_t score, int32_t bound, const TableSlot* known) {
    ++Engine.searchNodeCount;
    const bool useTable = depth >= Engine.tableDepthFloor;
    TableSlot slot{};
    if (useTable) {
        slot = known != nullptr ? *known : TableSlotOf(position, depth);
        const int32_t stored = ProbeTable(position, depth, slot);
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
    if (useTable) StoreEntry(position, depth, slot, best);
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
    TableSlot slot{};
    if (useTable) {
        slot = TableSlotOf(position, depth);
        const int32_t stored = ProbeTable(position, depth, slot);
        if (stored != TableMiss) return stored;
    }
    const int32_t best = Children<Max>(position, list, count, depth, score, bound);
    if (useTable) StoreEntry(position, depth, slot, best);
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
    PrepareSideGains();  // the score values may have been set on their own
    return ListedNode<true>(position, list, count, depth, score, bound);
}

int32_t SearchMin(const CheckersPosition& position, const MoveList& list, int32_t count, int32_t depth, int32_t score,
                  int32_t bound) {
    PrepareSideGains();
    return ListedNode<false>(position, list, count, depth, score, bound);
}

}  // namespace checkers
