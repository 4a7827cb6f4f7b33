// The engine's ListMoves, MakeMove and MoveGain against a plain mover written
// here on an 8x8 array, one move at a time, over the positions of many random
// games: every list must be the same move for move, and every move must leave
// the same position with the same gain; the best gain found from the masks
// must be the best over the list.
//
// The run in ./check is short; CHECKERS_RANDOM_POSITIONS=N in the environment
// asks for a longer one (N positions).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/moves.h"

using namespace checkers;

namespace {

// Cells: 0 empty; 1 man and 2 king of side 0; -1 man and -2 king of side 1.
// pendingRow < 0 unless a jump must go on from (pendingRow, pendingColumn).
struct PlainBoard {
    int cell[8][8];
    int side;
    int pendingRow;
    int pendingColumn;
};

int RowOf(int square) { return square / 4; }
int ColumnOf(int square) { return 2 * (square % 4) + 1 - (square / 4) % 2; }
bool OnBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }
int Owner(int piece) { return piece > 0 ? 0 : 1; }
bool IsKing(int piece) { return piece == 2 || piece == -2; }
// Direction d: the row grows when bit 1 is set, the column when bit 0 is.
int RowStep(int d) { return (d & 2) ? 1 : -1; }
int ColumnStep(int d) { return (d & 1) ? 1 : -1; }
bool MayUse(int piece, int side, int d) { return IsKing(piece) || (side == 0 ? d < 2 : d >= 2); }

PlainBoard FromPosition(const CheckersPosition& position) {
    PlainBoard board{};
    for (int s = 0; s < 32; ++s) {
        const uint32_t bit = 1u << s;
        int piece = 0;
        if (position.side0Pieces & bit) piece = 1;
        if (position.side1Pieces & bit) piece = -1;
        if (position.kings & bit) piece *= 2;
        board.cell[RowOf(s)][ColumnOf(s)] = piece;
    }
    board.side = static_cast<int>(position.flags & 1);
    board.pendingRow = -1;
    if (position.flags & 2) {
        const int s = static_cast<int16_t>(position.flags >> 16);
        board.pendingRow = RowOf(s);
        board.pendingColumn = ColumnOf(s);
    }
    return board;
}

CheckersPosition ToPosition(const PlainBoard& board) {
    CheckersPosition position = {0, 0, 0, static_cast<uint32_t>(board.side)};
    for (int s = 0; s < 32; ++s) {
        const int piece = board.cell[RowOf(s)][ColumnOf(s)];
        if (piece == 0) continue;
        (piece > 0 ? position.side0Pieces : position.side1Pieces) |= 1u << s;
        if (IsKing(piece)) position.kings |= 1u << s;
    }
    if (board.pendingRow >= 0) {
        const int s = 4 * board.pendingRow + board.pendingColumn / 2;
        position.flags += 2 + (static_cast<uint32_t>(s) << 16);
    }
    return position;
}

bool CanJump(const PlainBoard& board, int r, int c, int d, int piece) {
    const int mr = r + RowStep(d), mc = c + ColumnStep(d);
    const int lr = mr + RowStep(d), lc = mc + ColumnStep(d);
    if (!OnBoard(lr, lc) || board.cell[lr][lc] != 0) return false;
    const int jumped = board.cell[mr][mc];
    return jumped != 0 && Owner(jumped) != board.side && MayUse(piece, board.side, d);
}

// The moves as the engine must list them: pieces from the highest square
// down, each piece's directions upward; only jumps when there is one; only
// the pending piece's jumps while a capture is pending.
std::vector<CheckersMove> PlainList(const PlainBoard& board) {
    std::vector<CheckersMove> steps, jumps;
    if (board.pendingRow >= 0) {
        const int r = board.pendingRow, c = board.pendingColumn;
        const int s = 4 * r + c / 2;
        // The pending piece moves by the side to move's rules, whatever stands there.
        const int piece = board.cell[r][c];
        const int asMoved = IsKing(piece) ? 2 : 1;
        for (int d = 0; d < 4; ++d) {
            if (CanJump(board, r, c, d, asMoved)) jumps.push_back(MoveCode(s, d));
        }
        return jumps;
    }
    for (int s = 31; s >= 0; --s) {
        const int r = RowOf(s), c = ColumnOf(s);
        const int piece = board.cell[r][c];
        if (piece == 0 || Owner(piece) != board.side) continue;
        for (int d = 0; d < 4; ++d) {
            if (!MayUse(piece, board.side, d)) continue;
            const int tr = r + RowStep(d), tc = c + ColumnStep(d);
            if (!OnBoard(tr, tc)) continue;
            if (board.cell[tr][tc] == 0) steps.push_back(MoveCode(s, d));
            if (CanJump(board, r, c, d, piece)) jumps.push_back(MoveCode(s, d));
        }
    }
    return jumps.empty() ? steps : jumps;
}

