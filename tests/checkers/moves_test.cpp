/*
 * Checks the engine's move listing, move making and gain scoring, first on small hand-set
 * positions with known answers and then over random games. The fixture sets the score values that
 * the expected gains rest on, since they outlive a single test. Listing runs first on a position,
 * and a listed move then goes to MoveGain, which returns the gain, and to MakeMove, which returns
 * it too but changes the position in place. Tests that need the earlier position therefore play
 * the move on a copy.
 */
#include <bit>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/engine/moves.h"
#include "test_positions.h"

using namespace checkers;

namespace {

// Copies just the first count entries, as the rest of the MoveList holds no moves for this
// position. The vector can then be compared whole, length and order included.
std::vector<CheckersMove> Listed(const CheckersPosition& position) {
    MoveList list;
    const int32_t count = ListMoves(position, list);
    return {list.begin(), list.begin() + count};
}

// The square sits in the low bits and the direction from bit 16 up, so M(22, 1) is 65536 + 22 =
// 65558. Direction bit 1 set means towards higher rows, bit 0 set towards higher columns.
constexpr CheckersMove M(int square, int direction) { return MoveCode(square, direction); }

class CheckersMoves : public ::testing::Test {
protected:
    // The random games below end on SetScoreValues(1), which flips the sign of every gain, so each
    // test starts by putting the values back.
    void SetUp() override { SetScoreValues(0); }
};

TEST_F(CheckersMoves, MoveCodeLayout) {
    EXPECT_EQ(M(22, 1), (1u << 16) + 22u);
    EXPECT_EQ(MoveSquare(M(22, 1)), 22);
    EXPECT_EQ(MoveDirection(M(22, 1)), 1);
}

// The comparison depends on order: squares run from the highest down, and each square's directions
// run upward.
TEST_F(CheckersMoves, ListOrders) {
    struct Case {
        const char* name;
        CheckersPosition position;
        std::vector<CheckersMove> moves;
    };
    // In the second case 29 and 28 have free steps and come before 21, but 21 jumps 17 and lands
    // on the empty 14, so that jump alone remains.
    const Case cases[] = {
        {"opening", OpeningPosition, {M(23, 0), M(23, 1), M(22, 0), M(22, 1), M(21, 0), M(21, 1), M(20, 1)}},
        {"a capture drops the steps listed before it", Position({21, 28, 29}, {17}), {M(21, 1)}},
        {"a jump landing off the board is no capture", Position({16}, {12}), {M(16, 1)}},
        {"a lone king steps four ways", Position({13}, {}, {13}), {M(13, 0), M(13, 1), M(13, 2), M(13, 3)}},
        {"side 1 captures forward", Position({13}, {9}, {}, 1), {M(9, 2)}},
        {"captures of several pieces, highest square first",
         Position({30, 18, 17}, {13, 14, 21, 22}, {17}),
         {M(18, 0), M(17, 0), M(17, 1), M(17, 2), M(17, 3)}},
        {"a man does not capture backwards", Position({13}, {17}), {M(13, 0), M(13, 1)}},
        {"capture pending lists only that piece's jumps",
         {Squares({15, 30}), Squares({10, 3, 26}), 0, CapturePendingBit + (15u << 16)},
         {M(15, 0)}},
        {"no moves for a side without pieces", Position({}, {5}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(c.position), c.moves) << c.name;
}

// A board read from the screen can hold more pieces than a game allows: 16
// kings on the even rows have 49 steps, more than 12 pieces a side could offer.
TEST_F(CheckersMoves, CrowdedBoardFitsTheList) {
    CheckersPosition crowded = {0, 0, 0, 0};
    for (int s = 0; s < 32; ++s) {
        if ((s / 4) % 2 == 0) crowded.side0Pieces |= 1u << s;
    }
    crowded.kings = crowded.side0Pieces;
    // Row 0 gives 7 steps, as its king at the right edge has one way down and the other three have
    // two. Rows 2, 4 and 6 give 7 up and 7 down each, so 7 + 3 * 14 = 49.
    EXPECT_EQ(Listed(crowded).size(), 49u);
}

TEST_F(CheckersMoves, DoubleJumpKeepsTheTurnThenPasses) {
    // The man on 22 jumps 18 to 15, then 10 to 6. The man on 30 never moves: it shows that a
    // pending capture binds the turn to the jumping piece.
    CheckersPosition position = Position({22, 30}, {18, 10, 3});
    ASSERT_EQ(Listed(position), std::vector<CheckersMove>{M(22, 1)});
    EXPECT_EQ(MakeMove(position, M(22, 1)), 2);
    // Bit 0 stays clear because side 0 is still to move, and the upper half holds the square that
    // must jump again.
    EXPECT_EQ(position.flags, CapturePendingBit + (15u << 16));
    EXPECT_EQ(position.side0Pieces, Squares({15, 30}));
    EXPECT_EQ(position.side1Pieces, Squares({10, 3}));

    ASSERT_EQ(Listed(position), std::vector<CheckersMove>{M(15, 0)});
    EXPECT_EQ(MakeMove(position, M(15, 0)), 2);
    // Flags of exactly 1 mean that side 1 is to move and that neither the pending bit nor the old
    // square is left behind.
    EXPECT_EQ(position, (CheckersPosition{Squares({6, 30}), Squares({3}), 0, 1}));
}

TEST_F(CheckersMoves, GainsAndResultingPositions) {
    struct Case {
        const char* name;
        CheckersPosition before;
        CheckersMove move;
        int32_t gain;
        CheckersPosition after;
    };
    // A captured man counts 2, a captured king 3 and a crowning 1, negated when side 1 moves. The
    // crowning jump thus gains 2 + 1 = 3.
    const Case cases[] = {
        {"plain step", OpeningPosition, M(21, 1), 0, {0xFFF00000 ^ Squares({21, 17}), 0x00000FFF, 0, 1}},
        // The new king on 1 could jump 5, but crowning ends the turn.
        {"a crowning jump ends the turn", Position({10}, {6, 5}), M(10, 0), 3, Position({1}, {5}, {1}, 1)},
        {"step to the far row crowns, left", Position({5}, {}), M(5, 0), 1, Position({0}, {}, {0}, 1)},
        {"step to the far row crowns, right", Position({5}, {}), M(5, 1), 1, Position({1}, {}, {1}, 1)},
        {"a king reaching the far row gains nothing", Position({5}, {}, {5}), M(5, 0), 0, Position({0}, {}, {0}, 1)},
        {"jumping a king", Position({21}, {17}, {17}), M(21, 1), 3, Position({14}, {}, {}, 1)},
        {"a king's crown moves with it", Position({21}, {17, 30}, {21, 30}), M(21, 1), 2,
         Position({14}, {30}, {14, 30}, 1)},
        {"side 1 jump counts against the root side", Position({13}, {9}, {}, 1), M(9, 2), -2,
         Position({}, {16}, {}, 0)},
        {"side 1 crowns on row 7", Position({}, {25}, {}, 1), M(25, 2), -1, Position({}, {29}, {29}, 0)},
        {"a king continues a jump backwards",
         Position({21}, {17, 18}, {21}),
         M(21, 1),
         2,
         {Squares({14}), Squares({18}), Squares({14}), CapturePendingBit + (14u << 16)}},
        {"a man does not continue backwards", Position({21}, {17, 18}), M(21, 1), 2, Position({14}, {18}, {}, 1)},
        {"continuation from a capture-pending state",
         {Squares({15}), Squares({10}), 0, CapturePendingBit + (15u << 16)},
         M(15, 0),
         2,
         Position({6}, {}, {}, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveGain(c.before, c.move), c.gain) << c.name;
        CheckersPosition position = c.before;
        EXPECT_EQ(MakeMove(position, c.move), c.gain) << c.name;
        EXPECT_EQ(position, c.after) << c.name;
    }
}

// Random games: every listed move is legal in the sense of the masks, MoveGain
// agrees with MakeMove, and the gain equals the material that changed hands.
TEST_F(CheckersMoves, GainsAgreeOverRandomGames) {
    // The fixed seed replays the same games on every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    int checkedMoves = 0;
    for (int game = 0; game < 300; ++game) {
        SetScoreValues(game % 2);
        const int sign = game % 2 == 0 ? 1 : -1;
        CheckersPosition position = OpeningPosition;
        for (int ply = 0; ply < 300; ++ply) {
            MoveList list;
            const int32_t count = ListMoves(position, list);
            // Leaving here also keeps the random pick below from dividing by zero.
            if (count == 0) break;
            for (int32_t i = 0; i < count; ++i) {
                CheckersPosition child = position;
                const int32_t gain = MakeMove(child, list[i]);
                ASSERT_EQ(MoveGain(position, list[i]), gain);

                const uint32_t side = position.flags & SideToMoveBit;
                const uint32_t opponentBefore = side ? position.side0Pieces : position.side1Pieces;
                const uint32_t opponentAfter = side ? child.side0Pieces : child.side1Pieces;
                const uint32_t ownBefore = side ? position.side1Pieces : position.side0Pieces;
                const uint32_t ownAfter = side ? child.side1Pieces : child.side0Pieces;
                const uint32_t taken = opponentBefore & ~opponentAfter;
                // Kings are looked up in the position before the move, since a captured king's bit
                // is gone from the child.
                const int kingsTaken = std::popcount(taken & position.kings);
                const int menTaken = std::popcount(taken) - kingsTaken;
                // A king that moves leaves its side's king count unchanged, so the difference is 1
                // only when a man was crowned.
                const int crowned = std::popcount(ownAfter & child.kings) - std::popcount(ownBefore & position.kings);
                // A man of side 1 that takes a man and crowns gives -(2 + 1) = -3 in even games
                // and 3 in odd ones.
                const int expected = sign * (2 * menTaken + 3 * kingsTaken + crowned) * (side ? -1 : 1);
                ASSERT_EQ(gain, expected);

                // Whatever the move, no square may belong to both sides, no king bit may stand on
                // an empty square, and the mover keeps all its pieces.
                ASSERT_EQ(child.side0Pieces & child.side1Pieces, 0u);
                ASSERT_EQ(child.kings & ~(child.side0Pieces | child.side1Pieces), 0u);
                ASSERT_EQ(std::popcount(ownAfter), std::popcount(ownBefore));
                if (child.flags & CapturePendingBit) {
                    ASSERT_EQ(child.flags & ~(0xFFFF0000u | 3u), 0u);
                    ASSERT_EQ(child.flags & SideToMoveBit, side);
                    // The pending square must hold a piece of the side that just jumped, as the
                    // next listing starts from it.
                    ASSERT_TRUE(ownAfter & SquareBit[PendingSquare(child.flags)]);
                } else {
                    ASSERT_EQ(child.flags, side ^ 1u);
                }
                ++checkedMoves;
            }
            MakeMove(position, list[random() % count]);
        }
    }
    // Guards against games that end early and leave the checks above almost unused.
    EXPECT_GT(checkedMoves, 10000);
}

}  // namespace
