#pragma once
// The strong engine's memory of the stock and the waste.
//
// With three cards a draw, unlimited passes and no shuffle when the waste is turned
// back over, stock and waste together (the talon) keep one fixed order. Laid end to
// end in the order the cards are drawn, the waste is a front part of that order and
// the stock the rest:
//   - a draw moves the boundary up to three cards on;
//   - turning the waste over moves it back to the front and changes nothing else: the
//     first card ever laid on the waste is the first drawn again;
//   - playing the waste top takes that card out of the order, the boundary one back.
// Every draw shows all the cards it brings (the waste's fan), so after one pass
// through the stock the whole order is known, and it stays valid for every later pass.

#include <cstdint>

#include "solitaire/engine/position.h"
#include "solitaire/engine/table_view.h"

namespace solitaire {

// A talon place whose card has not been seen yet.
inline constexpr CardCode UnknownCard = 255;

struct StockMemory {
    // The talon in drawing order: talon[0] is the first card laid on an empty waste,
    // talon[wasteCount - 1] the waste top, talon[wasteCount] the next card drawn.
    CardCode talon[StockWasteBytes];
    uint8_t talonCount;  // stock and waste together
    uint8_t wasteCount;
    uint8_t seenAsDealt;   // 1 once this deal has been seen as dealt
    uint8_t lastFanCount;  // the fan of the latest view, to tell a draw from no change
    CardCode lastFan[FanCapacity];
    uint8_t turnedOver;  // 1 once the waste has been turned over in this deal
    uint64_t dealtTops;  // the seven face-up cards it was dealt with, a byte each
    uint64_t seen;       // a bit per card code ever seen face up in this deal
};

static_assert(sizeof(StockMemory) == 48);

// How a view fitted the memory.
enum class Observed : uint8_t {
    SameDeal,  // the view follows from the last one by the moves of play
    NewDeal,   // a deal as dealt, not the one this deal began as: all was forgotten first
    Relearnt,  // the view does not follow from the memory: the talon order was forgotten
               // and learnt anew from this view (the cards seen stay seen)
    BadView,   // no Klondike table shows this; the memory is left as it was
};

// A new deal: 24 cards of unknown order in the stock, nothing seen.
void ForgetDeal(StockMemory& memory);

// Brings the memory up to the table now shown: follows the draw, turn-over or waste
// play that happened since the last view, writes down the fan's cards, and marks every
// card in sight as seen. A view without a stock count has its count worked out: a waste
// card gone is a waste play, a new fan a draw (after a turn when the stock was empty),
// the same fan no change, no fan an empty waste.
Observed ObserveTable(StockMemory& memory, const TableView& view);

// The stock count of the latest view observed, as the memory has it.
inline int32_t StockCount(const StockMemory& memory) { return memory.talonCount - memory.wasteCount; }

// Talon places whose card is still unknown.
int32_t UnknownTalonCards(const StockMemory& memory);

// A deal as dealt: 24 in the stock, an empty waste and foundations, column k with k
// face-down cards under one face-up card.
bool IsDealAsDealt(const TableView& view);

// A bit per card code that shows on the tableau or the foundations.
uint64_t CardsOnTable(const TableView& view);

}  // namespace solitaire
