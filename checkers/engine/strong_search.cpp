#include "checkers/engine/strong_search.h"

#include <cstring>

#include "checkers/engine/endgame.h"
#include "checkers/engine/masks.h"
#include "checkers/engine/strong_hash.h"
#include "checkers/engine/strong_state.h"

namespace checkers {

StrongEngineState Strong;

namespace {

// The table must be empty before any search reads it.
const bool strongResetAtStart = (ResetStrongEngine(), true);

constexpr int32_t Infinity = StrongMateScore + 1;

// The draw after 50 turns of each side without a capture or a crowning.
constexpr int32_t QuietTurnsForDraw = 100;

// The clock is read once every so many nodes.
constexpr uint64_t NodesPerClockCheck = 2048;

// A new iteration is begun only while less than this share of the budget
// (in hundredths) is spent: the next one usually takes longer than all
// before it together.
constexpr int64_t IterationStartShare = 45;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void CheckLimits() {
    if (Strong.nodes < Strong.nextClockCheck) return;
    Strong.nextClockCheck = Strong.nodes + NodesPerClockCheck;
    if (Strong.limits.maxNodes != 0 && Strong.nodes >= Strong.limits.maxNodes) Strong.stopped = true;
    if (Strong.limits.moveMilliseconds > 0 && SecondsSince(Strong.started) * 1000 >= Strong.limits.moveMilliseconds)
        Strong.stopped = true;
}

// Wins and losses are stored counted from the position itself, so that the
// same entry serves at any distance from the root.
int32_t ScoreToTable(int32_t score, int32_t ply) {
    if (score >= StrongMateBound) return score + ply;
    if (score <= -StrongMateBound) return score - ply;
    return score;
}

int32_t ScoreFromTable(int32_t score, int32_t ply) {
    if (score >= StrongMateBound) return score - ply;
    if (score <= -StrongMateBound) return score + ply;
    return score;
}

// The position at ply was seen before with the same side to move, since the
// last turn that could not be taken back (`reversible` turns ago).
bool Repeated(int32_t ply, int32_t reversible) {
    const uint64_t key = Strong.pathKeys[ply];
    for (int32_t back = 2; back <= reversible; back += 2) {
        const int32_t i = ply - back;
        if (i >= 0) {
            if (Strong.pathKeys[i] == key) return true;
        } else if (Strong.game.earlierCount + i >= 0) {
            if (Strong.game.earlierKeys[Strong.game.earlierCount + i] == key) return true;
        }
    }
    return false;
}

constexpr uint16_t TurnTag(const StrongTurn& turn) { return static_cast<uint16_t>(turn.from | (turn.to << 8)); }

// Order of trial: the table's turn, the captures taking most, crownings, the
// killers of this ply, then the history of cut-offs.
void ScoreTurns(const CheckersPosition& p, const TurnList& list, int32_t* order, uint8_t tableTurn, int32_t ply) {
    const uint32_t side = p.flags & SideToMoveBit;
    for (int32_t i = 0; i < list.count; ++i) {
        const StrongTurn& t = list.turns[i];
        int32_t score;
        if (i == tableTurn) {
            score = 1 << 30;
        } else if (t.captures) {
            score = (1 << 26) + 64 * t.captures + 16 * BitCount(t.opponentChange & p.kings) + t.crowns;
        } else if (t.crowns) {
            score = 1 << 25;
        } else if (TurnTag(t) == Strong.killers[ply][0]) {
            score = (1 << 24) + 1;
        } else if (TurnTag(t) == Strong.killers[ply][1]) {
            score = 1 << 24;
        } else {
            score = Strong.history[side][t.from][t.to];
        }
        order[i] = score;
    }
}

// The index of the best-ordered turn not yet tried, which is then marked.
int32_t NextTurn(int32_t* order, int32_t count) {
    int32_t best = -1;
    for (int32_t i = 0; i < count; ++i)
        if (order[i] != INT32_MIN && (best < 0 || order[i] > order[best])) best = i;
    order[best] = INT32_MIN;
    return best;
}

void NoteCutoff(const CheckersPosition& p, const StrongTurn& t, int32_t depth, int32_t ply) {
    if (t.captures || t.crowns) return;
    const uint16_t tag = TurnTag(t);
    if (Strong.killers[ply][0] != tag) {
        Strong.killers[ply][1] = Strong.killers[ply][0];
        Strong.killers[ply][0] = tag;
    }
    int32_t& h = Strong.history[p.flags & SideToMoveBit][t.from][t.to];
    h += depth * depth;
    if (h > (1 << 22)) {
        // Keep the history below the killers' band.
        for (auto& bySide : Strong.history)
            for (auto& byFrom : bySide)
                for (int32_t& v : byFrom) v /= 2;
    }
}

int32_t EndgameScore(const EndgameValue& v, int32_t ply) {
    if (v.outcome == EndgameOutcome::Draw) return 0;
    const int32_t score = StrongMateScore - (ply + v.turns);
    return v.outcome == EndgameOutcome::Win ? score : -score;
}

struct NodeGame {
    int32_t quiet;       // turns since the last capture or crowning
    int32_t reversible;  // turns since the last that moved a man or took a piece
};

NodeGame AfterTurn(const CheckersPosition& p, const StrongTurn& t, NodeGame game) {
    const bool quiet = !t.captures && !t.crowns;
    const bool kingStep = quiet && (p.kings & SquareBit[t.from]);
    return {quiet ? game.quiet + 1 : 0, kingStep ? game.reversible + 1 : 0};
}

// Negamax value of p for its side to move, from ply plies below the root,
// with `depth` turns still to look ahead.
int32_t Node(const CheckersPosition& p, int32_t depth, int32_t alpha, int32_t beta, int32_t ply, NodeGame game,
             bool pvNode) {
    ++Strong.nodes;
    CheckLimits();
    if (Strong.stopped) return 0;
    if (Repeated(ply, game.reversible)) return 0;
    if (ply >= StrongMaxPly - 1) return Evaluate(p, Strong.weights);

    EndgameValue known;
    if (game.quiet < QuietTurnsForDraw && PieceCount(p) <= EndgameMaxPieces && ProbeEndgame(p, known))
        return EndgameScore(known, ply);

    if (depth <= 0) {
        // At the horizon a quiet position is judged as it stands, from the
        // masks alone; only captures are followed further.
        const uint32_t side = p.flags & SideToMoveBit;
        const SideMoves moves =
            FindSideMoves(side, side ? p.side1Pieces : p.side0Pieces, side ? p.side0Pieces : p.side1Pieces, p.kings);
        if (moves.anyJump == 0) {
            if ((moves.steps[0] | moves.steps[1] | moves.steps[2] | moves.steps[3]) == 0) return -StrongMateScore + ply;
            if (game.quiet >= QuietTurnsForDraw) return 0;
            // Right at the horizon, a capture the other side threatens is
            // met with one more turn: the position is not settled yet.
            const bool threatened = depth == 0 && Strong.options.threatExtension &&
                                    FindSideMoves(side ^ 1, side ? p.side0Pieces : p.side1Pieces,
                                                  side ? p.side1Pieces : p.side0Pieces, p.kings)
                                            .anyJump != 0;
            if (!threatened) return Evaluate(p, Strong.weights);
        }
    }

    TurnList& list = Strong.turns[ply];
    GenerateTurns(p, list);
    if (list.count == 0) return -StrongMateScore + ply;
    if (game.quiet >= QuietTurnsForDraw) return 0;
    const bool capturing = list.turns[0].captures != 0;

    // Captures past the horizon are not worth a place in the table.
    const bool useTable = depth > 0;
    const uint64_t key = Strong.pathKeys[ply];
    uint8_t tableTurn = NoStoredTurn;
    if (const StrongTableEntry* e = useTable ? ProbeStrongTable(Strong.table, key) : nullptr) {
        if (e->turn < list.count) tableTurn = e->turn;
        if (!pvNode && e->depth >= depth) {
            const int32_t s = ScoreFromTable(e->score, ply);
            if (e->bound == BoundExact || (e->bound == BoundLower && s >= beta) ||
                (e->bound == BoundUpper && s <= alpha))
                return s;
        }
    }

    int32_t* order = Strong.order[ply];
    ScoreTurns(p, list, order, tableTurn, ply);
    // A forced turn costs no depth.
    const int32_t nextDepth = depth - 1 + (list.count == 1 && depth > 0 && Strong.options.forcedTurnExtension ? 1 : 0);
    const int32_t alphaIn = alpha;
    int32_t best = -Infinity;
    uint8_t bestTurn = NoStoredTurn;
    for (int32_t tried = 0; tried < list.count; ++tried) {
        const int32_t i = NextTurn(order, list.count);
        const StrongTurn& t = list.turns[i];
        CheckersPosition child = p;
        PlayTurn(child, t);
        Strong.pathKeys[ply + 1] = StrongHash(child);
        if (nextDepth > 0) PrefetchStrongTable(Strong.table, Strong.pathKeys[ply + 1]);
        const NodeGame next = AfterTurn(p, t, game);
        int32_t v;
        if (tried == 0) {
            v = -Node(child, nextDepth, -beta, -alpha, ply + 1, next, pvNode);
        } else {
            // Late quiet turns are first looked at one turn shallower.
            const bool reduce = Strong.options.lateReductions && depth >= 3 && tried >= 3 && !capturing && !t.crowns &&
                                TurnTag(t) != Strong.killers[ply][0] && TurnTag(t) != Strong.killers[ply][1];
            v = -Node(child, nextDepth - (reduce ? 1 : 0), -alpha - 1, -alpha, ply + 1, next, false);
            if (reduce && v > alpha && !Strong.stopped)
                v = -Node(child, nextDepth, -alpha - 1, -alpha, ply + 1, next, false);
            if (v > alpha && v < beta && !Strong.stopped)
                v = -Node(child, nextDepth, -beta, -alpha, ply + 1, next, true);
        }
        if (Strong.stopped) return 0;
        if (v > best) {
            best = v;
            bestTurn = static_cast<uint8_t>(i);
            if (v > alpha) {
                alpha = v;
                if (v >= beta) {
                    NoteCutoff(p, t, depth, ply);
                    break;
                }
            }
        }
    }
    const StrongBound bound = best >= beta ? BoundLower : (best > alphaIn ? BoundExact : BoundUpper);
    if (useTable) StoreStrongTable(Strong.table, key, depth, ScoreToTable(best, ply), bound, bestTurn);
    return best;
}

// Deterministic shuffle of the root's first order, from the seed.
void StirRootOrder(int32_t* rootOrder, int32_t count, uint32_t seed) {
    uint32_t state = seed * 2654435761u + 1;
    for (int32_t i = count - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int32_t j =
            static_cast<int32_t>((static_cast<uint64_t>(state >> 8) * static_cast<uint32_t>(i + 1)) >> 24);
        const int32_t kept = rootOrder[i];
        rootOrder[i] = rootOrder[j];
        rootOrder[j] = kept;
    }
}

}  // namespace

void ResetStrongEngine() {
    ClearStrongTable(Strong.table);
    std::memset(Strong.killers, 0, sizeof(Strong.killers));
    std::memset(Strong.history, 0, sizeof(Strong.history));
    Strong.weights = DefaultEvalWeights;
    Strong.options = StrongSearchOptions{};
    Strong.limits = StrongLimits{};
    Strong.game = StrongGameContext{};
    Strong.nodes = 0;
    Strong.nextClockCheck = 0;
    Strong.stopped = false;
    Strong.player = StrongPlayerGame{};
    Strong.player.limits = StrongLimits{};
}

void InitStrongEngine() {
    BuildEndgameTable();
    ResetStrongEngine();
}

StrongResult StrongSearch(const CheckersPosition& root, const StrongLimits& limits, const StrongGameContext& game) {
    Strong.started = std::chrono::steady_clock::now();
    Strong.limits = limits;
    Strong.game = game;
    Strong.nodes = 0;
    Strong.nextClockCheck = NodesPerClockCheck;
    Strong.stopped = false;
    AgeStrongTable(Strong.table);
    std::memset(Strong.killers, 0, sizeof(Strong.killers));

    StrongResult result{};
    TurnList& list = Strong.turns[0];
    GenerateTurns(root, list);
    if (list.count == 0) {
        result.score = -StrongMateScore;
        return result;
    }
    result.hasTurn = true;
    result.turn = list.turns[0];
    if (list.count == 1) {
        result.seconds = SecondsSince(Strong.started);
        return result;
    }

    Strong.pathKeys[0] = StrongHash(root);
    int32_t rootOrder[TurnListCapacity];
    for (int32_t i = 0; i < list.count; ++i) rootOrder[i] = i;
    StirRootOrder(rootOrder, list.count, limits.seed);

    const NodeGame rootGame{game.quietTurns, game.earlierCount};
    const int32_t maxDepth = limits.maxDepth > 0 && limits.maxDepth < StrongMaxDepth ? limits.maxDepth : StrongMaxDepth;
    int32_t bestIndex = rootOrder[0], bestScore = -Infinity;
    for (int32_t depth = 1; depth <= maxDepth; ++depth) {
        int32_t alpha = -Infinity;
        const int32_t beta = Infinity;
        int32_t iterationBest = -1;
        for (int32_t k = 0; k < list.count; ++k) {
            const int32_t i = rootOrder[k];
            const StrongTurn& t = list.turns[i];
            CheckersPosition child = root;
            PlayTurn(child, t);
            Strong.pathKeys[1] = StrongHash(child);
            const NodeGame next = AfterTurn(root, t, rootGame);
            int32_t v;
            if (k == 0) {
                v = -Node(child, depth - 1, -beta, -alpha, 1, next, true);
            } else {
                v = -Node(child, depth - 1, -alpha - 1, -alpha, 1, next, false);
                if (v > alpha && !Strong.stopped) v = -Node(child, depth - 1, -beta, -alpha, 1, next, true);
            }
            if (Strong.stopped) break;
            if (v > alpha) {
                alpha = v;
                iterationBest = i;
                // The best so far is tried first in the next iteration.
                for (int32_t m = k; m > 0; --m) rootOrder[m] = rootOrder[m - 1];
                rootOrder[0] = i;
            }
        }
        if (iterationBest >= 0) {
            // An unfinished iteration still counts for a turn it has shown to
            // be better than the last one's best.
            bestIndex = iterationBest;
            bestScore = alpha;
        }
        if (Strong.stopped) break;
        result.depth = depth;
        // A win or loss seen to its end needs no deeper look.
        const int32_t magnitude = bestScore < 0 ? -bestScore : bestScore;
        if (magnitude >= StrongMateBound && StrongMateScore - magnitude < depth) break;
        if (limits.moveMilliseconds > 0 && SecondsSince(Strong.started) * 100 * 1000 >=
                                               static_cast<double>(limits.moveMilliseconds) * IterationStartShare)
            break;
    }
    result.turn = list.turns[bestIndex];
    result.score = bestScore;
    result.nodes = Strong.nodes;
    result.seconds = SecondsSince(Strong.started);
    return result;
}

}  // namespace checkers
