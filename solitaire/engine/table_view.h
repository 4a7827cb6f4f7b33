#pragma once
// What a player sees of a Klondike table on the screen, as the strong engine takes it:
// the tableau's face-up cards and face-down counts, the foundations, every card of the
// waste's fan that shows, and the stock count. Nothing here is remembered; the engine
// keeps its own memory of what it saw before.

#include <cstddef>
#include <cstdint>

#include "solitaire/engine/position.h"

namespace solitaire {

// At most this many waste cards show: the cards of the latest draw still on the waste.
inline constexpr int FanCapacity = 3;

// A stock count the screen does not show: only whether there is a stock at all. The
// engine then follows the count itself, from the draws and turns it sees.
inline constexpr uint8_t StockCountUnknown = 255;

struct TableView {
    uint8_t stockCount;  // cards in the stock, 0 to 24, or StockCountUnknown
    // Waste cards that show, deepest first: fan[fanCount - 1] is the waste top. 0 only
    // for an empty waste; a waste whose latest draw has all been played shows its top.
    uint8_t fanCount;
    CardCode fan[FanCapacity];
    uint8_t foundationCount[SuitCount];  // by suit, as in SolitairePosition
    uint8_t faceDownCount[ColumnCount];
    uint8_t faceUpCount[ColumnCount];
    CardCode faceUp[ColumnCount][SlotsPerColumn];  // slot 0 is the deepest face-up card
    uint8_t spare;                                 // always 0
};

static_assert(sizeof(TableView) == 136);
static_assert(offsetof(TableView, faceUp) == 23);

// Stock and waste together, worked out from the cards on the rest of the table; the
// screen need not show the waste's depth. Negative for a view that shows too many cards.
inline int32_t TalonCount(const TableView& view) {
    int32_t elsewhere = 0;
    for (int s = 0; s < SuitCount; ++s) elsewhere += view.foundationCount[s];
    for (int k = 0; k < ColumnCount; ++k) elsewhere += view.faceDownCount[k] + view.faceUpCount[k];
    return CardCount - elsewhere;
}

}  // namespace solitaire
