#include "solitaire/waste_fan_reader.h"

#include "solitaire/card_recogniser.h"

namespace solitaire {

namespace {

constexpr int32_t TopRow = 48;  // anchor row of a top-row card with no depth
constexpr int32_t FanStep = 14;

// Suits by colour and by whether the mark probe shows white.
constexpr int32_t Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3;

uint64_t Bit(int32_t card) { return uint64_t(1) << card; }

// Every card the foundations hold and every face-up card of the columns.
uint64_t CardsOffTheWaste(const SolitairePosition& position) {
    uint64_t cards = 0;
    for (int32_t s = 0; s < SuitCount; ++s)
        for (int32_t r = 0; r < position.foundationCount[s] && r < RanksPerSuit; ++r)
            cards |= Bit(s * RanksPerSuit + r);
    for (int32_t k = 0; k < ColumnCount; ++k)
        for (int32_t i = 0; i < position.faceUpCount[k] && i < SlotsPerColumn; ++i)
            cards |= Bit(position.faceUp[k][i] % CardCount);
    return cards;
}

}  // namespace

int32_t RecogniseCoveredCard(const framework::ScreenFrame& frame, int32_t x, int32_t y) {
    // The recogniser's rank and colour hold; its suit probe may lie on the card above.
    const int32_t code = RecogniseCard(frame, x, y);
    if (code < 0) return -1;
    const int32_t rank = code % RanksPerSuit;
    const bool red = CardColour[code] != 0;
    const framework::ScreenPoint probe = red ? RedMarkProbe : BlackMarkProbe;
    const framework::PixelColour mark = framework::PixelAt(frame, x + probe.x, y + probe.y);
    int32_t suit;
    if (mark == FaceWhite)
        suit = red ? Diamonds : Spades;
    else if (mark == (red ? InkRed : InkBlack))
        suit = red ? Hearts : Clubs;
    else
        return -1;
    return suit * RanksPerSuit + rank;
}

bool ReadWasteFan(const framework::ScreenFrame& frame, const SolitairePosition& position, const TableLayout& layout,
                  WasteFan& fan) {
    fan.count = 0;
    if (position.wasteCount == 0) return true;
    const CardCode top = position.stockWaste[StockWasteBytes - 1];
    fan.count = 1;
    fan.cards[0] = top;

    const int32_t x0 = layout.originX + AnchorColumn(layout.columnPitch, 1), y0 = layout.originY + TopRow;
    auto black = [&](int32_t dx, int32_t dy) { return framework::PixelAt(frame, x0 + dx, y0 + dy) == InkBlack; };
    // The waste's depth, then the cards of the fan beneath its top, as the reader walks them.
    int32_t n = 0;
    while (black(3 + 2 * n, n)) {
        if (++n > MaxDepthSteps) return false;
    }
    int32_t h = 0;
    while (black(18 + 2 * n + FanStep * h, n + h)) {
        if (++h > MaxFanSteps) return false;
    }

    uint64_t named = CardsOffTheWaste(position) | Bit(top % CardCount);
    CardCode cards[MaxFanCards];
    for (int32_t j = 0; j < h; ++j) {
        const int32_t code = RecogniseCoveredCard(frame, x0 + 2 * n + FanStep * j, y0 + n + j);
        if (code < 0 || (named & Bit(code))) return false;
        named |= Bit(code);
        cards[j] = CardCode(code);
    }
    cards[h] = top;
    for (int32_t j = 0; j <= h; ++j) fan.cards[j] = cards[j];
    fan.count = uint8_t(h + 1);
    return true;
}

}  // namespace solitaire
