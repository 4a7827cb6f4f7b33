#pragma once
// Every card of the waste's fan that shows: the cards of the latest draw still on the
// waste, up to three. The table reader names only the top one, which is all Quorvin's
// own choice needs; a player that follows the talon's order wants them all.

#include <cstdint>

#include "framework/geometry.h"
#include "framework/screen_frame.h"
#include "solitaire/engine/position.h"
#include "solitaire/table_reader.h"

namespace solitaire {

inline constexpr int32_t MaxFanCards = CardsPerDraw;

struct WasteFan {
    uint8_t count;                // 0 for an empty waste
    CardCode cards[MaxFanCards];  // deepest first: cards[count - 1] is the waste top
};
static_assert(sizeof(WasteFan) == 4);

// A card of the fan with another lying on it 14 pixels to the right shows only its
// index: the rank sign and, under it, the small suit mark. The rank and colour come
// from the card recogniser, whose probes for them lie in that strip; the suit from
// one pixel of the mark, relative to the anchor: white at (4, 15) on a spade, black
// on a club; white at (3, 15) on a diamond, red on a heart.
inline constexpr framework::ScreenPoint BlackMarkProbe = {4, 15};
inline constexpr framework::ScreenPoint RedMarkProbe = {3, 15};

// The CardCode of a fan card covered by the next one, anchor (x, y), or -1 when the
// recogniser names no card there or the mark is neither white nor the sign's ink.
int32_t RecogniseCoveredCard(const framework::ScreenFrame& frame, int32_t x, int32_t y);

// Reads the fan of the table that ReadTable has just read into `position` and `layout`,
// on the same frame: the same depth and fan walks, then a name for every card of the
// fan, the top one as the reader names it. False, with `fan` holding the waste top
// alone (or nothing), when the fan does not agree with the table: a covered card not
// named, a card named twice or shown elsewhere on the table, a top card other than the
// reader's. Reads pixels only through PixelAt.
bool ReadWasteFan(const framework::ScreenFrame& frame, const SolitairePosition& position, const TableLayout& layout,
                  WasteFan& fan);

}  // namespace solitaire
