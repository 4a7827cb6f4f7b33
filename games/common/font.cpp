#include "games/common/font.h"

#include "games/common/drawing.h"

namespace standin {

namespace {

// A glyph as painting uses it: bit i of a row is column i from the left.
struct FontGlyph {
    uint8_t width;
    uint8_t rows[FontHeight];
};

constexpr char FirstChar = ' ', LastChar = '~';

// Every glyph of FontArt, built once.
const FontGlyph* Find(char ch) {
    static const auto table = [] {
        struct Table {
            FontGlyph glyphs[LastChar - FirstChar + 1];
        } t{};
        for (const GlyphArt& art : FontArt) {
            FontGlyph& g = t.glyphs[art.ch - FirstChar];
            int row = 0, col = 0;
            for (const char* p = art.rows; *p; ++p) {
                if (*p == ' ') {
                    ++row, col = 0;
                    continue;
                }
                if (*p == '#') g.rows[row] |= uint8_t(1u << col);
                if (++col > g.width) g.width = uint8_t(col);
            }
        }
        return t;
    }();
    return ch < FirstChar || ch > LastChar ? nullptr : &table.glyphs[ch - FirstChar];
}

}  // namespace

int TextWidth(std::string_view text, const TextStyle& style) {
    int width = 0;
    for (char ch : text) {
        const FontGlyph* g = Find(ch);
        if (!g) continue;
        if (width > 0) width += LetterSpacing * style.scale;
        width += (g->width + (style.bold ? 1 : 0)) * style.scale;
    }
    return width;
}

int Text(Canvas& canvas, int x, int y, std::string_view text, const TextStyle& style) {
    const int s = style.scale;
    int at = x;
    for (char ch : text) {
        const FontGlyph* g = Find(ch);
        if (!g) continue;
        if (at > x) at += LetterSpacing * s;
        for (int j = 0; j < FontHeight; ++j)
            for (int i = 0; i < g->width; ++i) {
                if (!(g->rows[j] >> i & 1)) continue;
                Fill(canvas, at + i * s, y + j * s, s, s, style.ink);
                if (style.bold) Fill(canvas, at + (i + 1) * s, y + j * s, s, s, style.ink);
            }
        at += (g->width + (style.bold ? 1 : 0)) * s;
    }
    return at - x;
}

void CentredText(Canvas& canvas, Rect box, std::string_view text, const TextStyle& style) {
    Text(canvas, box.x + (box.w - TextWidth(text, style)) / 2, box.y + (box.h - FontAscent * style.scale) / 2, text,
         style);
}

}  // namespace standin