// Plays a listed move; returns the gain in captured men and kings and crownings.
struct PlainGain {
    int men, kings, crowned;
};

PlainGain PlainMake(PlainBoard& board, CheckersMove move) {
    const int s = MoveSquare(move), d = MoveDirection(move);
    const int r = RowOf(s), c = ColumnOf(s);
    int piece = board.cell[r][c];
    const int tr = r + RowStep(d), tc = c + ColumnStep(d);
    PlainGain gain{0, 0, 0};
    board.cell[r][c] = 0;
    board.pendingRow = -1;
    int er = tr, ec = tc;
    const bool jump = board.cell[tr][tc] != 0;
    if (jump) {
        (IsKing(board.cell[tr][tc]) ? gain.kings : gain.men) = 1;
        board.cell[tr][tc] = 0;
        er = tr + RowStep(d);
        ec = tc + ColumnStep(d);
    }
    const bool crowns = !IsKing(piece) && (er == 0 || er == 7);
    if (crowns) {
        piece *= 2;
        gain.crowned = 1;
    }
    board.cell[er][ec] = piece;
    if (jump && !crowns) {
        for (int e = 0; e < 4; ++e) {
            if (CanJump(board, er, ec, e, piece)) {
                board.pendingRow = er;
                board.pendingColumn = ec;
                return gain;
            }
        }
    }
    board.side ^= 1;
    return gain;
}

long PositionsToCompare() {
    const char* asked = std::getenv("CHECKERS_RANDOM_POSITIONS");
    if (asked != nullptr && std::atol(asked) > 0) return std::atol(asked);
    return 1000000;
}

TEST(CheckersMoveList, SameListsAndMovesAsThePlainMoverOverRandomGames) {
    const long wanted = PositionsToCompare();
    std::mt19937 random(20261223);
    long compared = 0, withKings = 0, pending = 0, sideOne = 0, withJumps = 0;
    MoveList list;
    for (int game = 0; compared < wanted; ++game) {
        // The score values go both ways, so the gains are checked with either sign.
        const int32_t sign = game % 2 == 0 ? 1 : -1;
        SetScoreValues(game % 2);
        CheckersPosition position = OpeningPosition;
        for (int ply = 0; ply < 400 && compared < wanted; ++ply) {
            const PlainBoard board = FromPosition(position);
            ASSERT_EQ(ToPosition(board), position);
            const std::vector<CheckersMove> expected = PlainList(board);
            const int32_t count = ListMoves(position, list);
            ASSERT_EQ(std::vector<CheckersMove>(list.begin(), list.begin() + count), expected)
                << "game " << game << " ply " << ply;
            ++compared;
            withKings += position.kings != 0;
            pending += (position.flags & CapturePendingBit) != 0;
            sideOne += position.flags & SideToMoveBit;
            // The search's horizon: the highest and lowest gain, from the masks.
            int32_t highest = 0, lowest = 0;
            ASSERT_EQ(ExtremeGain<true>(position, highest), count > 0);
            ASSERT_EQ(ExtremeGain<false>(position, lowest), count > 0);
            if (count == 0) break;
            int32_t listedHighest = MoveGain(position, list[0]), listedLowest = listedHighest;
            for (int32_t i = 1; i < count; ++i) {
                listedHighest = std::max(listedHighest, MoveGain(position, list[i]));
                listedLowest = std::min(listedLowest, MoveGain(position, list[i]));
            }
            ASSERT_EQ(highest, listedHighest) << "game " << game << " ply " << ply;
            ASSERT_EQ(lowest, listedLowest) << "game " << game << " ply " << ply;
            for (int32_t i = 0; i < count; ++i) {
                PlainBoard after = board;
                const PlainGain g = PlainMake(after, list[i]);
                withJumps += i == 0 && g.men + g.kings > 0;
                const int32_t gain = (board.side == 0 ? sign : -sign) * (2 * g.men + 3 * g.kings + g.crowned);
                CheckersPosition child = position;
                ASSERT_EQ(MoveGain(position, list[i]), gain) << "game " << game << " ply " << ply << " move " << i;
                ASSERT_EQ(MakeMove(child, list[i]), gain) << "game " << game << " ply " << ply << " move " << i;
                ASSERT_EQ(child, ToPosition(after)) << "game " << game << " ply " << ply << " move " << i;
            }
            MakeMove(position, list[random() % count]);
        }
    }
    // Random play reaches every kind of position the rules know.
    EXPECT_GT(withKings, compared / 4);
    EXPECT_GT(pending, compared / 100);
    EXPECT_GT(sideOne, compared / 3);
    EXPECT_GT(withJumps, compared / 10);
}

}  // namespace
