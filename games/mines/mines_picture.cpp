#include "games/mines/mines_picture.h"

#include "games/common/font.h"

namespace minesweeper {

using namespace colour;
using standin::Bevel;
using standin::Fill;
using standin::Glyph;
using standin::Put;

namespace {

// The menu bar's words: their cap line, where the first begins and the gap between them.
constexpr int MenuTextTop = 29;
constexpr int MenuItemLeft = 12;
constexpr int MenuItemGap = 13;

// Bold digits 8 x 11, drawn from (4, 3) of the cell's square. Every digit has ink at
// glyph (5, 5), which is (9, 8) of the square: the point a reader looks at.
constexpr const char* Digits[8][11] = {
    {"....##..", "...###..", "..####..", "....##..", "....##..", "....##..", "....##..", "....##..", "....##..",
     "..######", "..######"},
    {".######.", "##....##", "......##", ".....###", "...####.", "..####..", ".###....", "###.....", "##......",
     "########", "########"},
    {".######.", "##....##", "......##", "......##", "..#####.", "..#####.", "......##", "......##", "......##",
     "##....##", ".######."},
    {"....###.", "...####.", "..##.##.", ".##..##.", "##...##.", "########", "########", ".....##.", ".....##.",
     ".....##.", ".....##."},
    {"########", "##......", "##......", "##......", "#######.", ".....###", "......##", "......##", "......##",
     "##...##.", ".#####.."},
    {"..#####.", ".##.....", "##......", "##......", "#######.", "########", "##....##", "##....##", "##....##",
     "##....##", ".######."},
    {"########", "########", "......##", ".....##.", ".....##.", "....##..", "....##..", "...##...", "...##...",
     "..##....", "..##...."},
    {".######.", "##....##", "##....##", "##....##", ".######.", ".######.", "##....##", "##....##", "##....##",
     "##....##", ".######."},
};

// A mine 13 x 13, drawn from (2, 2) of the square: black at (9, 8), ground at (1, 1).
constexpr const char* MineGlyph[13] = {
    "......#......", "......#......", "..#.#####.#..", "...#######...", "..##ww#####..",
    "..##ww#####..", "#############", "..#########..", "..#########..", "...#######...",
    "..#.#####.#..", "......#......", "......#......",
};

// A flag 9 x 11, drawn from (4, 3) of a covered square: red cloth, black pole and foot.
constexpr const char* FlagGlyph[11] = {
    "...rr#...", ".rrrr#...", "rrrrr#...", ".rrrr#...", "...rr#...", ".....#...",
    ".....#...", ".....#...", "...####..", ".########", ".########",
};

void CoveredSquare(Canvas& canvas, int x, int y) {
    Fill(canvas, x, y, 16, 16, Silver);
    Bevel(canvas, x, y, 16, 16, 2, White, Grey);
}

void OpenedSquare(Canvas& canvas, int x, int y, uint32_t ground) {
    Fill(canvas, x, y, 16, 16, ground);
    Fill(canvas, x, y, 16, 1, Grey);
    Fill(canvas, x, y, 1, 16, Grey);
}

}  // namespace

namespace {

// One cell's square as it looks, drawn at (x, y): every look fills the whole square.
void DrawCell(Canvas& canvas, int x, int y, CellLook look, int n) {
    switch (look) {
    case CellLook::Covered: CoveredSquare(canvas, x, y); break;
    case CellLook::Flagged:
        CoveredSquare(canvas, x, y);
        Glyph<9, 11>(canvas, x + 4, y + 3, FlagGlyph, Black);
        break;
    case CellLook::Open:
        OpenedSquare(canvas, x, y, Silver);
        if (n >= 1 && n <= 8) Glyph<8, 11>(canvas, x + 4, y + 3, Digits[n - 1], NumberColour(n));
        break;
    case CellLook::ExplodedMine:
        OpenedSquare(canvas, x, y, Red);
        Glyph<13, 13>(canvas, x + 2, y + 2, MineGlyph, Black);
        break;
    case CellLook::Mine:
        OpenedSquare(canvas, x, y, Silver);
        Glyph<13, 13>(canvas, x + 2, y + 2, MineGlyph, Black);
        break;
    }
}

// Every look of a cell drawn once, by look and number (a number only for an opened
// cell), so that painting a cell is copying its 16 rows.
constexpr int Looks = 5, Numbers = 9, CellSize = 16;
struct CellTiles {
    uint32_t pixels[Looks][Numbers][CellSize][CellSize];
};
static_assert(sizeof(CellTiles) == Looks * Numbers * CellSize * CellSize * 4);

const CellTiles& Tiles() {
    static CellTiles tiles;
    static const bool drawn = [] {
        for (int look = 0; look < Looks; ++look)
            for (int n = 0; n < Numbers; ++n) {
                Canvas c{&tiles.pixels[look][n][0][0], CellSize, CellSize, CellSize};
                DrawCell(c, 0, 0, CellLook(look), n);
            }
        return true;
    }();
    (void)drawn;
    return tiles;
}

}  // namespace

void PaintCell(const Board& board, Canvas& canvas, int r, int c) {
    const CellLook look = board.Look(r, c);
    const int n = look == CellLook::Open ? board.Adjacent(r, c) : 0;
    const int x = CellLeft(c), y = CellTop(r);
    if (x < 0 || y < 0 || x + CellSize > canvas.width || y + CellSize > canvas.height || n < 0 || n >= Numbers) {
        DrawCell(canvas, x, y, look, n);  // clipped, pixel by pixel
        return;
    }
    const auto& tile = Tiles().pixels[int(look)][n];
    for (int j = 0; j < CellSize; ++j)
        standin::CopyPixels(canvas.pixels + size_t(y + j) * size_t(canvas.pitch) + size_t(x), tile[j], CellSize);
}

namespace {

// Seven-segment digit 13 x 23: segments a to g as rectangles (x, y, w, h).
constexpr Rect Segments[7] = {
    {3, 1, 7, 2},    // a, top
    {10, 3, 2, 7},   // b, top right
    {10, 12, 2, 8},  // c, bottom right
    {3, 20, 7, 2},   // d, bottom
    {1, 12, 2, 8},   // e, bottom left
    {1, 3, 2, 7},    // f, top left
    {3, 10, 7, 2},   // g, middle
};
// Lit segments per digit 0..9 (bit 0 = a), and 10 for the minus sign.
constexpr uint8_t SegmentBits[11] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0x40};

void SevenSegment(Canvas& canvas, int x, int y, int symbol) {
    for (int s = 0; s < 7; ++s) {
        const Rect& seg = Segments[s];
        Fill(canvas, x + seg.x, y + seg.y, seg.w, seg.h, (SegmentBits[symbol] >> s) & 1 ? Red : Maroon);
    }
}

}  // namespace

