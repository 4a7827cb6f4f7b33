#include "games/checkers/draughts_opponent.h"

#include <utility>

namespace draughts {

namespace {

constexpr int ManValue = 100;
constexpr int KingValue = 150;
constexpr int WinValue = 100000;

// The value of `position` for `side` with `depth` turns still to look at. Alpha-beta
// only saves work: it gives the same values as plain minimax.
int Value(const Position& position, Side side, int depth, int alpha, int beta) {
    MoveSet moves;
    position.LegalMoves(moves);
    const bool ours = position.ToMove() == side;
    if (moves.count == 0) return ours ? -WinValue - depth : WinValue + depth;  // sooner counts for more
    if (depth == 0) return Material(position, side);
    int best = ours ? -2 * WinValue : 2 * WinValue;
    for (int i = 0; i < moves.count; ++i) {
        Position next = position;
        const MoveEffect effect = next.Play(moves.moves[size_t(i)]);
        const int v = Value(next, side, effect.turnPasses ? depth - 1 : depth, alpha, beta);
        if (ours) {
            if (v > best) best = v;
            if (best > alpha) alpha = best;
        } else {
            if (v < best) best = v;
            if (best < beta) beta = best;
        }
        if (alpha >= beta) break;
    }
    return best;
}

}  // namespace

int Material(const Position& position, Side side) {
    int value = 0;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            const Piece p = position.At(row, col);
            if (p == Piece::None) continue;
            const int worth = IsKing(p) ? KingValue : ManValue;
            value += BelongsTo(p, side) ? worth : -worth;
        }
    return value;
}

Move ChooseOpponentMove(const Position& position, const Opponent& opponent, std::mt19937& rng) {
    MoveSet moves;
    position.LegalMoves(moves);
    if (moves.count <= 1 || opponent.depth <= 0) {
        std::uniform_int_distribution<int> pick(0, moves.count - 1);
        return moves.moves[size_t(moves.count <= 1 ? 0 : pick(rng))];
    }
    // A random order first, so that the first of equally good moves is a random one.
    for (int i = moves.count - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(moves.moves[size_t(i)], moves.moves[size_t(pick(rng))]);
    }
    const Side side = position.ToMove();
    const int depth = opponent.depth > MaxOpponentDepth ? MaxOpponentDepth : opponent.depth;
    int best = -2 * WinValue - 1, chosen = 0;
    for (int i = 0; i < moves.count; ++i) {
        Position next = position;
        const MoveEffect effect = next.Play(moves.moves[size_t(i)]);
        // With best as the lower bound a move no better than best is only shown to be so.
        const int v = Value(next, side, effect.turnPasses ? depth - 1 : depth, best, 2 * WinValue);
        if (v > best) {
            best = v;
            chosen = i;
        }
    }
    return moves.moves[size_t(chosen)];
}

}  // namespace draughts
