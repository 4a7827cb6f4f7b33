#include "solitaire/engine/moves.h"

namespace solitaire {

namespace {

// After a card has left the waste: if the new top's index is below the mark,
// the mark follows it down (255 once the waste is empty).
void LowerWasteMark(SolitairePosition& p) {
    const int newTop = int(p.wasteCount) - 1;
    if (newTop < int(p.wasteMark)) {
        p.wasteMark = uint8_t(newTop);
    }
}

void PushCard(SolitairePosition& p, int column, uint8_t card) {
    p.faceUp[column][p.faceUpCount[column]] = card;
    p.faceUpCount[column] += 1;
}

bool ColumnHasRoom(const SolitairePosition& p, int column, int cards) {
    return int(p.faceUpCount[column]) + cards <= SlotsPerColumn;
}

// True when every byte of bytes[first, first + count) is a card code.
bool AllCards(const uint8_t* bytes, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        if (bytes[i] >= CardCount) {
            return false;
        }
    }
    return true;
}

bool WasteTopPlayable(const SolitairePosition& p) { return p.wasteCount >= 1 && p.wasteCount <= StockWasteBytes; }

// A card may go up when it is a real card code and its foundation still has
// room; the generator checks the rank itself.
bool FoundationAccepts(const SolitairePosition& p, uint8_t card) {
    return card < CardCount && p.foundationCount[CardSuit[card]] < RanksPerSuit;
}

}  // namespace

void ApplyMove(SolitairePosition& p, SolitaireMove move) {
    const int b = MoveOperand1(move);
    const int c = MoveOperand2(move);
    const int d = MoveOperand3(move);

    switch (MoveKind(move)) {
    case TurnUp:
        // The turned card is not identified and the face-down count is left
        // as it is; the next reading of the table supplies both.
        if (b < ColumnCount && ColumnHasRoom(p, b, 1)) {
            PushCard(p, b, 0);
        }
        return;

    case WasteToFoundation: {
        if (!WasteTopPlayable(p)) {
            return;
        }
        const uint8_t card = p.stockWaste[StockWasteBytes - p.wasteCount];
        if (!FoundationAccepts(p, card)) {
            return;
        }
        p.wasteCount -= 1;
        p.foundationCount[CardSuit[card]] += 1;
        LowerWasteMark(p);
        return;
    }

    case ColumnToFoundation: {
        if (b >= ColumnCount || p.faceUpCount[b] == 0 || p.faceUpCount[b] > SlotsPerColumn) {
            return;
        }
        const uint8_t card = p.faceUp[b][p.faceUpCount[b] - 1];
        if (!FoundationAccepts(p, card)) {
            return;
        }
        p.faceUpCount[b] -= 1;
        p.foundationCount[CardSuit[card]] += 1;
        return;
    }

    case FoundationToColumn: {
        if (b >= SuitCount || c >= ColumnCount) {
            return;
        }
        const int count = p.foundationCount[b];
        if (count == 0 || count > RanksPerSuit || !ColumnHasRoom(p, c, 1)) {
            return;
        }
        p.foundationCount[b] -= 1;
        PushCard(p, c, uint8_t(b * RanksPerSuit + p.foundationCount[b]));
        return;
    }

    case ColumnToColumn: {
        if (b >= ColumnCount || d >= ColumnCount || b == d) {
            return;
        }
        const int count = p.faceUpCount[b];
        if (c >= count || count > SlotsPerColumn || !ColumnHasRoom(p, d, count - c) ||
            !AllCards(p.faceUp[b], c, count - c)) {
            return;
        }
        for (int i = c; i < count; ++i) {
            PushCard(p, d, p.faceUp[b][i]);
        }
        // The face-down count is not touched: turning up the next card of an
        // emptied column is a move of its own.
        p.faceUpCount[b] = uint8_t(c);
        return;
    }

    case WasteToColumn:
        if (b >= ColumnCount || !WasteTopPlayable(p) || !ColumnHasRoom(p, b, 1) ||
            !AllCards(p.stockWaste, StockWasteBytes - p.wasteCount, 1)) {
            return;
        }
        p.wasteCount -= 1;
        PushCard(p, b, p.stockWaste[StockWasteBytes - 1 - p.wasteCount]);
        LowerWasteMark(p);
        return;

    case Draw:
        if (p.stockCount == 0 || p.stockCount + p.wasteCount > StockWasteBytes) {
            return;
        }
        {
            const int drawn = p.stockCount < CardsPerDraw ? p.stockCount : CardsPerDraw;
            if (!AllCards(p.stockWaste, p.stockCount - drawn, drawn)) {
                return;
            }
        }
        // In place: the byte written above the waste top is never one of
        // the stock cards still to be drawn.
        p.wasteMark = p.wasteCount;
        for (int moved = 0; moved < CardsPerDraw && p.stockCount > 0; ++moved) {
            p.stockCount -= 1;
            p.stockWaste[StockWasteBytes - 1 - p.wasteCount] = p.stockWaste[p.stockCount];
            p.wasteCount += 1;
        }
        return;

    case TurnWasteOver:
        if (p.stockCount + p.wasteCount > StockWasteBytes ||
            !AllCards(p.stockWaste, StockWasteBytes - p.wasteCount, p.wasteCount)) {
            return;
        }
        // The old waste top becomes the stock's bottom card, so the next
        // pass deals the cards in the same order as the last.
        p.wasteMark = 0;
        while (p.wasteCount > 0) {
            p.wasteCount -= 1;
            p.stockWaste[p.stockCount] = p.stockWaste[StockWasteBytes - 1 - p.wasteCount];
            p.stockCount += 1;
        }
        return;

    default: return;
    }
}

}  // namespace solitaire
