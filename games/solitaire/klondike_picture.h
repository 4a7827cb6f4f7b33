#pragma once
// The picture of the stand-in Solitaire, in outer-window coordinates ((0, 0) is the
// window's outer top-left corner, as the players measure from it).
//
// Layout, for a window W pixels wide (pitch C = (W + 63) / 8, at least 82):
//   menu bar        above row 42: "Game" around (23, 32); its menu drops below it
//   felt            green from row 42 down
//   card            71 x 96, corners cut by one pixel, black outline
//   column k        cards from x = (k + 1) C - 67
//   top row         cards from y = 47: stock (column 0), waste (1), foundations (3 to 6)
//   pile depth      every card beneath a pile's top card (a few per step) shows as a
//                   card 2 pixels left of and 1 above the one on it
//   waste fan       the cards of the latest draw still there, 14 pixels apart
//   tableau         from y = 149: face-down cards 3 rows apart, face-up cards 15 apart
// Every colour is one of the 16 classic ones, so a 256-colour screen shows it exactly.

#include <cstdint>

#include "games/common/stand_in.h"
#include "games/solitaire/klondike_table.h"

namespace klondike {

constexpr int CardWidth = 71;
constexpr int CardHeight = 96;
constexpr int FeltTop = 42;
constexpr int TopRowTop = 47;
constexpr int TableauTop = 149;
constexpr int FaceDownGap = 3;
constexpr int FaceUpGap = 15;
constexpr int FanGap = 14;
constexpr int MaxDepthSteps = 4;

constexpr int ColumnPitch(int windowWidth) {
    const int pitch = (windowWidth + 63) / 8;
    return pitch < 82 ? 82 : pitch;
}
constexpr int CardLeft(int pitch, int k) { return (k + 1) * pitch - 67; }
// Cards drawn beneath a pile's top card for `beneath` cards under it.
constexpr int DepthSteps(int beneath) {
    const int steps = (beneath + 3) / 4;
    return steps > MaxDepthSteps ? MaxDepthSteps : steps;
}

// Where things lie for one table and window width.
struct Geometry {
    int pitch;
    int windowHeight;

    standin::Rect CardAt(int x, int y) const { return {x, y, CardWidth, CardHeight}; }
    standin::Rect StockTop(const Table& t) const;                  // the top card, or the empty spot
    standin::Rect WasteTop(const Table& t) const;                  // w = 0 with no waste
    standin::Rect FoundationSpot(const Table& t, int pile) const;  // the top card, or the empty spot
    int ColumnCardTop(const Column& c, int i) const;               // i counts face-down cards first
    standin::Rect ColumnSpot(const Table& t, int k) const;         // from the first card to the last one's bottom

    // The regions painted on their own; they do not overlap.
    standin::Rect TopRowRegion(int column) const;
    standin::Rect ColumnRegion(int k) const;
};

// The menu bar's "Game" item and the one item of its menu, "Deal".
constexpr standin::Rect MenuGameItem = {6, 24, 36, 18};
constexpr standin::Rect MenuBox = {6, 42, 100, 22};
constexpr standin::Rect MenuDealItem = {8, 44, 96, 16};

// Card art, drawn with the card's top-left corner at (x, y).
void PaintFace(standin::Canvas& canvas, int x, int y, Card card);
void PaintBack(standin::Canvas& canvas, int x, int y);
void PaintBlankFace(standin::Canvas& canvas, int x, int y);  // beneath a pile, only its edge shows
void PaintOutline(standin::Canvas& canvas, int x, int y);    // an empty place

// The regions: felt first, then what lies there.
void PaintTopRow(standin::Canvas& canvas, const Geometry& g, const Table& t, int column);
// A column's cards, on felt, from row `fromRow` (the tableau's top row at the highest)
// down to `fillBottom`: rows above `fromRow` are left as they are.
void PaintColumn(standin::Canvas& canvas, const Geometry& g, const Table& t, int k, int fromRow, int fillBottom);
void PaintMenuBar(standin::Canvas& canvas, int windowWidth, bool open);
void PaintMenu(standin::Canvas& canvas);  // the open menu, over the table

}  // namespace klondike