// A three-digit display at (x, y), 41 x 25 with its sunken edge.
void PaintDisplay(Canvas& canvas, Rect where, int value) {
    const int x = where.x, y = where.y;
    Bevel(canvas, x, y, 41, 25, 1, Grey, White);
    Fill(canvas, x + 1, y + 1, 39, 23, Black);
    int symbols[3];
    if (value < 0) {
        const int v = -value > 99 ? 99 : -value;
        symbols[0] = 10;
        symbols[1] = v / 10;
        symbols[2] = v % 10;
    } else {
        const int v = value > 999 ? 999 : value;
        symbols[0] = v / 100;
        symbols[1] = v / 10 % 10;
        symbols[2] = v % 10;
    }
    for (int i = 0; i < 3; ++i) SevenSegment(canvas, x + 1 + 13 * i, y + 1, symbols[i]);
}

namespace {

// The face button in `r`, every pixel of it.
void DrawFace(Canvas& canvas, Rect r, FaceLook look) {
    Bevel(canvas, r.x, r.y, r.w, r.h, 1, Grey, Grey);
    const bool down = look == FaceLook::Pressed;
    Fill(canvas, r.x + 1, r.y + 1, r.w - 2, r.h - 2, Silver);
    if (down)
        Bevel(canvas, r.x + 1, r.y + 1, r.w - 2, r.h - 2, 1, Grey, Silver);
    else
        Bevel(canvas, r.x + 1, r.y + 1, r.w - 2, r.h - 2, 2, White, Grey);

    // The yellow face, a disc of radius 8 around the button's middle (shifted by one
    // pixel while pressed), with a black rim.
    const int cx2 = 2 * r.x + r.w - 1 + (down ? 2 : 0);  // twice the centre, to keep halves exact
    const int cy2 = 2 * r.y + r.h - 1 + (down ? 2 : 0);
    for (int y = r.y + 2; y < r.y + r.h - 2; ++y)
        for (int x = r.x + 2; x < r.x + r.w - 2; ++x) {
            const int dx = 2 * x - cx2, dy = 2 * y - cy2;
            const int d = dx * dx + dy * dy;
            if (d <= 4 * 64) Put(canvas, x, y, d > 4 * 49 ? Black : Yellow);
        }
    const int ox = (cx2 + 1) / 2, oy = (cy2 + 1) / 2;  // pixel just right/below the centre
    // Eyes.
    if (look == FaceLook::Lost) {
        for (int i = -1; i <= 1; ++i) {
            Put(canvas, ox - 3 + i, oy - 3 + i, Black), Put(canvas, ox - 3 + i, oy - 3 - i, Black);
            Put(canvas, ox + 2 + i, oy - 3 + i, Black), Put(canvas, ox + 2 + i, oy - 3 - i, Black);
        }
    } else if (look == FaceLook::Won) {
        Fill(canvas, ox - 6, oy - 4, 12, 1, Black);  // sunglasses
        Fill(canvas, ox - 5, oy - 4, 4, 3, Black);
        Fill(canvas, ox + 1, oy - 4, 4, 3, Black);
    } else {
        Fill(canvas, ox - 4, oy - 4, 2, 2, Black);
        Fill(canvas, ox + 2, oy - 4, 2, 2, Black);
    }
    // Mouth.
    if (look == FaceLook::Wary) {
        Fill(canvas, ox - 1, oy + 2, 2, 3, Black);
    } else if (look == FaceLook::Lost) {
        Fill(canvas, ox - 3, oy + 4, 6, 1, Black);
        Put(canvas, ox - 4, oy + 5, Black), Put(canvas, ox + 3, oy + 5, Black);
    } else {
        Fill(canvas, ox - 3, oy + 4, 6, 1, Black);
        Put(canvas, ox - 4, oy + 3, Black), Put(canvas, ox + 3, oy + 3, Black);
    }
}

// Every look of the face drawn once; it looks the same wherever the button lies.
constexpr int FaceLooks = 5, FaceSize = 24;
struct FaceTiles {
    uint32_t pixels[FaceLooks][FaceSize][FaceSize];
};

const FaceTiles& Faces() {
    static FaceTiles faces;
    static const bool drawn = [] {
        for (int look = 0; look < FaceLooks; ++look) {
            Canvas c{&faces.pixels[look][0][0], FaceSize, FaceSize, FaceSize};
            DrawFace(c, Rect{0, 0, FaceSize, FaceSize}, FaceLook(look));
        }
        return true;
    }();
    (void)drawn;
    return faces;
}

}  // namespace

