#include "games/solitaire/klondike_picture.h"

#include <algorithm>

#include "games/common/drawing.h"
#include "games/common/font.h"
#include "games/solitaire/klondike_art.h"

namespace klondike {

using standin::Canvas;
using standin::Fill;
using standin::Put;
using standin::Rect;
namespace colour = standin::colour;

namespace {

constexpr uint32_t Felt = colour::Green;

// Art from rows of text: '#' in `ink`, turned half round when `turned`, each pixel
// `scale` times as large.
void Art(Canvas& canvas, int x, int y, const char* const* rows, int w, int h, uint32_t ink, bool turned = false,
         int scale = 1) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (rows[j][i] != '#') continue;
            const int ci = turned ? w - 1 - i : i, cj = turned ? h - 1 - j : j;
            Fill(canvas, x + ci * scale, y + cj * scale, scale, scale, ink);
        }
}

// Art flipped upside down only (pips in a card's lower half point the other way).
void ArtUpsideDown(Canvas& canvas, int x, int y, const char* const* rows, int w, int h, uint32_t ink) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (rows[j][i] == '#') Put(canvas, x + i, y + h - 1 - j, ink);
}

// A card's shape: the outline with its corners cut by one pixel, and the inside.
void CardShape(Canvas& canvas, int x, int y, uint32_t inside) {
    Fill(canvas, x + 2, y, CardWidth - 4, 1, colour::Black);
    Fill(canvas, x + 2, y + CardHeight - 1, CardWidth - 4, 1, colour::Black);
    Fill(canvas, x, y + 2, 1, CardHeight - 4, colour::Black);
    Fill(canvas, x + CardWidth - 1, y + 2, 1, CardHeight - 4, colour::Black);
    Put(canvas, x + 1, y + 1, colour::Black);
    Put(canvas, x + CardWidth - 2, y + 1, colour::Black);
    Put(canvas, x + 1, y + CardHeight - 2, colour::Black);
    Put(canvas, x + CardWidth - 2, y + CardHeight - 2, colour::Black);
    if (inside == Felt) return;
    Fill(canvas, x + 2, y + 1, CardWidth - 4, CardHeight - 2, inside);
    Fill(canvas, x + 1, y + 2, CardWidth - 2, CardHeight - 4, inside);
}

// Pip places, top-left corners on the card.
constexpr int PipLeft = 17, PipRight = 45, PipMiddle = 32;
struct PipPlace {
    int8_t x;
    int8_t y;
};
constexpr PipPlace Pips2[] = {{PipMiddle, 9}, {PipMiddle, 78}};
constexpr PipPlace Pips3[] = {{PipMiddle, 9}, {PipMiddle, 43}, {PipMiddle, 78}};
constexpr PipPlace Pips4[] = {{PipLeft, 9}, {PipRight, 9}, {PipLeft, 78}, {PipRight, 78}};
constexpr PipPlace Pips5[] = {{PipLeft, 9}, {PipRight, 9}, {PipMiddle, 43}, {PipLeft, 78}, {PipRight, 78}};
constexpr PipPlace Pips6[] = {{PipLeft, 9},   {PipRight, 9}, {PipLeft, 43},
                              {PipRight, 43}, {PipLeft, 78}, {PipRight, 78}};
constexpr PipPlace Pips7[] = {{PipLeft, 9},   {PipRight, 9}, {PipMiddle, 26}, {PipLeft, 43},
                              {PipRight, 43}, {PipLeft, 78}, {PipRight, 78}};
constexpr PipPlace Pips8[] = {{PipLeft, 9},   {PipRight, 9},   {PipMiddle, 26}, {PipLeft, 43},
                              {PipRight, 43}, {PipMiddle, 61}, {PipLeft, 78},   {PipRight, 78}};
constexpr PipPlace Pips9[] = {{PipLeft, 9},  {PipRight, 9},  {PipLeft, 32}, {PipRight, 32}, {PipMiddle, 43},
                              {PipLeft, 55}, {PipRight, 55}, {PipLeft, 78}, {PipRight, 78}};
constexpr PipPlace Pips10[] = {{PipLeft, 9},  {PipRight, 9},  {PipMiddle, 20}, {PipLeft, 32}, {PipRight, 32},
                               {PipLeft, 55}, {PipRight, 55}, {PipMiddle, 67}, {PipLeft, 78}, {PipRight, 78}};
