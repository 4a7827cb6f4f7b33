// The strong engine: its whole turns against the stand-in game's own rules, the
// symmetry of its evaluation, its endgame table against a plain search, the
// wins it must find, and a search that allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "checkers/engine/endgame.h"
#include "checkers/engine/strong_eval.h"
#include "checkers/engine/strong_hash.h"
#include "checkers/engine/strong_move.h"
#include "checkers/engine/strong_search.h"
#include "checkers/engine/strong_state.h"
#include "checkers/engine/strong_turns.h"
#include "games/checkers/draughts_rules.h"
#include "test_positions.h"

// Every allocation of the test program is counted, so that a search can be
// shown to make none.
namespace {
long allocations = 0;
}
void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

class StrongEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitStrongEngine(); }
    void SetUp() override { ResetStrongEngine(); }
};

// ---- Positions for the tests ----------------------------------------------

// Positions met in games of random moves from the opening, every turn of
// each, with many kings and long series of jumps among them.
std::vector<CheckersPosition> PlayedPositions(int games, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<CheckersPosition> positions;
    for (int g = 0; g < games; ++g) {
        CheckersPosition p = OpeningPosition;
        for (int turn = 0; turn < 200; ++turn) {
            TurnList list;
            GenerateTurns(p, list);
            if (list.count == 0) break;
            positions.push_back(p);
            PlayTurn(p, list.turns[rng() % static_cast<uint32_t>(list.count)]);
        }
    }
    return positions;
}

// Up to `pieces` pieces at random, men never on the row they would crown on.
CheckersPosition ScatteredPosition(std::mt19937& rng, int pieces) {
    CheckersPosition p{0, 0, 0, static_cast<uint32_t>(rng() & 1)};
    for (int i = 0; i < pieces; ++i) {
        const int s = static_cast<int>(rng() % 32);
        if ((p.side0Pieces | p.side1Pieces) & SquareBit[s]) continue;
        const bool side1 = i % 2 == 1;
        const bool king = rng() % 3 == 0 || (SquareBit[s] & (side1 ? 0xF0000000u : 0x0000000Fu));
        (side1 ? p.side1Pieces : p.side0Pieces) |= SquareBit[s];
        if (king) p.kings |= SquareBit[s];
    }
    return p;
}

// ---- Whole turns -------------------------------------------------------------

draughts::Position ToStandIn(const CheckersPosition& p) {
    draughts::Position board;
    board.Clear((p.flags & SideToMoveBit) ? draughts::Side::Top : draughts::Side::Bottom);
    for (int s = 0; s < SquareCount; ++s) {
        const bool king = (p.kings & SquareBit[s]) != 0;
        if (p.side0Pieces & SquareBit[s])
            board.Put(SquareRow(s), SquareColumn(s), king ? draughts::Piece::BottomKing : draughts::Piece::BottomMan);
        if (p.side1Pieces & SquareBit[s])
            board.Put(SquareRow(s), SquareColumn(s), king ? draughts::Piece::TopKing : draughts::Piece::TopMan);
    }
    return board;
}

CheckersPosition FromStandIn(const draughts::Position& board) {
    CheckersPosition p{0, 0, 0, board.ToMove() == draughts::Side::Top ? 1u : 0u};
    for (int s = 0; s < SquareCount; ++s) {
        const draughts::Piece piece = board.At(SquareRow(s), SquareColumn(s));
        if (draughts::BelongsTo(piece, draughts::Side::Bottom)) p.side0Pieces |= SquareBit[s];
        if (draughts::BelongsTo(piece, draughts::Side::Top)) p.side1Pieces |= SquareBit[s];
        if (draughts::IsKing(piece)) p.kings |= SquareBit[s];
    }
    return p;
}

// The positions a turn can end in, by the stand-in's rules: its moves one at
// a time, a series followed while the same piece must jump again.
void StandInTurnEnds(const draughts::Position& board, std::vector<CheckersPosition>& ends) {
    draughts::MoveSet moves;
    board.LegalMoves(moves);
    for (int i = 0; i < moves.count; ++i) {
        draughts::Position next = board;
        if (next.Play(moves.moves[size_t(i)]).turnPasses)
            ends.push_back(FromStandIn(next));
        else
            StandInTurnEnds(next, ends);
    }
}

bool Before(const CheckersPosition& a, const CheckersPosition& b) {
    if (a.side0Pieces != b.side0Pieces) return a.side0Pieces < b.side0Pieces;
    if (a.side1Pieces != b.side1Pieces) return a.side1Pieces < b.side1Pieces;
    return a.kings < b.kings;
}

