#pragma once
// The generator's order of preference, offered move by move: the whole playing
// strategy in one place, for GenerateMoves (which lists every move) and for the
// move choice (which stops at the first that leads somewhere new, so the moves
// after it are never made up).

#include <bit>
#include <cstdint>

#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"

namespace solitaire::move_order {

inline constexpr int KingRank = 12;

// What the generator reads of a position. Counts are clamped to the record's
// room and bytes that are no card code read as 0 (an unidentified card), so
// a position that breaks the invariants still keeps every read inside the
// record and the card tables. For a position that keeps them this is a plain
// reading of the record.
struct View {
    const SolitairePosition& p;

    int FaceUps(int k) const { return p.faceUpCount[k] < SlotsPerColumn ? p.faceUpCount[k] : SlotsPerColumn; }
    bool HasFaceDowns(int k) const { return p.faceDownCount[k] > 0; }
    uint8_t Slot(int k, int j) const { return p.faceUp[k][j] < CardCount ? p.faceUp[k][j] : 0; }
    uint8_t Top(int k) const { return Slot(k, FaceUps(k) - 1); }
    uint8_t Base(int k) const { return Slot(k, 0); }
    bool IsEmpty(int k) const { return !HasFaceDowns(k) && FaceUps(k) == 0; }
    // Only columns showing a face-up card take cards other than kings.
    bool IsTarget(int k) const { return FaceUps(k) > 0; }
    bool HasWaste() const { return p.wasteCount > 0; }
    uint8_t WasteTop() const {
        const int count = p.wasteCount < StockWasteBytes ? p.wasteCount : StockWasteBytes;
        const uint8_t byte = p.stockWaste[StockWasteBytes - count];
        return byte < CardCount ? byte : 0;
    }
    bool GoesToFoundation(uint8_t x) const { return p.foundationCount[CardSuit[x]] == CardRank[x]; }
    // No face-down cards, and either empty or built on a king.
    bool IsSettled(int k) const { return !HasFaceDowns(k) && (FaceUps(k) == 0 || CardRank[Base(k)] == KingRank); }
    int LowestEmpty() const {
        for (int k = 0; k < ColumnCount; ++k) {
            if (IsEmpty(k)) {
                return k;
            }
        }
        return -1;
    }
};

inline bool IsKing(uint8_t x) { return CardRank[x] == KingRank; }

// Which target columns take a card, by the card's rank and colour (a card fits
// onto one a rank higher and of the other colour): bit k of
// column[2 * rank + colour] is set when column k shows a face-up top one rank
// higher and of the other colour. Built once per position, so that each card
// offered to the tableau costs one lookup instead of a look at every column.
struct Targets {
    uint8_t column[2 * RanksPerSuit];

    explicit Targets(const View& v) : column{} {
        for (int k = 0; k < ColumnCount; ++k) {
            if (!v.IsTarget(k)) {
                continue;
            }
            const uint8_t y = v.Top(k);
            if (CardRank[y] > 0) {
                column[2 * (CardRank[y] - 1) + (1 - CardColour[y])] |= uint8_t(1u << k);
            }
        }
    }

