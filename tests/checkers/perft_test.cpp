// The engine's move generator against a deliberately plain one written here:
// an 8x8 array board that generates whole turns, with the same rules (men
// move and capture forward only, captures compulsory, a multiple jump goes on
// with the same piece, a crowning jump ends the turn, no longest-capture rule).
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/perft.h"

using namespace checkers;

namespace {

// Cells: 0 empty; 1 man and 2 king of side 0 (moving up, towards row 0);
// -1 man and -2 king of side 1 (moving down).
struct PlainBoard {
    int cell[8][8];
    int side;
};

bool OnBoard(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }
int Owner(int piece) { return piece > 0 ? 0 : 1; }

PlainBoard PlainOpening() {
    PlainBoard board{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if ((r + c) % 2 == 0) continue;
            if (r <= 2) board.cell[r][c] = -1;
            if (r >= 5) board.cell[r][c] = 1;
        }
    }
    board.side = 0;
    return board;
}

// The jumps the piece on (r, c) can make next, each as the board after it.
void AddJumpTurns(const PlainBoard& board, int r, int c, std::vector<PlainBoard>& turns) {
    const int piece = board.cell[r][c];
    const bool king = piece == 2 || piece == -2;
    const int forward = board.side == 0 ? -1 : 1;
    for (int dr = -1; dr <= 1; dr += 2) {
        if (!king && dr != forward) continue;
        for (int dc = -1; dc <= 1; dc += 2) {
            const int mr = r + dr, mc = c + dc, lr = r + 2 * dr, lc = c + 2 * dc;
            if (!OnBoard(lr, lc) || board.cell[lr][lc] != 0) continue;
            const int jumped = board.cell[mr][mc];
            if (jumped == 0 || Owner(jumped) == board.side) continue;
            PlainBoard next = board;
            next.cell[r][c] = 0;
            next.cell[mr][mc] = 0;
            next.cell[lr][lc] = piece;
            const bool crowns = !king && lr == (board.side == 0 ? 0 : 7);
            if (crowns) {
                next.cell[lr][lc] = piece * 2;
                next.side ^= 1;
                turns.push_back(next);
                continue;
            }
            const size_t before = turns.size();
            AddJumpTurns(next, lr, lc, turns);
            if (turns.size() == before) {
                next.side ^= 1;
                turns.push_back(next);
            }
        }
    }
}

std::vector<PlainBoard> PlainTurns(const PlainBoard& board) {
    std::vector<PlainBoard> turns;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int piece = board.cell[r][c];
            if (piece != 0 && Owner(piece) == board.side) AddJumpTurns(board, r, c, turns);
        }
    }
    if (!turns.empty()) return turns;
    const int forward = board.side == 0 ? -1 : 1;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int piece = board.cell[r][c];
            if (piece == 0 || Owner(piece) != board.side) continue;
            const bool king = piece == 2 || piece == -2;
            for (int dr = -1; dr <= 1; dr += 2) {
                if (!king && dr != forward) continue;
                for (int dc = -1; dc <= 1; dc += 2) {
                    const int tr = r + dr, tc = c + dc;
                    if (!OnBoard(tr, tc) || board.cell[tr][tc] != 0) continue;
                    PlainBoard next = board;
                    next.cell[r][c] = 0;
                    next.cell[tr][tc] = (!king && tr == (board.side == 0 ? 0 : 7)) ? piece * 2 : piece;
                    next.side ^= 1;
                    turns.push_back(next);
                }
            }
        }
    }
    return turns;
}

uint64_t PlainPerft(const PlainBoard& board, int depth) {
    if (depth == 0) return 1;
    uint64_t total = 0;
    for (const PlainBoard& next : PlainTurns(board)) total += PlainPerft(next, depth - 1);
    return total;
}

// The engine's record of a plain board: dark square (r, c) is square 4r + c/2.
CheckersPosition ToPosition(const PlainBoard& board) {
    CheckersPosition position = {0, 0, 0, static_cast<uint32_t>(board.side)};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int piece = board.cell[r][c];
            if (piece == 0) continue;
            const uint32_t bit = 1u << (4 * r + c / 2);
            (piece > 0 ? position.side0Pieces : position.side1Pieces) |= bit;
            if (piece == 2 || piece == -2) position.kings |= bit;
        }
    }
    return position;
}