void PaintFace(Canvas& canvas, int cols, FaceLook look) {
    const Rect r = FaceRect(cols);
    static_assert(FaceRect(9).w == FaceSize && FaceRect(9).h == FaceSize);
    if (r.x < 0 || r.y < 0 || r.x + FaceSize > canvas.width || r.y + FaceSize > canvas.height) {
        DrawFace(canvas, r, look);  // clipped, pixel by pixel
        return;
    }
    const auto& tile = Faces().pixels[int(look)];
    for (int j = 0; j < FaceSize; ++j)
        standin::CopyPixels(canvas.pixels + size_t(r.y + j) * size_t(canvas.pitch) + size_t(r.x), tile[j], FaceSize);
}

uint32_t NumberColour(int n) {
    static constexpr uint32_t Colours[8] = {Blue, Green, Red, Navy, Maroon, Teal, Black, Grey};
    return n >= 1 && n <= 8 ? Colours[n - 1] : Silver;
}

bool CellAt(const Board& board, int x, int y, int& row, int& col) {
    if (x + 1 < 16 || y - 80 < 16) return false;
    const int r = (y - 80) / 16;
    const int c = (x + 1) / 16;
    if (!board.Inside(r, c)) return false;
    row = r;
    col = c;
    return true;
}

void PaintWindow(const Board& board, const Panel& panel, Canvas& canvas) {
    const int cols = board.Cols();
    const int rows = board.Rows();
    const int w = WindowWidth(cols);
    const int h = WindowHeight(rows);

    // Frame and title bar: a plausible stand-in, drawn over by the platform. The menu
    // bar below them, at the bottom of the caption strip.
    Fill(canvas, 0, 0, w, h, Silver);
    Bevel(canvas, 0, 0, w, h, 2, White, Grey);
    Fill(canvas, 3, 3, w - 6, 18, Navy);
    const int menuText = MenuItemLeft + standin::Text(canvas, MenuItemLeft, MenuTextTop, "Game", Black);
    standin::Text(canvas, menuText + MenuItemGap, MenuTextTop, "Help", Black);

    // Client area and top panel.
    Bevel(canvas, 3, 41, w - 6, h - 44, 3, White, Grey);
    Bevel(canvas, 12, 50, w - 21, 37, 2, Grey, White);
    PaintDisplay(canvas, CounterRect, panel.counter);
    PaintDisplay(canvas, TimerRect(cols), panel.seconds < 0 ? 0 : panel.seconds);
    PaintFace(canvas, cols, panel.face);

    // The field, in its sunken frame.
    Bevel(canvas, 12, 93, 16 * cols + 6, 16 * rows + 6, 3, Grey, White);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) PaintCell(board, canvas, r, c);
}

}  // namespace minesweeper