TEST_F(StrongEngine, TurnsEndWhereTheStandInsRulesEnd) {
    std::vector<CheckersPosition> positions = PlayedPositions(60, 7);
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) positions.push_back(ScatteredPosition(rng, 4 + i % 16));
    int series = 0;
    for (const CheckersPosition& p : positions) {
        std::vector<CheckersPosition> expected, got;
        StandInTurnEnds(ToStandIn(p), expected);
        std::sort(expected.begin(), expected.end(), Before);
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        TurnList list;
        GenerateTurns(p, list);
        for (int t = 0; t < list.count; ++t) {
            CheckersPosition next = p;
            PlayTurn(next, list.turns[t]);
            got.push_back(next);
            series += list.turns[t].captures > 1;
            EXPECT_EQ(list.turns[t].captures, std::popcount(list.turns[t].opponentChange));
        }
        std::sort(got.begin(), got.end(), Before);
        ASSERT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "a turn listed twice";
        ASSERT_EQ(got, expected) << std::hex << p.side0Pieces << " " << p.side1Pieces << " " << p.kings << " "
                                 << p.flags;
        EXPECT_EQ(HasCapture(p), list.count > 0 && list.turns[0].captures > 0);
    }
    EXPECT_GT(series, 100) << "the positions should hold many multiple jumps";
}

TEST_F(StrongEngine, TurnAsMovesGivesTheSeriesOfJumps) {
    // Side 0's man on 26 takes 22, landing on 17, then 14, landing on 10.
    const CheckersPosition p = Position({26, 30}, {22, 14, 1});
    TurnList list;
    GenerateTurns(p, list);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.turns[0].captures, 2);
    CheckersMove moves[MaxJumpsPerTurn];
    ASSERT_EQ(TurnAsMoves(p, list.turns[0], moves), 2);
    CheckersPosition q = p;
    MakeMove(q, moves[0]);
    EXPECT_TRUE(q.flags & CapturePendingBit);
    MakeMove(q, moves[1]);
    CheckersPosition expected = p;
    PlayTurn(expected, list.turns[0]);
    EXPECT_EQ(q, expected);
}

// ---- Evaluation ----------------------------------------------------------------

TEST_F(StrongEngine, EvaluationOfTheMirrorImageIsTheOpposite) {
    std::vector<CheckersPosition> positions = PlayedPositions(40, 3);
    std::mt19937 rng(5);
    for (int i = 0; i < 500; ++i) positions.push_back(ScatteredPosition(rng, 2 + i % 20));
    // An ending with a runaway and trapped kings, a position ahead in material.
    positions.push_back(Position({9, 28, 31}, {27, 4}, {28, 31, 4}, 0));
    positions.push_back(Position({20, 21, 22, 23, 24}, {0, 1, 2}, {}, 1));
    for (const CheckersPosition& p : positions) {
        const int32_t v = Evaluate(p, DefaultEvalWeights);
        ASSERT_EQ(Evaluate(SwapSides(p), DefaultEvalWeights), -v);
        // With the other side to move as well it is the same game as before,
        // told with the colours exchanged.
        CheckersPosition turned = SwapSides(p);
        turned.flags ^= SideToMoveBit;
        ASSERT_EQ(Evaluate(turned, DefaultEvalWeights), v);
    }
}

TEST_F(StrongEngine, EvaluationCountsAKingForMoreThanAMan) {
    const int32_t man = Evaluate(Position({17}, {9, 4}), DefaultEvalWeights);
    const int32_t king = Evaluate(Position({17}, {9, 4}, {17}), DefaultEvalWeights);
    EXPECT_GT(king, man);
    EXPECT_GT(Evaluate(Position({17, 22}, {9}), DefaultEvalWeights), 50) << "a man ahead";
}

// ---- Endgame table -------------------------------------------------------------