struct PipLayout {
    const PipPlace* places;
    int count;
};
constexpr PipLayout Layouts[10] = {{nullptr, 0}, {Pips2, 2}, {Pips3, 3}, {Pips4, 4}, {Pips5, 5},
                                   {Pips6, 6},   {Pips7, 7}, {Pips8, 8}, {Pips9, 9}, {Pips10, 10}};

void PaintCourt(Canvas& canvas, int x, int y, Card card, uint32_t ink) {
    // A frame, a pip in each corner of it, a crown for queen and king, and the letter.
    standin::Bevel(canvas, x + 12, y + 8, 47, 80, 1, ink, ink);
    const auto& pip = art::Pip[card.suit];
    Art(canvas, x + 16, y + 12, pip, 9, 9, ink);
    Art(canvas, x + 44, y + 12, pip, 9, 9, ink);
    ArtUpsideDown(canvas, x + 16, y + 75, pip, 9, 9, ink);
    ArtUpsideDown(canvas, x + 44, y + 75, pip, 9, 9, ink);
    if (card.rank != 10) {
        Art(canvas, x + 27, y + 22, art::Crown, 17, 7, colour::Olive);
        Fill(canvas, x + 29, y + 26, 13, 1, colour::Yellow);
    }
    Art(canvas, x + 25, y + 33, art::Rank[card.rank], 7, 11, ink, false, 3);
}

void DrawFace(Canvas& canvas, int x, int y, Card card) {
    CardShape(canvas, x, y, colour::White);
    const uint32_t ink = card.Red() ? colour::Red : colour::Black;
    // The index in the top-left corner, and turned round in the bottom-right one.
    Art(canvas, x + 3, y + 4, art::Rank[card.rank], 7, 11, ink);
    Art(canvas, x + 3, y + 16, art::Mark[card.suit], 7, 7, ink);
    Art(canvas, x + 61, y + 81, art::Rank[card.rank], 7, 11, ink, true);
    Art(canvas, x + 61, y + 73, art::Mark[card.suit], 7, 7, ink, true);

    if (card.rank == 0) {
        Art(canvas, x + 22, y + 35, art::Pip[card.suit], 9, 9, ink, false, 3);
    } else if (card.rank >= 10) {
        PaintCourt(canvas, x, y, card, ink);
    } else {
        const PipLayout& layout = Layouts[card.rank];
        for (int i = 0; i < layout.count; ++i) {
            const PipPlace p = layout.places[i];
            if (p.y > 43)
                ArtUpsideDown(canvas, x + p.x, y + p.y, art::Pip[card.suit], 9, 9, ink);
            else
                Art(canvas, x + p.x, y + p.y, art::Pip[card.suit], 9, 9, ink);
        }
    }
}

void DrawBack(Canvas& canvas, int x, int y) {
    CardShape(canvas, x, y, colour::White);
    // A white margin, then a blue lattice: nothing black or red inside the outline.
    for (int j = 4; j < CardHeight - 4; ++j)
        for (int i = 4; i < CardWidth - 4; ++i) {
            const int a = (i + j) % 8, b = (i - j + 800) % 8;
            uint32_t c = colour::Blue;
            if (a == 0 || b == 0) c = colour::Navy;
            if (a == 0 && b == 0) c = colour::Aqua;
            Put(canvas, x + i, y + j, c);
        }
    standin::Bevel(canvas, x + 4, y + 4, CardWidth - 8, CardHeight - 8, 1, colour::Navy, colour::Navy);
}

// Every card's picture, drawn once: 52 faces, the back, a blank face, the outline of an
// empty place. Pixels a card leaves as they are (its cut corners, an outline's inside)
// hold Clear. Each row is also kept as its runs of pixels that are not Clear, so that a
// card is copied a run at a time.
constexpr uint32_t Clear = 0xff000000;
constexpr int BackImage = 52, BlankImage = 53, OutlineImage = 54, ImageCount = 55;
struct OpaqueRun {
    uint8_t begin;
    uint8_t end;  // one past the last pixel
};
static_assert(sizeof(OpaqueRun) == 2);
// Every card's row has at most two runs (an outline's two sides): a row with more is
// copied pixel by pixel.
constexpr int MaxRuns = 2;
constexpr uint8_t PixelByPixel = 0xff;
struct RowRuns {
    uint8_t count;  // or PixelByPixel
    OpaqueRun runs[MaxRuns];
};
static_assert(sizeof(RowRuns) == 5);
struct CardImages {
    uint32_t pixels[ImageCount][CardHeight][CardWidth];
    RowRuns rows[ImageCount][CardHeight];
};

