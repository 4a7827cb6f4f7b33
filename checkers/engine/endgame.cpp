#include "checkers/engine/endgame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <vector>

#include "checkers/engine/strong_turns.h"

namespace checkers {

namespace {

// Positions are stored with side 0 to move (a position for side 1 is turned
// round first, strong_turns.h). They fall into classes by their material:
// the mover's men and kings, the other side's men and kings. Within a class a
// position's index is made of the ranks of its four sets of squares, each the
// set's place in the colexicographic order of sets of its size. The mover's
// men stand on squares 4 to 31 (a man on row 0 would be a king), the other
// side's on 0 to 27, kings anywhere; index values whose sets overlap are
// never used.

constexpr int32_t MaxPerSide = EndgameMaxPieces - 1;
constexpr uint32_t MoverMenSquares = 0xFFFFFFF0;
constexpr uint32_t OtherMenSquares = 0x0FFFFFFF;

constexpr std::array<std::array<uint32_t, MaxPerSide + 1>, SquareCount + 1> Binomial = [] {
    std::array<std::array<uint32_t, MaxPerSide + 1>, SquareCount + 1> c{};
    for (int32_t n = 0; n <= SquareCount; ++n) {
        c[n][0] = 1;
        for (int32_t k = 1; k <= MaxPerSide; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

struct MaterialClass {
    int32_t moverMen, moverKings, otherMen, otherKings;
    uint32_t size;    // index values, overlapping ones included
    uint32_t offset;  // of its first position in the table
};

constexpr int32_t SetsOf(int32_t squares, int32_t pieces) { return static_cast<int32_t>(Binomial[squares][pieces]); }

// Every material of at most four pieces with at least one piece a side.
constexpr int32_t ClassCount = 41;
constexpr std::array<MaterialClass, ClassCount> Classes = [] {
    std::array<MaterialClass, ClassCount> classes{};
    int32_t n = 0;
    uint32_t offset = 0;
    for (int32_t a = 0; a <= MaxPerSide; ++a)
        for (int32_t b = 0; a + b <= MaxPerSide; ++b)
            for (int32_t c = 0; c <= MaxPerSide; ++c)
                for (int32_t d = 0; c + d <= MaxPerSide; ++d) {
                    if (a + b == 0 || c + d == 0 || a + b + c + d > EndgameMaxPieces) continue;
                    const uint32_t size = Binomial[28][a] * Binomial[32][b] * Binomial[28][c] * Binomial[32][d];
                    classes[n++] = {a, b, c, d, size, offset};
                    offset += size;
                }
    return classes;
}();

constexpr uint32_t TableSize = Classes[ClassCount - 1].offset + Classes[ClassCount - 1].size;

// Class number by material, -1 where there is none.
constexpr std::array<int8_t, 256> ClassByMaterial = [] {
    std::array<int8_t, 256> byMaterial{};
    for (int8_t& c : byMaterial) c = -1;
    for (int32_t i = 0; i < ClassCount; ++i) {
        const MaterialClass& m = Classes[i];
        byMaterial[m.moverMen * 64 + m.moverKings * 16 + m.otherMen * 4 + m.otherKings] = static_cast<int8_t>(i);
    }
    return byMaterial;
}();

int32_t ClassOf(int32_t moverMen, int32_t moverKings, int32_t otherMen, int32_t otherKings) {
    if (moverMen > MaxPerSide || moverKings > MaxPerSide || otherMen > MaxPerSide || otherKings > MaxPerSide) return -1;
    return ClassByMaterial[moverMen * 64 + moverKings * 16 + otherMen * 4 + otherKings];
}

// The rank of a set of squares, counted from square `first`.
uint32_t SetRank(uint32_t squares, int32_t first) {
    uint32_t rank = 0;
    int32_t i = 1;
    while (squares != 0) {
        const int32_t s = std::countr_zero(squares);
        squares &= squares - 1;
        rank += Binomial[s - first][i++];
    }
    return rank;
}

// One byte per position: 0 a draw, otherwise 1 + the turns the game lasts;
// an even number of turns is a loss for the side to move, an odd one a win.
uint8_t Table[TableSize];
bool built = false;
int32_t longestWin = 0;
double buildSeconds = 0;

// The table index of a position with side 0 to move, -1 if it has none.
int64_t TableIndex(const CheckersPosition& p) {
    const uint32_t moverMen = p.side0Pieces & ~p.kings, moverKings = p.side0Pieces & p.kings;
    const uint32_t otherMen = p.side1Pieces & ~p.kings, otherKings = p.side1Pieces & p.kings;
    if ((moverMen & ~MoverMenSquares) || (otherMen & ~OtherMenSquares)) return -1;
    const int32_t c = ClassOf(BitCount(moverMen), BitCount(moverKings), BitCount(otherMen), BitCount(otherKings));
    if (c < 0) return -1;
    const MaterialClass& m = Classes[c];
    uint64_t index = SetRank(moverMen, 4);
    index = index * Binomial[32][m.moverKings] + SetRank(moverKings, 0);
    index = index * Binomial[28][m.otherMen] + SetRank(otherMen, 0);
    index = index * Binomial[32][m.otherKings] + SetRank(otherKings, 0);
    return static_cast<int64_t>(m.offset + index);
}

// The sets of each size in rank order, for walking a class: squares counted
// from 0 on 28 or 32 squares; the mover's men are shifted up by 4.
struct SetsByRank {
    std::vector<uint32_t> sets[2][MaxPerSide + 1];  // [32 squares?][size]

    SetsByRank() {
        for (int32_t wide = 0; wide < 2; ++wide) {
            const int32_t squares = wide ? 32 : 28;
            for (int32_t k = 0; k <= MaxPerSide; ++k) {
                std::vector<uint32_t>& out = sets[wide][k];
                out.assign(Binomial[squares][k], 0);
                if (k == 0) continue;  // the one empty set
                for (uint64_t m = (uint64_t{1} << k) - 1; m < (uint64_t{1} << squares); m = NextSet(m)) {
                    out[SetRank(static_cast<uint32_t>(m), 0)] = static_cast<uint32_t>(m);
                }
            }
        }
    }

    // The next larger set of the same size (Gosper's rule).
    static uint64_t NextSet(uint64_t m) {
        const uint64_t low = m & (~m + 1);
        const uint64_t ripple = m + low;
        return ripple | (((m ^ ripple) >> 2) / low);
    }
};

CheckersPosition PositionAt(const SetsByRank& sets, const MaterialClass& m, uint32_t index, bool& valid) {
    const uint32_t otherKings = sets.sets[1][m.otherKings][index % Binomial[32][m.otherKings]];
    index /= Binomial[32][m.otherKings];
    const uint32_t otherMen = sets.sets[0][m.otherMen][index % Binomial[28][m.otherMen]];
    index /= Binomial[28][m.otherMen];
    const uint32_t moverKings = sets.sets[1][m.moverKings][index % Binomial[32][m.moverKings]];
    index /= Binomial[32][m.moverKings];
    const uint32_t moverMen = sets.sets[0][m.moverMen][index] << 4;
    const int32_t pieces = m.moverMen + m.moverKings + m.otherMen + m.otherKings;
    valid = BitCount(otherKings | otherMen | moverKings | moverMen) == pieces;
    return {moverMen | moverKings, otherMen | otherKings, moverKings | otherKings, 0};
}

// Solving one class together with its colour-exchanged twin, where the turns
// that take nothing and crown nothing lead. Every other turn leads into a
// class solved before. Positions are settled in order of their number of
// turns: a loss in n makes each position one quiet turn before it a win in
// n + 1; a position becomes a loss when the last of its quiet turns has been
// shown to lead to a win for the other side.
class PairSolver {
public:
    PairSolver(const SetsByRank& sets, int32_t a, int32_t b) : sets_(sets) {
        classes_[0] = a;
        classes_[1] = b;
        twins_ = a == b ? 1 : 2;
        for (int32_t i = 0; i < twins_; ++i) size_ += Classes[classes_[i]].size;
        pending_.assign(size_, 0);
        slowestLoss_.assign(size_, 0);
    }

    void Solve() {
        for (uint32_t local = 0; local < size_; ++local) Start(local);
        for (int32_t turns = 0; turns <= MaxTurns; ++turns) {
            for (size_t i = 0; i < byTurns_[turns].size(); ++i) Settle(byTurns_[turns][i], turns);
            std::vector<uint32_t>().swap(byTurns_[turns]);
        }
    }

private:
    // A stored byte holds 1 + turns. Games longer than that would land in the
    // last list, which is never settled; none comes near it.
    static constexpr int32_t MaxTurns = 254;

    uint32_t GlobalIndex(uint32_t local) const {
        const MaterialClass& first = Classes[classes_[0]];
        return local < first.size ? first.offset + local : Classes[classes_[1]].offset + (local - first.size);
    }

    CheckersPosition PositionOf(uint32_t local, bool& valid) const {
        const MaterialClass& first = Classes[classes_[0]];
        if (local < first.size) return PositionAt(sets_, first, local, valid);
        return PositionAt(sets_, Classes[classes_[1]], local - first.size, valid);
    }

    uint32_t LocalOf(uint32_t global) const {
        const MaterialClass& first = Classes[classes_[0]];
        if (global >= first.offset && global < first.offset + first.size) return global - first.offset;
        return first.size + (global - Classes[classes_[1]].offset);
    }

    void Enter(uint32_t local, int32_t turns) { byTurns_[turns].push_back(local); }

    // The turns of one position: quiet ones counted, the others looked up.
    void Start(uint32_t local) {
        bool valid;
        const CheckersPosition p = PositionOf(local, valid);
        if (!valid) return;
        TurnList list;
        GenerateTurns(p, list);
        if (list.count == 0) return Enter(local, 0);
        int32_t quiet = 0, fastestWin = INT32_MAX, slowestLoss = 0;
        bool held = false;  // a turn out of the class that draws or wins: never a loss
        for (int32_t i = 0; i < list.count; ++i) {
            const StrongTurn& turn = list.turns[i];
            if (!turn.captures && !turn.crowns) {
                ++quiet;
                continue;
            }
            CheckersPosition child = p;
            PlayTurn(child, turn);
            int32_t value;  // 1 + turns for the child's mover, 0 a draw
            if (child.side1Pieces == 0) {
                value = 1;  // nothing left to move: lost at once
            } else {
                value = Table[TableIndex(FromMoverSide(child))];
            }
            if (value == 0) {
                held = true;
            } else if ((value - 1) % 2 == 0) {
                fastestWin = std::min(fastestWin, value);
                held = true;
            } else {
                slowestLoss = std::max(slowestLoss, value);
            }
        }
        pending_[local] = static_cast<uint8_t>(quiet + (held ? 1 : 0));
        slowestLoss_[local] = static_cast<uint8_t>(slowestLoss);
        if (fastestWin != INT32_MAX) return Enter(local, fastestWin);
        if (pending_[local] == 0) Enter(local, slowestLoss);
    }

    void Settle(uint32_t local, int32_t turns) {
        uint8_t& value = Table[GlobalIndex(local)];
        if (value != 0) return;  // settled sooner
        value = static_cast<uint8_t>(turns + 1);
        if (turns % 2 == 1) longestWin = std::max(longestWin, turns);
        bool valid;
        const CheckersPosition p = PositionOf(local, valid);
        // The positions one quiet turn of side 1 (the side that just moved) before p.
        uint32_t pieces = p.side1Pieces;
        const uint32_t occupied = p.side0Pieces | p.side1Pieces;
        while (pieces != 0) {
            const int32_t t = std::countr_zero(pieces);
            pieces &= pieces - 1;
            const bool king = (p.kings & SquareBit[t]) != 0;
            // A man of side 1 moves down the board, so it came from above.
            for (int32_t d = 0; d < (king ? 4 : 2); ++d) {
                const int32_t f = Neighbour[t][d];
                if (f < 0 || (occupied & SquareBit[f])) continue;
                CheckersPosition before = p;
                before.side1Pieces ^= SquareBit[t] | SquareBit[f];
                if (king) before.kings ^= SquareBit[t] | SquareBit[f];
                before.flags = SideToMoveBit;
                // The step was only legal if it did not pass over a capture.
                if (HasCapture(before)) continue;
                const uint32_t q = LocalOf(static_cast<uint32_t>(TableIndex(FromMoverSide(before))));
                if (Table[GlobalIndex(q)] != 0) continue;
                if (turns % 2 == 0) {
                    Enter(q, turns + 1);
                } else if (--pending_[q] == 0) {
                    Enter(q, std::max(turns + 1, static_cast<int32_t>(slowestLoss_[q])));
                }
            }
        }
    }

    const SetsByRank& sets_;
    int32_t classes_[2];
    int32_t twins_;
    uint32_t size_ = 0;
    std::vector<uint8_t> pending_;      // quiet turns not yet shown to lose, +1 if it can hold otherwise
    std::vector<uint8_t> slowestLoss_;  // the longest loss among the turns out of the class (1 + turns)
    std::vector<uint32_t> byTurns_[MaxTurns + 2];
};

int32_t TwinOf(int32_t c) {
    const MaterialClass& m = Classes[c];
    return ClassOf(m.otherMen, m.otherKings, m.moverMen, m.moverKings);
}

}  // namespace

const uint32_t EndgameTableBytes = TableSize;

void BuildEndgameTable() {
    if (built) return;
    const auto start = std::chrono::steady_clock::now();
    std::fill(Table, Table + TableSize, uint8_t{0});
    longestWin = 0;
    const SetsByRank sets;
    // A capture leads to fewer pieces and a crowning to fewer men, so classes
    // are solved by their number of pieces, then of men.
    std::array<int32_t, ClassCount> order{};
    for (int32_t i = 0; i < ClassCount; ++i) order[i] = i;
    auto key = [](int32_t c) {
        const MaterialClass& m = Classes[c];
        return (m.moverMen + m.moverKings + m.otherMen + m.otherKings) * 16 + m.moverMen + m.otherMen;
    };
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    std::array<bool, ClassCount> solved{};
    for (const int32_t c : order) {
        if (solved[c]) continue;
        const int32_t twin = TwinOf(c);
        PairSolver(sets, c, twin).Solve();
        solved[c] = solved[twin] = true;
    }
    built = true;
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool EndgameTableBuilt() { return built; }

bool ProbeEndgame(const CheckersPosition& position, EndgameValue& value) {
    if (!built || (position.flags & CapturePendingBit)) return false;
    if (position.side0Pieces == 0 || position.side1Pieces == 0 || PieceCount(position) > EndgameMaxPieces) return false;
    const int64_t index = TableIndex(FromMoverSide(position));
    if (index < 0) return false;
    const int32_t stored = Table[index];
    if (stored == 0) {
        value = {EndgameOutcome::Draw, 0};
    } else {
        const int32_t turns = stored - 1;
        value = {turns % 2 == 0 ? EndgameOutcome::Loss : EndgameOutcome::Win, turns};
    }
    return true;
}

int32_t EndgameLongestWin() { return longestWin; }
double EndgameBuildSeconds() { return buildSeconds; }

}  // namespace checkers