TEST_F(StrongEngine, EndgameTableAgreesWithItsOwnTurns) {
    ASSERT_TRUE(EndgameTableBuilt());
    std::mt19937 rng(17);
    int wins = 0, losses = 0, draws = 0;
    for (int i = 0; i < 20000; ++i) {
        const CheckersPosition p = ScatteredPosition(rng, 2 + i % 3);
        EndgameValue value;
        if (!ProbeEndgame(p, value)) continue;
        // The value follows from the values after each turn.
        TurnList list;
        GenerateTurns(p, list);
        int32_t fastestWin = INT32_MAX, slowestLoss = -1;
        bool canDraw = false;
        for (int t = 0; t < list.count; ++t) {
            CheckersPosition next = p;
            PlayTurn(next, list.turns[t]);
            EndgameValue after{EndgameOutcome::Loss, 0};  // no pieces left: lost at once
            if (next.side0Pieces && next.side1Pieces) {
                ASSERT_TRUE(ProbeEndgame(next, after));
            }
            if (after.outcome == EndgameOutcome::Loss) fastestWin = std::min(fastestWin, after.turns + 1);
            if (after.outcome == EndgameOutcome::Draw) canDraw = true;
            if (after.outcome == EndgameOutcome::Win) slowestLoss = std::max(slowestLoss, after.turns + 1);
        }
        if (fastestWin != INT32_MAX) {
            ++wins;
            EXPECT_EQ(value.outcome, EndgameOutcome::Win);
            EXPECT_EQ(value.turns, fastestWin);
        } else if (canDraw) {
            ++draws;
            EXPECT_EQ(value.outcome, EndgameOutcome::Draw);
        } else {
            ++losses;
            EXPECT_EQ(value.outcome, EndgameOutcome::Loss);
            EXPECT_EQ(value.turns, list.count == 0 ? 0 : slowestLoss);
        }
    }
    EXPECT_GT(wins, 1000);
    EXPECT_GT(losses, 100);
    EXPECT_GT(draws, 100);
}

// A plain search by the stand-in's rules: +1 if the side to move can win
// within `turns` turns, -1 if it loses within them whatever it does, 0 else.
int Forced(const draughts::Position& board, int turns) {
    draughts::MoveSet moves;
    board.LegalMoves(moves);
    if (moves.count == 0) return -1;
    if (turns == 0) return 0;
    bool allLose = true;
    for (int i = 0; i < moves.count; ++i) {
        draughts::Position next = board;
        const bool passes = next.Play(moves.moves[size_t(i)]).turnPasses;
        const int v = passes ? -Forced(next, turns - 1) : Forced(next, turns);
        if (v == 1) return 1;
        if (v != -1) allLose = false;
    }
    return allLose ? -1 : 0;
}