const CardImages& Images() {
    static CardImages images;
    static const bool built = [] {
        for (int i = 0; i < ImageCount; ++i) {
            Canvas c{&images.pixels[i][0][0], CardWidth, CardHeight, CardWidth};
            Fill(c, 0, 0, CardWidth, CardHeight, Clear);
            if (i < 52)
                DrawFace(c, 0, 0, Card{uint8_t(i / 13), uint8_t(i % 13)});
            else if (i == BackImage)
                DrawBack(c, 0, 0);
            else
                CardShape(c, 0, 0, i == BlankImage ? colour::White : Felt);
            for (int j = 0; j < CardHeight; ++j) {
                const uint32_t* px = images.pixels[i][j];
                RowRuns& row = images.rows[i][j];
                row.count = 0;
                for (int x = 0; x < CardWidth;) {
                    if (px[x] == Clear) {
                        ++x;
                        continue;
                    }
                    const int begin = x;
                    while (x < CardWidth && px[x] != Clear) ++x;
                    if (row.count == MaxRuns) {
                        row.count = PixelByPixel;
                        break;
                    }
                    row.runs[row.count++] = OpaqueRun{uint8_t(begin), uint8_t(x)};
                }
            }
        }
        return true;
    }();
    (void)built;
    return images;
}

// What a card's Clear pixels (its cut corners, an outline's inside) show when it is
// copied: what lies there already, felt, or felt alone (the card itself is left out:
// felt under the corners of a card that others are drawn beneath first).
enum class Under : uint8_t { Kept, Felt, FeltOnly };

// The top-left `cols` x `rows` of a card's picture at (x, y), clipped to the canvas.
void Blit(Canvas& canvas, int x, int y, int image, int rows = CardHeight, int cols = CardWidth,
          Under under = Under::Kept) {
    const CardImages& images = Images();
    const auto& px = images.pixels[image];
    const int j0 = y < 0 ? -y : 0, j1 = y + rows > canvas.height ? canvas.height - y : rows;
    const int i0 = x < 0 ? -x : 0, i1 = x + cols > canvas.width ? canvas.width - x : cols;
    for (int j = j0; j < j1; ++j) {
        uint32_t* row = canvas.pixels + size_t(y + j) * size_t(canvas.pitch) + x;
        const RowRuns& runs = images.rows[image][j];
        if (runs.count == PixelByPixel) {
            for (int i = i0; i < i1; ++i) {
                if (px[j][i] != Clear)
                    if (under != Under::FeltOnly) row[i] = px[j][i];
                if (px[j][i] == Clear && under != Under::Kept) row[i] = Felt;
            }
            continue;
        }
        int at = i0;  // pixels left of here are done
        for (int r = 0; r < runs.count; ++r) {
            const int begin = std::clamp<int>(runs.runs[r].begin, i0, i1),
                      end = std::clamp<int>(runs.runs[r].end, i0, i1);
            if (under != Under::Kept)
                for (int i = at; i < begin; ++i) row[i] = Felt;
            if (under != Under::FeltOnly && begin < end) standin::CopyPixels(row + begin, &px[j][begin], end - begin);
            at = std::max(at, end);
        }
        if (under != Under::Kept)
            for (int i = at; i < i1; ++i) row[i] = Felt;
    }
}

// A card with another lying on it `dx` pixels right and one row lower: its top rows and
// the columns left of the other card are all that show, with what shows through the
// other card's cut corners.
void BlitBeneath(Canvas& canvas, int x, int y, int image, int dx) {
    Blit(canvas, x, y, image, 3);
    Blit(canvas, x, y, image, CardHeight, dx + 2);
}

}  // namespace

void PaintFace(Canvas& canvas, int x, int y, Card card) { Blit(canvas, x, y, card.suit * 13 + card.rank); }
void PaintBack(Canvas& canvas, int x, int y) { Blit(canvas, x, y, BackImage); }
void PaintBlankFace(Canvas& canvas, int x, int y) { Blit(canvas, x, y, BlankImage); }
void PaintOutline(Canvas& canvas, int x, int y) { Blit(canvas, x, y, OutlineImage); }

