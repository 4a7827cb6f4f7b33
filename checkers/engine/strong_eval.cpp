#include "checkers/engine/strong_eval.h"

#include <array>
#include <bit>
#include <cstring>

#include "checkers/engine/masks.h"
#include "checkers/engine/strong_turns.h"

namespace checkers {

namespace {

// Everything below judges one side as if it were side 0, moving up the board
// towards row 0; the other side is judged on the board turned round.

constexpr uint32_t RowMask(int32_t row) { return uint32_t{0xF} << (4 * row); }

// The back row, and the two of its squares that together keep every man of
// the other side from crowning: a man arriving next to them can be taken,
// one arriving on the edge square beside them cannot get past.
constexpr uint32_t BackRow = RowMask(7);
constexpr uint32_t BackRowGuards = (uint32_t{1} << 29) | (uint32_t{1} << 31);

// The four squares at the heart of the board for men; the eight around the
// centre for kings, which lose their reach on the edges.
constexpr uint32_t CentreForMen = (uint32_t{1} << 13) | (uint32_t{1} << 14) | (uint32_t{1} << 17) | (uint32_t{1} << 18);
constexpr uint32_t CentreForKings =
    CentreForMen | (uint32_t{1} << 9) | (uint32_t{1} << 10) | (uint32_t{1} << 21) | (uint32_t{1} << 22);

// The two double corners, two squares each: there a king short of friends
// holds out longest.
constexpr uint32_t DoubleCorners = (uint32_t{1} << 0) | (uint32_t{1} << 4) | (uint32_t{1} << 27) | (uint32_t{1} << 31);

// Worth of a man on each row for its closeness to the crowning row (row 0),
// in sixteenths of the Advance weight.
constexpr std::array<int32_t, 8> AdvanceByRow = {0, 16, 10, 6, 3, 1, 0, 0};

// For a man of side 0 on each square: the squares it could pass on its way to
// the crowning row, a triangle that widens by one column each row.
constexpr std::array<uint32_t, SquareCount> CrowningCone = [] {
    std::array<uint32_t, SquareCount> cone{};
    for (int32_t s = 0; s < SquareCount; ++s) {
        for (int32_t t = 0; t < SquareCount; ++t) {
            const int32_t rows = SquareRow(s) - SquareRow(t);
            const int32_t columns = SquareColumn(s) - SquareColumn(t);
            if (rows > 0 && columns <= rows && -columns <= rows) cone[s] |= uint32_t{1} << t;
        }
    }
    return cone;
}();

int32_t Term(const EvalWeights& w, EvalTerm term) { return w.term[static_cast<int32_t>(term)]; }

// The terms of one side, judged as side 0. `pieces` counts both sides.
int32_t SideScore(uint32_t own, uint32_t other, uint32_t kings, int32_t pieces, const EvalWeights& w) {
    const uint32_t men = own & ~kings, ownKings = own & kings;
    const uint32_t otherMen = other & ~kings, otherKings = other & kings;
    const uint32_t empty = ~(own | other);
    int32_t score = 0;

    // The back row matters only while the other side has men to crown.
    if (otherMen != 0) {
        const int32_t guards = BitCount(men & BackRowGuards), others = BitCount(men & BackRow & ~BackRowGuards);
        score += Term(w, EvalTerm::BackRank) * (2 * guards + others + (guards == 2 ? 1 : 0)) / 2;
    }

    // Closeness to the crown counts for more the emptier the board.
    const int32_t emptiness = pieces >= 24 ? 0 : 24 - pieces;
    int32_t advance = 0;
    for (int32_t row = 1; row <= 5; ++row) advance += AdvanceByRow[row] * BitCount(men & RowMask(row));
    score += Term(w, EvalTerm::Advance) * advance * emptiness / (16 * 24);

    // A runaway is nearly a king already, less the turns it still needs; a
    // king of the other side may yet come in its way.
    const int32_t runaway = Term(w, EvalTerm::Runaway);
    if (runaway != 0) {
        uint32_t m = men;
        while (m != 0) {
            const int32_t s = std::countr_zero(m);
            m &= m - 1;
            if (CrowningCone[s] & other) continue;
            const int32_t bonus = runaway - runaway * SquareRow(s) / 8;
            score += otherKings ? bonus / 2 : bonus;
        }
    }

    score += Term(w, EvalTerm::Centre) * (BitCount(men & CentreForMen) + BitCount(ownKings & CentreForKings));

    // Steps the side could make if it were to move.
    const int32_t mobility = Term(w, EvalTerm::Mobility);
    if (mobility != 0) {
        const uint32_t up0 = Shift<0>(own) & empty, up1 = Shift<1>(own) & empty;
        const uint32_t down2 = Shift<2>(ownKings) & empty, down3 = Shift<3>(ownKings) & empty;
        score += mobility * CountBits(up0, up1, down2, down3);
    }

    // A king with every neighbouring square taken can do nothing.
    const uint32_t freeKings =
        ownKings & (ShiftBack<0>(empty) | ShiftBack<1>(empty) | ShiftBack<2>(empty) | ShiftBack<3>(empty));
    score -= Term(w, EvalTerm::TrappedKing) * BitCount(ownKings & ~freeKings);

    // In an ending of men only, the men further on have the move in hand.
    if (kings == 0 && pieces <= 12) {
        int32_t tempo = 0;
        for (int32_t row = 0; row < 8; ++row) tempo += (7 - row) * BitCount(men & RowMask(row));
        score += Term(w, EvalTerm::Tempo) * tempo;
    }
    return score;
}

// The most pieces on the board for the hunt of the weaker side's kings.
constexpr int32_t SqueezePieces = 8;

// When one side is ahead: the other side's kings driven from the double
// corners, where they hold out longest, and kept close to the stronger kings.
int32_t Squeeze(uint32_t strongKings, uint32_t weakKings, const EvalWeights& w) {
    const int32_t corner = Term(w, EvalTerm::Corner);
    if (corner == 0 || weakKings == 0) return 0;
    int32_t score = corner * BitCount(weakKings & ~DoubleCorners);
    // Closeness of the strong kings to the weak ones, in rows and columns.
    uint32_t s = strongKings;
    while (s != 0) {
        const int32_t a = std::countr_zero(s);
        s &= s - 1;
        uint32_t k = weakKings;
        int32_t nearest = 14;
        while (k != 0) {
            const int32_t b = std::countr_zero(k);
            k &= k - 1;
            const int32_t rows =
                SquareRow(a) > SquareRow(b) ? SquareRow(a) - SquareRow(b) : SquareRow(b) - SquareRow(a);
            const int32_t columns = SquareColumn(a) > SquareColumn(b) ? SquareColumn(a) - SquareColumn(b)
                                                                      : SquareColumn(b) - SquareColumn(a);
            const int32_t distance = rows > columns ? rows : columns;
            if (distance < nearest) nearest = distance;
        }
        score += corner * (7 - nearest) / 4;
    }
    return score;
}

constexpr const char* TermNames[EvalTermCount] = {"back-rank",    "advance", "runaway", "centre", "mobility",
                                                  "trapped-king", "tempo",   "trade",   "corner"};

}  // namespace

const char* EvalTermName(EvalTerm term) {
    const int32_t i = static_cast<int32_t>(term);
    return i >= 0 && i < EvalTermCount ? TermNames[i] : "";
}

EvalTerm EvalTermNamed(const char* name) {
    for (int32_t i = 0; i < EvalTermCount; ++i)
        if (std::strcmp(TermNames[i], name) == 0) return static_cast<EvalTerm>(i);
    return EvalTerm::Count;
}

int32_t Evaluate(const CheckersPosition& position, const EvalWeights& w) {
    const CheckersPosition p = FromMoverSide(position);
    const CheckersPosition q = SwapSides(p);  // the other side as side 0
    const int32_t pieces = PieceCount(p);
    const uint32_t ownKings = p.side0Pieces & p.kings, otherKings = p.side1Pieces & p.kings;
    const int32_t material = w.man * (BitCount(p.side0Pieces) - BitCount(p.side1Pieces)) +
                             (w.king - w.man) * (BitCount(ownKings) - BitCount(otherKings));

    int32_t score = material;
    score += SideScore(p.side0Pieces, p.side1Pieces, p.kings, pieces, w);
    score -= SideScore(q.side0Pieces, q.side1Pieces, q.kings, pieces, w);

    // The side ahead trades down: each exchange makes its lead count for more.
    const int32_t emptiness = pieces >= 24 ? 0 : 24 - pieces;
    score += material * Term(w, EvalTerm::Trade) * emptiness / (24 * 100);
    // In an ending against kings alone, the side ahead hunts them down.
    if (pieces <= SqueezePieces) {
        if (material >= w.man && otherKings == p.side1Pieces) score += Squeeze(ownKings, otherKings, w);
        if (-material >= w.man && ownKings == p.side0Pieces) score -= Squeeze(otherKings, ownKings, w);
    }
    return score;
}

}  // namespace checkers
