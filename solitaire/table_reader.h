#pragma once
// Rebuilds Quorvin's picture of the game from the screen on every turn: a fresh
// SolitairePosition and the TableLayout that says where the table lies.

#include <cstdint>

#include "framework/geometry.h"
#include "framework/screen_frame.h"
#include "solitaire/engine/position.h"

namespace solitaire {

inline constexpr framework::PixelColour FeltGreen = 0x078707;

// Where the table lies on the screen and which foundation pile takes which suit.
struct TableLayout {
    int32_t originX;        // the window's left
    int32_t originY;        // 42 rows above the first felt row found below the window's top
    int32_t columnPitch;    // from the window's width; never below 82
    int32_t pileOfSuit[4];  // foundation pile 0..3 (from the left) for each suit
};
static_assert(sizeof(TableLayout) == 28);

inline constexpr int32_t MinColumnPitch = 82;

// A pile's depth is drawn as black pixels on a diagonal, one per card beneath, and the
// waste fans at most the cards of one draw. A walk that goes on past these bounds is
// no picture of the game (a black area, say): the read fails.
inline constexpr int32_t MaxDepthSteps = StockWasteBytes;
inline constexpr int32_t MaxFanSteps = CardsPerDraw - 1;

// Column pitch of a window `width` pixels wide.
constexpr int32_t ColumnPitch(int32_t width) {
    const int32_t pitch = (width + 63) >> 3;
    return pitch <= MinColumnPitch ? MinColumnPitch : pitch;
}

// Anchor column of column k (0..6), relative to the window's left.
constexpr int32_t AnchorColumn(int32_t pitch, int32_t k) { return (k + 1) * pitch - 66; }

// Reads the table of the game window `rect`. True when it was read: `position` then
// holds what the table shows (the stock as at most one unnamed card, the waste as its
// top card, each foundation's count, each column's face-down count and face-up cards)
// and `layout` is filled. False when the rectangle is not Readable, the stock spot's
// corner is not as a card's or an outline's would be, a depth or fan walk passes its
// bound, or the table does not name each card once at most (NamesEachCardOnce);
// `position` is then cleared (or partly filled) and must not be used, and of `layout`
// only columnPitch and the origin are meaningful.
// Reads pixels only through PixelAt, so never outside the frame.
// No card is named twice: not the waste's top card, the face-up cards of the columns,
// nor any card the foundations hold (every rank up to a pile's count).
bool NamesEachCardOnce(const SolitairePosition& position);

bool ReadTable(const framework::WindowRect& rect, const framework::ScreenFrame& frame, SolitairePosition& position,
               TableLayout& layout);

}  // namespace solitaire