    // The columns whose top the card x fits onto, as bits, lowest column first.
    uint32_t For(uint8_t x) const { return column[2 * CardRank[x] + CardColour[x]]; }
};

// ColumnToColumn (source, slot, k) for every target column k other than the
// source whose top card accepts the card at that slot, in increasing k. True
// once `take` has taken one.
template <typename Take>
bool OfferRunToTargets(const View& v, const Targets& targets, Take& take, int source, int slot) {
    uint32_t columns = targets.For(v.Slot(source, slot)) & ~(1u << source);
    while (columns != 0) {
        const int k = std::countr_zero(columns);
        columns &= columns - 1;
        if (take(MakeMove(ColumnToColumn, uint8_t(source), uint8_t(slot), uint8_t(k)))) {
            return true;
        }
    }
    return false;
}

// Whole runs that would empty a column with nothing under it; a king-based
// run there is already where it belongs and stays.
template <typename Take>
bool OfferColumnEmptyingMoves(const View& v, const Targets& targets, Take& take) {
    for (int m = 0; m < ColumnCount; ++m) {
        if (v.IsTarget(m) && !v.HasFaceDowns(m) && !IsKing(v.Base(m)) && OfferRunToTargets(v, targets, take, m, 0)) {
            return true;
        }
    }
    return false;
}

// Offers the position's moves to `take` in order of preference, until `take`
// answers true (it has taken the move). True when a move was taken. The
// position is only read; counts and bytes out of range read as GenerateMoves
// says.
template <typename Take>
bool OfferMoves(const SolitairePosition& position, Take&& take) {
    const View v{position};
    const Targets targets(v);

    // 1. Turn up a face-down card where no face-up card lies on it.
    for (int k = 0; k < ColumnCount; ++k) {
        if (v.FaceUps(k) == 0 && v.HasFaceDowns(k)) {
            if (take(MakeMove(TurnUp, uint8_t(k)))) {
                return true;
            }
        }
    }

    // 2. Whole runs lying on face-down cards; a king run goes only to the
    //    lowest-numbered empty column.
    for (int j = 0; j < ColumnCount; ++j) {
        if (!v.IsTarget(j) || !v.HasFaceDowns(j)) {
            continue;
        }
        if (IsKing(v.Base(j))) {
            const int k = v.LowestEmpty();
            if (k >= 0) {
                if (take(MakeMove(ColumnToColumn, uint8_t(j), 0, uint8_t(k)))) {
                    return true;
                }
            }
        } else {
            if (OfferRunToTargets(v, targets, take, j, 0)) {
                return true;
            }
        }
    }

    // 3. Waste top to the tableau, a king only to the lowest-numbered empty column.
    if (v.HasWaste()) {
        const uint8_t w = v.WasteTop();
        if (IsKing(w)) {
            const int k = v.LowestEmpty();
            if (k >= 0) {
                if (take(MakeMove(WasteToColumn, uint8_t(k)))) {
                    return true;
                }
            }
        } else {
            for (uint32_t columns = targets.For(w); columns != 0; columns &= columns - 1) {
                if (take(MakeMove(WasteToColumn, uint8_t(std::countr_zero(columns))))) {
                    return true;
                }
            }
        }
    }

    // 4. Column tops to their foundations.
    for (int k = 0; k < ColumnCount; ++k) {
        if (v.IsTarget(k) && v.GoesToFoundation(v.Top(k))) {
            if (take(MakeMove(ColumnToFoundation, uint8_t(k)))) {
                return true;
            }
        }
    }

    // 5. Waste top to its foundation.
    if (v.HasWaste() && v.GoesToFoundation(v.WasteTop())) {
        if (take(MakeMove(WasteToFoundation))) {
            return true;
        }
    }

    // 6. The number of settled columns decides whether the column-emptying
    //    moves stand before the stock move (fewer than 4) or after it.
    int settled = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        settled += v.IsSettled(k) ? 1 : 0;
    }

    // 7. Column-emptying moves, before the stock move.
    if (settled < 4) {
        if (OfferColumnEmptyingMoves(v, targets, take)) {
            return true;
        }
    }

    // 8. The stock move.
    if (v.HasWaste()) {
        if (take(MakeMove(position.stockCount > 0 ? Draw : TurnWasteOver))) {
            return true;
        }
    } else if (position.stockCount > 0) {
        if (take(MakeMove(Draw))) {
            return true;
        }
    }

    // 9. Column-emptying moves, after the stock move.
    if (settled >= 4) {
        if (OfferColumnEmptyingMoves(v, targets, take)) {
            return true;
        }
    }

    // 10. Part of a run, from the top slot down to slot 1; slot 0 is never moved here.
    for (int m = 0; m < ColumnCount; ++m) {
        for (int e = v.FaceUps(m) - 1; e >= 1; --e) {
            if (OfferRunToTargets(v, targets, take, m, e)) {
                return true;
            }
        }
    }

    // 11. Foundation tops back to the tableau. A king from a complete
    //     foundation is offered to every empty column.
    for (int s = 0; s < SuitCount; ++s) {
        const int n = position.foundationCount[s];
        if (n == 0) {
            continue;
        }
        const uint8_t suitColour = CardColour[s * RanksPerSuit];
        for (int k = 0; k < ColumnCount; ++k) {
            const bool takes = n == RanksPerSuit
                                   ? v.IsEmpty(k)
                                   : v.IsTarget(k) && CardRank[v.Top(k)] == n && CardColour[v.Top(k)] != suitColour;
            if (takes) {
                if (take(MakeMove(FoundationToColumn, uint8_t(s), uint8_t(k)))) {
                    return true;
                }
            }
        }
    }

    return false;
}

}  // namespace solitaire::move_order
