#include "checkers/engine/strong_move.h"

#include "checkers/engine/strong_hash.h"
#include "checkers/engine/strong_state.h"

namespace checkers {

namespace {

// Follows the jumps of ListMoves from position, one at a time, until one
// series ends in target; its moves are written from moves[depth] on.
int32_t FindSeries(const CheckersPosition& position, const CheckersPosition& target,
                   CheckersMove (&moves)[MaxJumpsPerTurn], int32_t depth) {
    if (depth >= MaxJumpsPerTurn) return 0;
    MoveList list;
    const int32_t count = ListMoves(position, list);
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition next = position;
        MakeMove(next, list[i]);
        moves[depth] = list[i];
        if (next.flags & CapturePendingBit) {
            const int32_t found = FindSeries(next, target, moves, depth + 1);
            if (found) return found;
        } else if (next == target) {
            return depth + 1;
        }
    }
    return 0;
}

// The opponent's turn since the last one chosen, as far as the board shows:
// what it means for the draw count and for repetitions.
void NoteOpponentTurn(StrongPlayerGame& game, const CheckersPosition& position) {
    const CheckersPosition& before = game.afterOwn;
    const bool fresh =
        !game.started || PieceCount(position) > PieceCount(before) || BitCount(position.kings) < BitCount(before.kings);
    if (fresh) {
        game.keyCount = 0;
        game.quietTurns = 0;
        return;
    }
    const bool took = PieceCount(position) != PieceCount(before);
    const bool crowned = BitCount(position.kings) != BitCount(before.kings);
    game.quietTurns = took || crowned ? 0 : game.quietTurns + 1;
    const uint32_t menNow = (position.side0Pieces | position.side1Pieces) & ~position.kings;
    const uint32_t menBefore = (before.side0Pieces | before.side1Pieces) & ~before.kings;
    if (took || menNow != menBefore || game.keyCount >= StrongGameMemory) {
        game.keyCount = 0;
    } else {
        game.keys[game.keyCount++] = StrongHash(before);
    }
}

void NoteOwnTurn(StrongPlayerGame& game, const CheckersPosition& position, const StrongTurn& turn) {
    const bool kingStep = !turn.captures && !turn.crowns && (position.kings & SquareBit[turn.from]);
    if (!kingStep || game.keyCount >= StrongGameMemory) {
        game.keyCount = 0;
    } else {
        game.keys[game.keyCount++] = StrongHash(position);
    }
    game.quietTurns = turn.captures || turn.crowns ? 0 : game.quietTurns + 1;
    game.afterOwn = position;
    game.afterOwn.flags &= SideToMoveBit;
    PlayTurn(game.afterOwn, turn);
    game.started = true;
}

}  // namespace

int32_t TurnAsMoves(const CheckersPosition& position, const StrongTurn& turn, CheckersMove (&moves)[MaxJumpsPerTurn]) {
    CheckersPosition target = position;
    PlayTurn(target, turn);
    return FindSeries(position, target, moves, 0);
}

void SetStrongPlayerLimits(const StrongLimits& limits) { Strong.player.limits = limits; }

void ForgetStrongGame() {
    const StrongLimits limits = Strong.player.limits;
    Strong.player = StrongPlayerGame{};
    Strong.player.limits = limits;
}

CheckersMove ChooseStrongMove(const CheckersPosition& position, const MoveList& list, int32_t count) {
    StrongPlayerGame& game = Strong.player;
    // The rest of a series already chosen.
    if (game.nextJump < game.jumpCount && position == game.beforeNextJump) {
        const CheckersMove move = game.jumps[game.nextJump++];
        MakeMove(game.beforeNextJump, move);
        return move;
    }
    game.jumpCount = game.nextJump = 0;

    NoteOpponentTurn(game, position);
    const StrongGameContext context{game.keys, game.keyCount, game.quietTurns};
    const StrongResult result = StrongSearch(position, game.limits, context);
    if (!result.hasTurn) return list[0];
    const int32_t jumps = TurnAsMoves(position, result.turn, game.jumps);
    bool listed = false;
    for (int32_t i = 0; i < count && jumps > 0; ++i) listed = listed || list[i] == game.jumps[0];
    if (!listed) return list[0];  // a list not of this position: any of its moves
    NoteOwnTurn(game, position, result.turn);
    game.jumpCount = jumps;
    game.nextJump = 1;
    game.beforeNextJump = position;
    MakeMove(game.beforeNextJump, game.jumps[0]);
    return game.jumps[0];
}

}  // namespace checkers
