#include "checkers/engine/strong_turns.h"

#include "checkers/engine/masks.h"

namespace checkers {

namespace {

// What stays fixed while one piece's series of jumps is followed.
struct JumpSeries {
    TurnList& list;
    uint32_t ownOthers;  // the mover's other pieces; the square left is empty
    uint32_t kings;      // the kings before the turn
    int32_t from;
    int32_t firstDirection, lastDirection;
    bool king;
};

void AddTurn(TurnList& list, const StrongTurn& turn) {
    // Two orders of the same jumps end in the same position: listed once.
    for (int32_t i = 0; i < list.count; ++i) {
        const StrongTurn& t = list.turns[i];
        if (t.moverChange == turn.moverChange && t.opponentChange == turn.opponentChange &&
            t.kingChange == turn.kingChange)
            return;
    }
    if (list.count < TurnListCapacity) list.turns[list.count++] = turn;
}

void AddSeriesEnd(const JumpSeries& series, int32_t at, uint32_t taken, bool crowns) {
    StrongTurn turn{};
    turn.moverChange = SquareBit[series.from] ^ SquareBit[at];
    turn.opponentChange = taken;
    turn.kingChange = (series.king ? turn.moverChange : 0) | (taken & series.kings) | (crowns ? SquareBit[at] : 0);
    turn.from = static_cast<uint8_t>(series.from);
    turn.to = static_cast<uint8_t>(at);
    turn.captures = static_cast<uint8_t>(BitCount(taken));
    turn.crowns = crowns ? 1 : 0;
    AddTurn(series.list, turn);
}

// Follows the series from the piece now on `at` with the opponent's pieces
// `opponent` still standing and `taken` already jumped. The jumped pieces
// leave the board at once, so their squares are free to land on.
void FollowJumps(const JumpSeries& series, int32_t at, uint32_t opponent, uint32_t taken) {
    bool jumped = false;
    for (int32_t d = series.firstDirection; d <= series.lastDirection; ++d) {
        const int32_t over = Neighbour[at][d];
        if (over < 0 || !(opponent & SquareBit[over])) continue;
        const int32_t land = Neighbour[over][d];
        if (land < 0 || ((series.ownOthers | opponent) & SquareBit[land])) continue;
        jumped = true;
        if (!series.king && (SquareBit[land] & PromotionRows)) {
            // Crowning ends the turn.
            AddSeriesEnd(series, land, taken | SquareBit[over], true);
            continue;
        }
        FollowJumps(series, land, opponent & ClearBit[over], taken | SquareBit[over]);
    }
    if (!jumped && taken != 0) AddSeriesEnd(series, at, taken, false);
}

void AddJumpsFrom(TurnList& list, const CheckersPosition& position, int32_t from, uint32_t side, uint32_t own,
                  uint32_t opponent) {
    const bool king = (position.kings & SquareBit[from]) != 0;
    const int32_t manFirst = static_cast<int32_t>(side) * 2;
    const JumpSeries series{
        list, own & ClearBit[from], position.kings, from, king ? 0 : manFirst, king ? 3 : manFirst + 1, king};
    FollowJumps(series, from, opponent, 0);
}

}  // namespace

bool HasCapture(const CheckersPosition& position) {
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;
    return FindSideMoves(side, own, opponent, position.kings).anyJump != 0;
}

void GenerateTurns(const CheckersPosition& position, TurnList& list) {
    list.count = 0;
    const uint32_t side = position.flags & SideToMoveBit;
    const uint32_t own = side == 0 ? position.side0Pieces : position.side1Pieces;
    const uint32_t opponent = side == 0 ? position.side1Pieces : position.side0Pieces;

    if (position.flags & CapturePendingBit) {
        const int32_t s = PendingSquare(position.flags);
        if (s >= 0 && s < SquareCount && (own & SquareBit[s])) AddJumpsFrom(list, position, s, side, own, opponent);
        return;
    }

    const SideMoves moves = FindSideMoves(side, own, opponent, position.kings);
    if (moves.anyJump != 0) {
        uint32_t pieces = moves.anyJump;
        while (pieces != 0) {
            const int32_t s = 31 - std::countl_zero(pieces);
            pieces &= ClearBit[s];
            AddJumpsFrom(list, position, s, side, own, opponent);
        }
        return;
    }

    uint32_t pieces = moves.steps[0] | moves.steps[1] | moves.steps[2] | moves.steps[3];
    while (pieces != 0) {
        const int32_t s = 31 - std::countl_zero(pieces);
        pieces &= ClearBit[s];
        const bool king = (position.kings & SquareBit[s]) != 0;
        for (int32_t d = 0; d < DirectionCount; ++d) {
            if (!((moves.steps[d] >> s) & 1)) continue;
            const int32_t t = Neighbour[s][d];
            const bool crowns = !king && (SquareBit[t] & PromotionRows);
            StrongTurn& turn = list.turns[list.count++];
            turn.moverChange = SquareBit[s] | SquareBit[t];
            turn.opponentChange = 0;
            turn.kingChange = king ? turn.moverChange : (crowns ? SquareBit[t] : 0);
            turn.from = static_cast<uint8_t>(s);
            turn.to = static_cast<uint8_t>(t);
            turn.captures = 0;
            turn.crowns = crowns ? 1 : 0;
        }
    }
}

}  // namespace checkers