Rect Geometry::StockTop(const Table& t) const {
    const int s = t.Stock().empty() ? 0 : DepthSteps(int(t.Stock().size()) - 1);
    return CardAt(CardLeft(pitch, 0) + 2 * s, TopRowTop + s);
}

Rect Geometry::WasteTop(const Table& t) const {
    if (t.Waste().empty()) return {0, 0, 0, 0};
    const int fan = t.FanCount(), s = DepthSteps(int(t.Waste().size()) - fan);
    return CardAt(CardLeft(pitch, 1) + 2 * s + FanGap * (fan - 1), TopRowTop + s + fan - 1);
}

Rect Geometry::FoundationSpot(const Table& t, int pile) const {
    const auto& f = t.Foundation(pile);
    const int s = f.empty() ? 0 : DepthSteps(int(f.size()) - 1);
    return CardAt(CardLeft(pitch, pile + 3) + 2 * s, TopRowTop + s);
}

int Geometry::ColumnCardTop(const Column& c, int i) const {
    const int fd = int(c.faceDown.size());
    return i < fd ? TableauTop + FaceDownGap * i : TableauTop + FaceDownGap * fd + FaceUpGap * (i - fd);
}

Rect Geometry::ColumnSpot(const Table& t, int k) const {
    const Column& c = t.ColumnAt(k);
    const int cards = int(c.faceDown.size() + c.faceUp.size());
    const int bottom = (cards == 0 ? TableauTop : ColumnCardTop(c, cards - 1)) + CardHeight;
    return {CardLeft(pitch, k), TableauTop, CardWidth, bottom - TableauTop};
}

Rect Geometry::TopRowRegion(int column) const {
    const int fan = column == 1 ? 2 : 0;
    return {CardLeft(pitch, column), TopRowTop, CardWidth + 2 * MaxDepthSteps + FanGap * fan,
            CardHeight + MaxDepthSteps + fan};
}

Rect Geometry::ColumnRegion(int k) const {
    return {CardLeft(pitch, k), TableauTop, CardWidth, windowHeight - TableauTop};
}

// Felt over `region` but for `card`, which the card's own painting covers.
void FeltAround(Canvas& canvas, Rect region, Rect card) {
    const int right = region.x + region.w, bottom = region.y + region.h;
    Fill(canvas, region.x, region.y, region.w, card.y - region.y, Felt);
    Fill(canvas, region.x, card.y + card.h, region.w, bottom - (card.y + card.h), Felt);
    Fill(canvas, region.x, card.y, card.x - region.x, card.h, Felt);
    Fill(canvas, card.x + card.w, card.y, right - (card.x + card.w), card.h, Felt);
}

void PaintTopRow(Canvas& canvas, const Geometry& g, const Table& t, int column) {
    const Rect region = g.TopRowRegion(column);
    const int x = CardLeft(g.pitch, column), y = TopRowTop;
    // The pile's top card, drawn last over the cards beneath it: felt goes around it and
    // under its cut corners first, and every other pixel is painted once.
    auto feltFor = [&](int left, int top, int image) {
        FeltAround(canvas, region, g.CardAt(left, top));
        Blit(canvas, left, top, image, CardHeight, CardWidth, Under::FeltOnly);
    };
    if (column == 0) {
        if (t.Stock().empty()) {
            Fill(canvas, region.x, region.y, region.w, region.h, Felt);
            PaintOutline(canvas, x, y);
            // A ring: the waste can be turned over here.
            for (int j = -12; j <= 12; ++j)
                for (int i = -12; i <= 12; ++i) {
                    const int d = i * i + j * j;
                    if (d >= 81 && d <= 144) Put(canvas, x + 35 + i, y + 47 + j, colour::Lime);
                }
            return;
        }
        const int s = DepthSteps(int(t.Stock().size()) - 1);
        feltFor(x + 2 * s, y + s, BackImage);
        for (int i = 0; i < s; ++i) BlitBeneath(canvas, x + 2 * i, y + i, BackImage, 2);
        PaintBack(canvas, x + 2 * s, y + s);
    } else if (column == 1) {
        const auto& waste = t.Waste();
        if (waste.empty()) {
            Fill(canvas, region.x, region.y, region.w, region.h, Felt);
            return;
        }
        const int fan = t.FanCount(), first = int(waste.size()) - fan, s = DepthSteps(first);
        const Card last = waste.back();
        feltFor(x + 2 * s + FanGap * (fan - 1), y + s + fan - 1, last.suit * 13 + last.rank);
        for (int i = 0; i < s; ++i) BlitBeneath(canvas, x + 2 * i, y + i, BlankImage, 2);
        for (int j = 0; j < fan; ++j) {
            const Card card = waste[size_t(first + j)];
            const int cx = x + 2 * s + FanGap * j, cy = y + s + j;
            if (j + 1 < fan)
                BlitBeneath(canvas, cx, cy, card.suit * 13 + card.rank, FanGap);
            else
                PaintFace(canvas, cx, cy, card);
        }
    } else if (column >= 3) {
        const auto& f = t.Foundation(column - 3);
        if (f.empty()) {
            Fill(canvas, region.x, region.y, region.w, region.h, Felt);
            PaintOutline(canvas, x, y);
            return;
        }
        const int s = DepthSteps(int(f.size()) - 1);
        feltFor(x + 2 * s, y + s, f.back().suit * 13 + f.back().rank);
        for (int i = 0; i < s; ++i) BlitBeneath(canvas, x + 2 * i, y + i, BlankImage, 2);
        PaintFace(canvas, x + 2 * s, y + s, f.back());
    } else {
        Fill(canvas, region.x, region.y, region.w, region.h, Felt);
    }
}