// Rows as drawn, top first; only the dark squares are read.
// w/W: side 0 man/king, b/B: side 1 man/king, anything else empty.
PlainBoard FromDiagram(const char* const rows[8], int side) {
    PlainBoard board{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if ((r + c) % 2 == 0) continue;
            switch (rows[r][c]) {
            case 'w': board.cell[r][c] = 1; break;
            case 'W': board.cell[r][c] = 2; break;
            case 'b': board.cell[r][c] = -1; break;
            case 'B': board.cell[r][c] = -2; break;
            default: break;
            }
        }
    }
    board.side = side;
    return board;
}

TEST(CheckersPerft, OpeningMatchesPlainGeneratorToDepth8) {
    const PlainBoard plain = PlainOpening();
    ASSERT_EQ(ToPosition(plain), OpeningPosition);
    for (int depth = 0; depth <= 8; ++depth) {
        EXPECT_EQ(Perft(OpeningPosition, depth), PlainPerft(plain, depth)) << "depth " << depth;
    }
}

// The counts from the opening, deeper than the plain generator goes here.
TEST(CheckersPerft, OpeningCountsToDepth10) {
    const uint64_t counts[] = {1, 7, 49, 302, 1469, 7361, 36768, 179740, 845931, 3963680, 18391564};
    for (int depth = 0; depth <= 10; ++depth)
        EXPECT_EQ(Perft(OpeningPosition, depth), counts[depth]) << "depth " << depth;
}

// Kings both ways, branching multiple jumps, crowning jumps and blocked
// landings, for either side to move.
TEST(CheckersPerft, HandMadePositionsMatchPlainGenerator) {
    struct Case {
        const char* name;
        const char* rows[8];
        int side;
        int depth;
    };
    const Case cases[] = {
        {"branching jumps of a king",
         {"-.-.-.-.", ".-b-b-.-", "-.-.-.-.", ".-b-b-.-", "-.-W-.-.", ".-b-b-.-", "-.-.-.-w", "w-.-.-.-"},
         0,
         6},
        {"men jumping into the crowning row",
         {"-.-.-.-.", "b-b-.-.-", "-w-w-.-.", ".-.-.-b-", "-.-.-w-.", ".-b-.-.-", "-w-.-.-.", ".-.-.-.-"},
         0,
         7},
        {"side 1 to move with kings on both sides",
         {"-.-.-B-.", ".-.-.-.-", "-b-b-.-.", ".-w-.-.-", "-.-.-W-.", ".-w-.-b-", "-.-.-w-.", ".-B-.-.-"},
         1,
         6},
    };
    for (const Case& c : cases) {
        const PlainBoard plain = FromDiagram(c.rows, c.side);
        const CheckersPosition position = ToPosition(plain);
        for (int depth = 1; depth <= c.depth; ++depth) {
            ASSERT_EQ(Perft(position, depth), PlainPerft(plain, depth)) << c.name << " depth " << depth;
        }
    }
}

// Positions met in random games, kings and long jumps included.
TEST(CheckersPerft, RandomGamesMatchPlainGenerator) {
    std::mt19937 random(2024);
    int compared = 0;
    for (int game = 0; game < 40; ++game) {
        PlainBoard board = PlainOpening();
        for (int turn = 0; turn < 120; ++turn) {
            const std::vector<PlainBoard> turns = PlainTurns(board);
            const CheckersPosition position = ToPosition(board);
            ASSERT_EQ(Perft(position, 1), turns.size()) << "game " << game << " turn " << turn;
            if (turn % 10 == 5) {
                ASSERT_EQ(Perft(position, 3), PlainPerft(board, 3)) << "game " << game << " turn " << turn;
                ++compared;
            }
            if (turns.empty()) break;
            board = turns[random() % turns.size()];
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