TEST_F(StrongEngine, EndgameTableAgreesWithAPlainSearch) {
    std::mt19937 rng(23);
    int checked = 0;
    for (int i = 0; i < 4000 && checked < 150; ++i) {
        const CheckersPosition p = ScatteredPosition(rng, 3);
        EndgameValue value;
        if (!ProbeEndgame(p, value)) continue;
        const draughts::Position board = ToStandIn(p);
        constexpr int Horizon = 5;
        if (value.outcome == EndgameOutcome::Draw) {
            EXPECT_EQ(Forced(board, Horizon), 0);
        } else if (value.turns <= Horizon) {
            const int expected = value.outcome == EndgameOutcome::Win ? 1 : -1;
            EXPECT_EQ(Forced(board, value.turns), expected);
            if (value.turns >= 2) {
                EXPECT_NE(Forced(board, value.turns - 2), expected) << "not as soon as that";
            }
        } else {
            EXPECT_EQ(Forced(board, Horizon), 0);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 150);
}

// ---- Search --------------------------------------------------------------------

StrongLimits Nodes(uint64_t nodes) {
    StrongLimits limits;
    limits.moveMilliseconds = 0;
    limits.maxNodes = nodes;
    return limits;
}

// Plays the strong engine against itself from p; the side that wins, -1 for
// a draw by the game's rule.
int PlayOut(CheckersPosition p, const StrongLimits& limits, int& turns) {
    std::vector<uint64_t> keys;
    keys.reserve(256);
    int quiet = 0;
    for (turns = 0;; ++turns) {
        TurnList list;
        GenerateTurns(p, list);
        if (list.count == 0) return static_cast<int>((p.flags & SideToMoveBit) ^ 1);
        if (quiet >= 100) return -1;
        const StrongResult r = StrongSearch(p, limits, {keys.data(), static_cast<int32_t>(keys.size()), quiet});
        const CheckersPosition before = p;
        PlayTurn(p, r.turn);
        quiet = r.turn.captures || r.turn.crowns ? 0 : quiet + 1;
        if (r.turn.captures || !(before.kings & SquareBit[r.turn.from]))
            keys.clear();
        else
            keys.push_back(StrongHash(before));
    }
}

TEST_F(StrongEngine, WinsWonEndings) {
    struct Ending {
        const char* name;
        CheckersPosition position;
    };
    const Ending endings[] = {
        {"two kings against one in the double corner at 0", Position({17, 18}, {0}, {17, 18, 0}, 0)},
        {"two kings against one in the double corner at 31, it to move", Position({9, 10}, {31}, {9, 10, 31}, 1)},
        {"three kings against two in both double corners", Position({13, 14, 17}, {0, 31}, {13, 14, 17, 0, 31}, 0)},
        {"three kings against two, they to move", Position({20, 21, 22}, {27, 31}, {20, 21, 22, 27, 31}, 1)},
        {"two kings and a man against two kings", Position({13, 14, 26}, {0, 31}, {13, 14, 0, 31}, 0)},
    };
    for (const Ending& e : endings) {
        ResetStrongEngine();
        int turns = 0;
        EXPECT_EQ(PlayOut(e.position, Nodes(200000), turns), 0) << e.name;
    }
}

TEST_F(StrongEngine, FindsTheTwoForOneShot) {
    // A man steps to 17 and must be taken. From 22: the man on 13 takes it,
    // landing on 22, and the man on 25 takes 22 and 14. From 21 likewise, the
    // man on 14 taking and the man on 25 taking 21 and 13. The man on 29
    // keeps the taker on 22 from going on.
    const CheckersPosition p = Position({21, 22, 25, 29, 30, 31}, {0, 1, 3, 13, 14});
    StrongLimits limits = Nodes(0);
    limits.maxDepth = 6;
    const StrongResult r = StrongSearch(p, limits, {});
    EXPECT_EQ(r.turn.to, 17);
    EXPECT_GT(r.score, 150) << "a man ahead after the shot";
}

TEST_F(StrongEngine, FixedDepthSearchesRepeatExactly) {
    const std::vector<CheckersPosition> positions = PlayedPositions(1, 31);
    for (size_t i = 0; i < positions.size(); i += 9) {
        StrongLimits limits = Nodes(0);
        limits.maxDepth = 7;
        limits.seed = static_cast<uint32_t>(i);
        ResetStrongEngine();
        const StrongResult a = StrongSearch(positions[i], limits, {});
        ResetStrongEngine();
        const StrongResult b = StrongSearch(positions[i], limits, {});
        EXPECT_EQ(a.turn.moverChange, b.turn.moverChange);
        EXPECT_EQ(a.turn.opponentChange, b.turn.opponentChange);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.nodes, b.nodes);
    }
}

TEST_F(StrongEngine, TimedSearchStopsNearItsBudget) {
    StrongLimits limits;
    limits.moveMilliseconds = 50;
    const StrongResult r = StrongSearch(OpeningPosition, limits, {});
    EXPECT_TRUE(r.hasTurn);
    EXPECT_GT(r.depth, 1);
    EXPECT_LT(r.seconds, 5.0) << "the budget must stop it at all";
}

TEST_F(StrongEngine, SearchAllocatesNothing) {
    const std::vector<CheckersPosition> positions = PlayedPositions(2, 41);
    const long before = allocations;
    for (size_t i = 0; i < positions.size(); i += 7) StrongSearch(positions[i], Nodes(20000), {});
    MoveList list;
    const int32_t count = ListMoves(OpeningPosition, list);
    SetStrongPlayerLimits(Nodes(20000));
    ChooseStrongMove(OpeningPosition, list, count);
    EXPECT_EQ(allocations, before);
}

TEST_F(StrongEngine, PlayerHandsOutAMultipleJumpOneJumpACall) {
    // Two jumps for the man on 26: 22 then 14.
    CheckersPosition p = Position({26, 30}, {22, 14, 1});
    SetStrongPlayerLimits(Nodes(20000));
    MoveList list;
    int32_t count = ListMoves(p, list);
    const CheckersMove first = ChooseStrongMove(p, list, count);
    EXPECT_EQ(first, MoveCode(26, 0));
    MakeMove(p, first);
    ASSERT_TRUE(p.flags & CapturePendingBit);
    count = ListMoves(p, list);
    const CheckersMove second = ChooseStrongMove(p, list, count);
    EXPECT_EQ(second, MoveCode(17, 1));
    MakeMove(p, second);
    EXPECT_EQ(p.flags & CapturePendingBit, 0u);
    EXPECT_EQ(p.side1Pieces, Squares({1}));
}

}  // namespace