// A column from row `fromRow` down: the cards' strips cover it down to the last card's
// bottom, their cut corners showing felt, and felt lies below them.
void PaintColumn(Canvas& canvas, const Geometry& g, const Table& t, int k, int fromRow, int fillBottom) {
    const Rect region = g.ColumnRegion(k);
    if (fromRow < region.y) fromRow = region.y;
    Canvas below = standin::Part(canvas, {region.x, fromRow, region.w, fillBottom - fromRow});
    const Column& c = t.ColumnAt(k);
    const int cards = int(c.faceDown.size() + c.faceUp.size());
    if (cards == 0) {
        Fill(below, 0, 0, region.w, fillBottom - fromRow, Felt);
        return;
    }
    // A covered card shows only the strip above the card on it.
    const int fd = int(c.faceDown.size());
    for (int i = 0; i < cards; ++i) {
        const int top = g.ColumnCardTop(c, i);
        const int rows = i + 1 < cards ? g.ColumnCardTop(c, i + 1) - top : CardHeight;
        if (top + rows <= fromRow) continue;
        const int image = i < fd ? BackImage : c.faceUp[size_t(i - fd)].suit * 13 + c.faceUp[size_t(i - fd)].rank;
        Blit(below, 0, top - fromRow, image, rows, CardWidth, Under::Felt);
    }
    const int bottom = g.ColumnCardTop(c, cards - 1) + CardHeight;
    Fill(below, 0, bottom - fromRow, region.w, fillBottom - bottom, Felt);
}

void PaintMenuBar(Canvas& canvas, int windowWidth, bool open) {
    Fill(canvas, 0, 0, windowWidth, FeltTop, colour::Silver);
    Fill(canvas, 0, FeltTop - 1, windowWidth, 1, colour::Grey);
    const Rect item = MenuGameItem;
    if (open) Fill(canvas, item.x, item.y, item.w, item.h - 1, colour::Navy);
    standin::Text(canvas, item.x + 6, item.y + 5, "Game", open ? colour::White : colour::Black);
    standin::Text(canvas, item.x + item.w + 6, item.y + 5, "Help", colour::Black);
}

void PaintMenu(Canvas& canvas) {
    const Rect box = MenuBox, deal = MenuDealItem;
    Fill(canvas, box.x, box.y, box.w, box.h, colour::Silver);
    standin::Bevel(canvas, box.x, box.y, box.w, box.h, 1, colour::White, colour::Grey);
    Fill(canvas, deal.x, deal.y, deal.w, deal.h, colour::Navy);
    standin::Text(canvas, deal.x + 8, deal.y + 4, "Deal", colour::White);
    standin::Text(canvas, deal.x + deal.w - 8 - standin::TextWidth("F2"), deal.y + 4, "F2", colour::White);
}

}  // namespace klondike
