#include "solitaire/table_reader.h"

#include <cstring>

#include "solitaire/card_recogniser.h"

namespace solitaire {

namespace {

constexpr int32_t FeltSearchFirst = 42;
constexpr int32_t FeltSearchRows = 32;
constexpr int32_t TopRow = 48;         // anchor row of a top-row card with no depth
constexpr int32_t TableauRow = 150;    // anchor row of a column's first card
constexpr int32_t FaceDownStep = 3;    // rows between face-down cards
constexpr int32_t FaceUpStep = 15;     // rows between face-up cards
constexpr int32_t MaxFaceDown = 7;     // face-down steps counted per column
constexpr int32_t MaxFaceUpRead = 14;  // face-up cards read per column

// Probes relative to the table's reference corner, at the frame's depth.
template <int32_t Depth>
struct Reader {
    const framework::ScreenFrame& frame;
    int32_t x0;
    int32_t y0;
    framework::PixelColour At(int32_t x, int32_t y) const {
        return framework::PixelAtDepth<Depth>(frame, x0 + x, y0 + y);
    }
    int32_t Card(int32_t x, int32_t y) const { return RecogniseCardAtDepth<Depth>(frame, x0 + x, y0 + y); }
};

// Cards beneath a pile's top card: black top edges on the diagonal from (x + 3, y).
// -1 when the walk passes its bound.
template <int32_t Depth>
int32_t DepthWalk(const Reader<Depth>& r, int32_t x) {
    int32_t n = 0;
    while (r.At(x + 3 + 2 * n, TopRow + n) == InkBlack) {
        if (++n > MaxDepthSteps) return -1;
    }
    return n;
}

}  // namespace

bool NamesEachCardOnce(const SolitairePosition& position) {
    uint64_t named = 0;
    for (int32_t s = 0; s < SuitCount; ++s)
        for (int32_t r = 0; r < position.foundationCount[s] && r < RanksPerSuit; ++r)
            named |= uint64_t(1) << (s * RanksPerSuit + r);
    auto name = [&named](uint8_t card) {
        const uint64_t bit = uint64_t(1) << (card % CardCount);
        if (card >= CardCount || (named & bit)) return false;
        named |= bit;
        return true;
    };
    if (position.wasteCount > 0 && !name(position.stockWaste[StockWasteBytes - 1])) return false;
    for (int32_t k = 0; k < ColumnCount; ++k)
        for (int32_t i = 0; i < position.faceUpCount[k] && i < SlotsPerColumn; ++i)
            if (!name(position.faceUp[k][i])) return false;
    return true;
}

namespace {

template <int32_t Depth>
bool ReadTableAtDepth(const framework::WindowRect& rect, const framework::ScreenFrame& frame,
                      SolitairePosition& position, TableLayout& layout) {
    // 1. The pitch from the width.
    const int32_t c = ColumnPitch(rect.right - rect.left);
    layout.columnPitch = c;

    // 2. The felt begins 42 rows below the reference corner.
    layout.originX = rect.left;
    layout.originY = rect.top;
    for (int32_t y = rect.top + FeltSearchFirst; y < rect.top + FeltSearchFirst + FeltSearchRows; ++y) {
        if (framework::PixelAtDepth<Depth>(frame, rect.left + 4, y) == FeltGreen) {
            layout.originY = y - FeltSearchFirst;
            break;
        }
    }
    const Reader<Depth> r{frame, layout.originX, layout.originY};

    // 3. Nothing read yet: every count starts at 0.
    std::memset(&position, 0, sizeof position);

    // 4. The stock's corner: felt at (1, 0), outline at (2, 0) as at the corner (1, 1).
    const int32_t stockX = AnchorColumn(c, 0);
    const framework::PixelColour edge = r.At(stockX, TopRow);
    if (r.At(stockX, TopRow - 1) != FeltGreen) return false;
    if (r.At(stockX + 1, TopRow - 1) != edge) return false;
    position.stockCount = r.At(stockX + 1, TopRow) != FeltGreen ? 1 : 0;

    // 5. The waste: its depth, then the fan of the latest draw, then the top card.
    const int32_t wasteX = AnchorColumn(c, 1);
    if (r.At(wasteX, TopRow) != FeltGreen) {
        const int32_t n = DepthWalk(r, wasteX);
        if (n < 0) return false;
        int32_t h = 0;
        while (r.At(wasteX + 18 + 2 * n + 14 * h, TopRow + n + h) == InkBlack) {
            if (++h > MaxFanSteps) return false;
        }
        const int32_t code = r.Card(wasteX + 2 * n + 14 * h, TopRow + n + h);
        if (code >= 0) {
            position.stockWaste[StockWasteBytes - 1] = uint8_t(code);
            position.wasteCount = 1;
        }
    }

    // 6. The foundations, right to left, so that of two piles showing one suit the
    // left one wins.
    bool taken[4] = {false, false, false, false};
    for (int32_t s = 0; s < SuitCount; ++s) layout.pileOfSuit[s] = -1;
    for (int32_t p = 3; p >= 0; --p) {
        const int32_t x = AnchorColumn(c, p + 3);
        const int32_t n = DepthWalk(r, x);
        if (n < 0) return false;
        if (r.At(x + 2 * n, TopRow + 1 + n) == FeltGreen) continue;
        const int32_t code = r.Card(x + 2 * n, TopRow + n);
        if (code < 0) continue;
        const int32_t suit = code / RanksPerSuit;
        // Two piles of one suit: one of them names cards the other holds.
        if (layout.pileOfSuit[suit] >= 0) return false;
        layout.pileOfSuit[suit] = p;
        taken[p] = true;
        position.foundationCount[suit] = uint8_t(code % RanksPerSuit + 1);
    }

    // 7. A suit with no pile goes to the rightmost free one, where its ace would land.
    // A free pile is always left for it: each taken pile holds a suit of its own.
    int32_t freePile = 3;
    while (freePile > 0 && taken[freePile]) --freePile;
    for (int32_t s = SuitCount - 1; s >= 0; --s) {
        if (layout.pileOfSuit[s] >= 0) continue;
        position.foundationCount[s] = 0;
        layout.pileOfSuit[s] = freePile;
    }

    // 8. The tableau: face-down cards 3 rows apart, then the face-up run 15 rows apart.
    auto isEdge = [edge](framework::PixelColour colour) { return colour == edge || colour == InkBlack; };
    for (int32_t k = 0; k < ColumnCount; ++k) {
        const int32_t x = AnchorColumn(c, k);
        int32_t y = TableauRow;
        for (int32_t j = 0; j < MaxFaceDown; ++j) {
            if (!isEdge(r.At(x, y))) break;
            const framework::PixelColour q = r.At(x, y + FaceDownStep);
            if (isEdge(q)) {
                position.faceDownCount[k] = uint8_t(j + 1);
                if (r.At(x, y + FaceDownStep + 1) == q) break;
                y += FaceDownStep;
                continue;
            }
            for (int32_t i = 0; i < MaxFaceUpRead; ++i) {
                const int32_t code = r.Card(x, y + FaceUpStep * i);
                if (code < 0) {
                    position.faceDownCount[k] = uint8_t(j + 1);
                    break;
                }
                position.faceUp[k][i] = uint8_t(code);
                position.faceUpCount[k] = uint8_t(i + 1);
                if (!isEdge(r.At(x, y + FaceUpStep * i + FaceUpStep))) break;
            }
            break;
        }
    }

    // 9. Every card is named once at most: a card shown twice, or shown while the
    // foundations hold it, is a misread (a damaged pixel, a picture half redrawn).
    return NamesEachCardOnce(position);
}

}  // namespace

bool ReadTable(const framework::WindowRect& rect, const framework::ScreenFrame& frame, SolitairePosition& position,
               TableLayout& layout) {
    // A rectangle no screen has is not read at all.
    if (!framework::Readable(rect)) return false;
    // Each probe at the frame's depth, fixed when the reader is compiled.
    switch (frame.depth) {
    case 8: return ReadTableAtDepth<8>(rect, frame, position, layout);
    case 15: return ReadTableAtDepth<15>(rect, frame, position, layout);
    case 16: return ReadTableAtDepth<16>(rect, frame, position, layout);
    case 24: return ReadTableAtDepth<24>(rect, frame, position, layout);
    case 32: return ReadTableAtDepth<32>(rect, frame, position, layout);
    default: return ReadTableAtDepth<0>(rect, frame, position, layout);
    }
}

}  // namespace solitaire
