#include "desk.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "desk_platform.h"

namespace desk {

namespace {

constexpr uint32_t DesktopColour = 0x008080;
constexpr uint32_t FrameColour = 0xc0c0c0;
constexpr uint32_t CaptionColour = 0x000080;
constexpr uint32_t TitleColour = 0xffffff;
constexpr uint32_t ButtonLight = 0xffffff;
constexpr uint32_t ButtonShadow = 0x808080;
constexpr uint32_t ButtonDark = 0x000000;

// The caption's letters, the printable ASCII characters from ' ' on: bits 5j to 5j + 4
// hold row j of 9 from the cap line down (bit 5j + i is column i), the top four bits
// the glyph's width. Drawn in bold: each pixel twice, side by side.
constexpr uint64_t CaptionFont[95] = {
    0x3000000000000000, 0x1000000040108421, 0x30000000000000a5, 0x5000000295f57d4a, 0x500000011f4717c4,
    0x5000000632222263, 0x5000000593511526, 0x1000000000000021, 0x3000000104108444, 0x3000000044421041,
    0x5000000009575480, 0x50000000084f9080, 0x2000000884000000, 0x4000000000078000, 0x1000000040000000,
    0x5000000042222210, 0x50000003a33ae62e, 0x30000001c4210862, 0x50000007c444422e, 0x50000003a304111f,
    0x5000000211f4a988, 0x50000003a3083c3f, 0x50000003a317844c, 0x500000008422221f, 0x50000003a317462e,
    0x50000001910f462e, 0x1000000002000400, 0x2000000884000800, 0x4000000208208888, 0x5000000001f07c00,
    0x4000000044441041, 0x500000010044422e, 0x5000000383daf62e, 0x50000004631fc62e, 0x50000003e317c62f,
    0x50000003a210862e, 0x50000003e318c62f, 0x50000007c217843f, 0x500000004217843f, 0x50000003a31e862e,
    0x50000004631fc631, 0x30000001c4210847, 0x500000019284211c, 0x5000000452519531, 0x40000003c2108421,
    0x50000004631ad771, 0x50000004639ace31, 0x50000003a318c62e, 0x500000004217c62f, 0x500000059358c62e,
    0x500000045257c62f, 0x50000003a307062e, 0x500000010842109f, 0x50000003a318c631, 0x500000011518c631,
    0x50000002ab5ac631, 0x5000000462a22a31, 0x5000000108422a31, 0x50000007c222221f, 0x20000000c2108423,
    0x5000000420820821, 0x20000000c4210843, 0x5000000000004544, 0x500000f800000000, 0x2000000000000041,
    0x50000007a3e83800, 0x50000003e318bc21, 0x400000038210b800, 0x50000007a318fa10, 0x5000000383f8b800,
    0x4000000084211c4c, 0x50000e87a318f800, 0x500000046318bc21, 0x1000000042108401, 0x2000011084210802,
    0x400000024a32a421, 0x1000000042108421, 0x500000056b5abc00, 0x500000046318bc00, 0x50000003a318b800,
    0x5000010be318bc00, 0x50001087a318f800, 0x400000004211b400, 0x40000001d060b800, 0x4000000304211c42,
    0x50000007a318c400, 0x500000011518c400, 0x50000002ab58c400, 0x5000000454454400, 0x50000e87a318c400,
    0x50000007c4447c00, 0x3000000104208844, 0x1000010842108421, 0x3000000044220841, 0x50000000009ac800,
};
constexpr int32_t TitleLeft = 3;     // from the caption bar's left end
constexpr int32_t TitleCapLine = 5;  // from the caption bar's top

// The caption's buttons at its right end, right to left: close, then after a gap
// maximize (not offered) and minimize, each a raised box with its sign drawn in rows.
constexpr int32_t ButtonWidth = 16;
constexpr int32_t ButtonHeight = 14;
constexpr int32_t ButtonTop = 2;  // from the caption bar's top
struct CaptionButton {
    int32_t right;  // its right edge, from the caption bar's right end
    bool enabled;
    const char* sign[7];  // 8 x 7 around the box's middle, '#' for ink
};
constexpr CaptionButton CaptionButtons[3] = {
    {2, true, {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}},
    {20, false, {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#########"}},
    {36, true, {"........", "........", "........", "........", "........", "######..", "######.."}},
};

// The frame at window pixel (wx, wy) of a width x height window: raised by two lines,
// light on the top and left, dark on the bottom and right (which take the corners).
uint32_t FrameAt(int32_t wx, int32_t wy, int32_t width, int32_t height) {
    const int32_t ring = std::min(std::min(wx, wy), std::min(width - 1 - wx, height - 1 - wy));
    if (ring >= 2) return FrameColour;
    const bool darkSide = wx == width - 1 - ring || wy == height - 1 - ring;
    if (ring == 0) return darkSide ? ButtonDark : FrameColour;
    return darkSide ? ButtonShadow : ButtonLight;
}

// One row of a window's frame and caption, window columns wx0 to wx0 + n - 1 into
// `out`: the frame, and on the caption bar's rows (FrameWidth to the last row above
// the client area, which stays frame) the bar with the title in bold and the buttons
// at its right end. The title stops short of the buttons.
void CaptionRow(const std::string& title, int32_t windowWidth, int32_t windowHeight, int32_t clientTop, int32_t wy,
                int32_t wx0, int32_t n, uint32_t* out) {
    const int32_t barLeft = FrameWidth, barRight = windowWidth - FrameWidth, barTop = FrameWidth;
    const bool bar = wy >= barTop && wy < clientTop - 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t wx = wx0 + i;
        out[i] = bar && wx >= barLeft && wx < barRight ? CaptionColour : FrameAt(wx, wy, windowWidth, windowHeight);
    }
    if (!bar) return;
    auto put = [&](int32_t wx, uint32_t colour) {
        if (wx >= wx0 && wx < wx0 + n && wx >= barLeft && wx < barRight) out[wx - wx0] = colour;
    };
    const int32_t by = wy - barTop;

    // The buttons, and where the title must end.
    int32_t titleEnd = barRight;
    for (const CaptionButton& b : CaptionButtons) {
        const int32_t left = barRight - b.right - ButtonWidth;
        titleEnd = std::min(titleEnd, left - 4);
        const int32_t row = by - ButtonTop;
        if (row < 0 || row >= ButtonHeight) continue;
        for (int32_t x = 0; x < ButtonWidth; ++x) {
            uint32_t c = FrameColour;
            if (row == ButtonHeight - 1 || x == ButtonWidth - 1)
                c = ButtonDark;
            else if (row == 0 || x == 0)
                c = ButtonLight;
            else if (row == ButtonHeight - 2 || x == ButtonWidth - 2)
                c = ButtonShadow;
            put(left + x, c);
        }
        const int32_t signRow = row - 3, signLeft = left + 4;
        if (signRow < 0 || signRow >= 7) continue;
        for (int32_t x = 0; b.sign[signRow][x]; ++x) {
            if (b.sign[signRow][x] != '#') continue;
            if (!b.enabled) put(signLeft + x + 1, ButtonLight);  // a sign not offered is etched
            put(signLeft + x, b.enabled ? ButtonDark : ButtonShadow);
        }
    }

    // The title, glyph by glyph.
    const int32_t row = by - TitleCapLine;
    if (row < 0 || row >= 9) return;
    int32_t x = barLeft + TitleLeft;
    for (char ch : title) {
        if (ch < ' ' || ch > '~') continue;
        const uint64_t glyph = CaptionFont[ch - ' '];
        const int32_t width = int32_t(glyph >> 60);
        if (x + width + 1 > titleEnd) break;
        for (int32_t i = 0; i < width; ++i)
            if (glyph >> (5 * row + i) & 1) put(x + i, TitleColour), put(x + i + 1, TitleColour);
        x += width + 2;
    }
}

// The system palette at depth 8: the twenty colours every display keeps, in the first
// and last ten entries, with a colour cube and a grey ramp between them, which a window's
// own palette replaces.
constexpr int FirstFreeEntry = 10;
constexpr int FirstStaticOfTheTop = 246;

void BuildSystemPalette(PALETTEENTRY* palette) {
    static const uint32_t first[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                       0x800080, 0x008080, 0xc0c0c0, 0xc0dcc0, 0xa6caf0};
    static const uint32_t last[10] = {0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000, 0x00ff00,
                                      0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    auto set = [&](int index, uint32_t rgb) { palette[index] = {BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), 0}; };
    for (int i = 0; i < 10; ++i) set(i, first[i]), set(246 + i, last[i]);
    int index = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) set(index++, uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
    for (int i = 0; index < 246; ++i) set(index++, uint32_t(i * 12 + 8) * 0x010101);
}

bool Intersect(const RECT& a, const RECT& b, RECT* out) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return false;
    *out = r;
    return true;
}

}  // namespace

Desk& TheDesk() {
    static Desk desk;
    return desk;
}

void Desk::Reset(const ScreenConfig& config) {
    *this = Desk();
    config_ = config;
    bytesPerPixel_ = (config.depth + 7) / 8;
    pitch_ = config.pitch > 0 ? config.pitch : config.width * bytesPerPixel_;
    bytes_.assign((size_t(pitch_) * size_t(config.height) + 3) / 4, 0);
    BuildSystemPalette(palette_);
    cursor_ = {config.width / 2, config.height / 2};
    PaintRegion({0, 0, config.width, config.height});
}

// --- screen ---

uint8_t Desk::NearestPaletteIndex(uint32_t colour) {
    auto found = paletteCache_.find(colour);
    if (found != paletteCache_.end()) return found->second;
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 256; ++i) {
        int dr = int(palette_[i].peRed) - int((colour >> 16) & 0xff);
        int dg = int(palette_[i].peGreen) - int((colour >> 8) & 0xff);
        int db = int(palette_[i].peBlue) - int(colour & 0xff);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    paletteCache_.emplace(colour, uint8_t(best));
    return uint8_t(best);
}

// `rows` rows of `count` colours each, `stride` colours apart, converted by `convert` to
// pixels of type Pixel and written from `p` on, `pitch` bytes from row to row: one plain
// loop a row, which the compiler widens.
template <typename Pixel, typename Convert>
void StorePixels(uint8_t* p, int32_t pitch, const uint32_t* colours, int32_t stride, int32_t count, int32_t rows,
                 Convert convert) {
    for (int32_t j = 0; j < rows; ++j, p += pitch, colours += stride)
        for (int32_t i = 0; i < count; ++i) {
            const Pixel pixel = convert(colours[i]);
            std::memcpy(p + sizeof(Pixel) * size_t(i), &pixel, sizeof(Pixel));
        }
}

// Writes a block of colours from (x, y): `rows` rows of `count` colours, `stride` colours
// apart. The depth is looked at once a block.
void Desk::StoreRows(int32_t x, int32_t y, const uint32_t* colours, int32_t stride, int32_t count, int32_t rows) {
    if (count <= 0 || rows <= 0) return;
    uint8_t* p = Bytes() + size_t(y) * size_t(pitch_) + size_t(x) * size_t(bytesPerPixel_);
    switch (config_.depth) {
    case 8:
        // Colours come in runs: the palette is searched once a run.
        for (int32_t j = 0; j < rows; ++j, p += pitch_, colours += stride) {
            uint32_t last = colours[0];
            uint8_t index = NearestPaletteIndex(last);
            for (int32_t i = 0; i < count; ++i) {
                if (colours[i] != last) last = colours[i], index = NearestPaletteIndex(last);
                p[i] = index;
            }
        }
        break;
    case 15:
        StorePixels<uint16_t>(p, pitch_, colours, stride, count, rows, [](uint32_t c) {
            return uint16_t(((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
        });
        break;
    case 16:
        StorePixels<uint16_t>(p, pitch_, colours, stride, count, rows, [](uint32_t c) {
            return uint16_t(((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31));
        });
        break;
    case 24:
        for (int32_t j = 0; j < rows; ++j, p += pitch_, colours += stride)
            for (int32_t i = 0; i < count; ++i) {
                const uint32_t c = colours[i];
                uint8_t* q = p + 3 * size_t(i);
                q[0] = uint8_t(c), q[1] = uint8_t(c >> 8), q[2] = uint8_t(c >> 16);
            }
        break;
    default:  // 32: bytes blue, green, red, 0
        StorePixels<uint32_t>(p, pitch_, colours, stride, count, rows, [](uint32_t c) { return c & 0xffffff; });
        break;
    }
}

uint32_t Desk::ColourAt(int32_t x, int32_t y) const {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes_.data()) + size_t(y) * size_t(pitch_) +
                       size_t(x) * size_t(bytesPerPixel_);
    switch (config_.depth) {
    case 8: {
        const PALETTEENTRY& e = palette_[p[0]];
        return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
    }
    case 15: {
        uint32_t w = p[0] | uint32_t(p[1]) << 8;
        return ((w >> 10) & 31) << 19 | ((w >> 5) & 31) << 11 | (w & 31) << 3;
    }
    case 16: {
        uint32_t w = p[0] | uint32_t(p[1]) << 8;
        return ((w >> 11) & 31) << 19 | ((w >> 5) & 63) << 10 | (w & 31) << 3;
    }
    default: return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

// The rows of a window's frame and caption bar, as CaptionRow draws them, made again only
// when the window's size or title is new: every row of the caption strip, every row of
// the bottom frame, and last one row as every row between them shows it (the side
// frames, with frame colour between them: what shows of a window with no picture).
void Desk::MakeFrame(Window& w) {
    const int32_t width = w.outer.right - w.outer.left, height = w.outer.bottom - w.outer.top;
    if (w.frameWidth == width && w.frameHeight == height && w.frameTitle == w.title) return;
    const int32_t clientTop = ClientOffset(HandleOf(w.id)).y;
    w.frameWidth = width, w.frameHeight = height, w.frameTitle = w.title;
    w.frameCaptionRows = std::clamp(clientTop, 0, height);
    w.frameBottomTop = std::max(height - FrameWidth, w.frameCaptionRows);
    const int32_t rows = w.frameCaptionRows + (height - w.frameBottomTop) + 1;
    w.frame.assign(size_t(width) * size_t(rows), FrameColour);
    for (int32_t wy = 0; wy < height; ++wy) {
        const int32_t at = FrameRowOf(w, wy);
        const bool side = at == rows - 1;
        if (!side || wy == w.frameCaptionRows)
            CaptionRow(w.title, width, height, clientTop, wy, 0, width, w.frame.data() + size_t(at) * size_t(width));
        if (side) wy = w.frameBottomTop - 1;
    }
}

// Where window row wy lies in the window's frame rows.
int32_t Desk::FrameRowOf(const Window& w, int32_t wy) {
    if (wy < w.frameCaptionRows) return wy;
    if (wy >= w.frameBottomTop) return w.frameCaptionRows + (wy - w.frameBottomTop);
    return w.frameCaptionRows + (w.frameHeight - w.frameBottomTop);
}

// A window's pixels on screen row y, screen columns x0 to x1 - 1 (all inside the
// window), into `out`: the frame and caption from the window's frame rows, the picture
// from its canvas. A window with no picture (a program's own) shows only its frame and
// caption bar.
void Desk::WindowRow(Window& w, int32_t y, int32_t x0, int32_t x1, uint32_t* out) {
    MakeFrame(w);
    const int32_t width = w.outer.right - w.outer.left;
    const int32_t wy = y - w.outer.top, wx0 = x0 - w.outer.left, wx1 = x1 - w.outer.left;
    const uint32_t* frame = w.frame.data() + size_t(FrameRowOf(w, wy)) * size_t(width);
    if (wy < w.frameCaptionRows || wy >= w.frameBottomTop || w.canvas.empty()) {
        std::memcpy(out, frame + wx0, size_t(wx1 - wx0) * sizeof(uint32_t));
        return;
    }
    const int32_t c0 = std::clamp(ClientOffset(HandleOf(w.id)).x, wx0, wx1);
    const int32_t c1 = std::clamp(width - FrameWidth, c0, wx1);
    std::memcpy(out, frame + wx0, size_t(c0 - wx0) * sizeof(uint32_t));
    std::memcpy(out + (c0 - wx0), w.canvas.data() + size_t(wy) * size_t(width) + size_t(c0),
                size_t(c1 - c0) * sizeof(uint32_t));
    std::memcpy(out + (c1 - wx0), frame + c1, size_t(wx1 - c1) * sizeof(uint32_t));
}

// The part `r` of a window that alone shows there, straight onto the screen in a few
// blocks: the caption strip's and the bottom frame's rows from the frame rows, the side
// frames from the one row all rows between them share, the picture from the canvas.
void Desk::PaintWindowPart(Window& w, RECT r, bool picture) {
    MakeFrame(w);
    const int32_t width = w.outer.right - w.outer.left;
    const uint32_t* frame = w.frame.data();
    // Screen rows: the caption strip above y0, the bottom frame from y1 on.
    const int32_t y0 = std::clamp(w.outer.top + w.frameCaptionRows, r.top, r.bottom);
    const int32_t y1 = std::clamp(w.outer.top + w.frameBottomTop, y0, r.bottom);
    const int32_t wx = r.left - w.outer.left, n = r.right - r.left;
    StoreRows(r.left, r.top, frame + size_t(FrameRowOf(w, r.top - w.outer.top)) * size_t(width) + size_t(wx), width, n,
              y0 - r.top);
    if (y1 < r.bottom)
        StoreRows(r.left, y1, frame + size_t(FrameRowOf(w, y1 - w.outer.top)) * size_t(width) + size_t(wx), width, n,
                  r.bottom - y1);
    if (y0 == y1) return;
    const uint32_t* side = frame + size_t(FrameRowOf(w, y0 - w.outer.top)) * size_t(width);
    if (w.canvas.empty() && picture) {
        StoreRows(r.left, y0, side + wx, 0, n, y1 - y0);
        return;
    }
    // Screen columns: the picture from x0 to x1, the side frames around it.
    const int32_t x0 = std::clamp(w.outer.left + ClientOffset(HandleOf(w.id)).x, r.left, r.right);
    const int32_t x1 = std::clamp(w.outer.right - FrameWidth, x0, r.right);
    StoreRows(r.left, y0, side + wx, 0, x0 - r.left, y1 - y0);
    StoreRows(x1, y0, side + (x1 - w.outer.left), 0, r.right - x1, y1 - y0);
    if (!picture) return;
    StoreRows(x0, y0, w.canvas.data() + size_t(y0 - w.outer.top) * size_t(width) + size_t(x0 - w.outer.left), width,
              x1 - x0, y1 - y0);
}

// Repaints one screen region: row by row, the desktop and then every shown window that
// touches the row, back to front, into a row of colours that is stored once. Windows
// behind one that covers the whole region are skipped, and when the frontmost window
// that touches the region covers it, that window's rows go straight to the screen. A
// window shows the picture it had when last composed.
void Desk::PaintRegion(RECT region) {
    RECT screen{0, 0, config_.width, config_.height};
    if (!Intersect(region, screen, &region)) return;
    TakeBackPictures(region);
    const int32_t width = region.right - region.left;
    row_.resize(size_t(width));
    auto covers = [&region](const RECT& o) {
        return o.left <= region.left && o.top <= region.top && o.right >= region.right && o.bottom >= region.bottom;
    };
    size_t first = 0;  // the backmost window that can show in the region
    bool desktopShows = true;
    for (size_t i = zOrder_.size(); i-- > 0;) {
        Window* w = zOrder_[i];
        RECT overlap;
        if (w->minimized || !Intersect(w->outer, region, &overlap)) continue;
        if (!covers(w->outer)) break;
        PaintWindowPart(*w, region);
        return;
    }
    for (size_t i = zOrder_.size(); i-- > 0;) {
        const Window* w = zOrder_[i];
        if (!w->minimized && covers(w->outer)) {
            first = i;
            desktopShows = false;
            break;
        }
    }
    uint32_t* row = row_.data();
    for (int32_t y = region.top; y < region.bottom; ++y) {
        if (desktopShows) std::fill(row, row + width, DesktopColour);
        for (size_t k = first; k < zOrder_.size(); ++k) {
            Window* w = zOrder_[k];
            if (w->minimized || y < w->outer.top || y >= w->outer.bottom) continue;
            const int32_t x0 = std::max(region.left, w->outer.left), x1 = std::min(region.right, w->outer.right);
            if (x0 < x1) WindowRow(*w, y, x0, x1, row + (x0 - region.left));
        }
        StoreRows(region.left, y, row, 0, width, 1);
    }
}

// A window's picture may be painted straight onto a screen of 32-bit pixels where all of
// it shows: on the screen, in front of every window that touches it. There the screen
// holds what its canvas holds, so the paint need not be copied.
bool Desk::CanPaintOnScreen(const Window& w) const {
    if (config_.depth != 32 || pitch_ % 4 != 0 || w.minimized || w.canvas.empty()) return false;
    if (w.outer.left < 0 || w.outer.top < 0 || w.outer.right > config_.width || w.outer.bottom > config_.height)
        return false;
    bool inFront = false;
    for (const Window* other : zOrder_) {
        RECT overlap;
        if (inFront && !other->minimized && Intersect(other->outer, w.outer, &overlap)) return false;
        inFront = inFront || other == &w;
    }
    return inFront;
}

// Pictures painted onto the screen go back into their canvases before the desk draws over
// any part of them: the screen still shows them whole there.
void Desk::TakeBackPictures(const RECT& region) {
    for (auto& owned : windows_) {
        Window& w = *owned;
        RECT overlap;
        if (!w.pictureOnScreen || !Intersect(w.pictureAt, region, &overlap)) continue;
        w.pictureOnScreen = false;
        const int32_t width = w.pictureAt.right - w.pictureAt.left, height = w.pictureAt.bottom - w.pictureAt.top;
        if (w.canvas.size() != size_t(width) * size_t(height)) continue;
        const uint32_t* from = bytes_.data() + size_t(w.pictureAt.top) * size_t(pitch_ / 4) + size_t(w.pictureAt.left);
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(w.canvas.data() + size_t(y) * size_t(width), from + size_t(y) * size_t(pitch_ / 4),
                        size_t(width) * sizeof(uint32_t));
    }
}

void Desk::Compose() {
    for (auto& owned : windows_) {
        Window* w = owned.get();
        // A minimized window is not shown: its picture waits, still due, until it is shown
        // again at its own size (its canvas keeps that size meanwhile).
        if (w->destroyed || !w->owner || !w->pictureDirty || w->pumpsUntilShown > 0 || w->minimized) continue;
        const int32_t width = w->outer.right - w->outer.left, height = w->outer.bottom - w->outer.top;
        if (CanPaintOnScreen(*w)) {
            changed_.clear();
            uint32_t* at = bytes_.data() + size_t(w->outer.top) * size_t(pitch_ / 4) + size_t(w->outer.left);
            // The screen shows the picture there already, painted from the canvas or onto
            // the screen before; from this paint on, the screen is ahead of the canvas.
            const bool wasOnScreen = w->pictureOnScreen;
            w->pictureOnScreen = true, w->pictureAt = w->outer;
            if (w->owner->PaintOnScreen(at, pitch_ / 4, width, height, changed_)) {
                w->pictureDirty = false;
                // The frame and caption bar go back over what was painted under them.
                for (const RECT& r : changed_) {
                    RECT part;
                    if (Intersect(RECT{w->outer.left + r.left, w->outer.top + r.top, w->outer.left + r.right,
                                       w->outer.top + r.bottom},
                                  w->outer, &part))
                        PaintWindowPart(*w, part, false);
                }
                continue;
            }
            w->pictureOnScreen = wasOnScreen;
        }
        TakeBackPictures(w->outer);
        const bool everything = w->canvas.size() != size_t(width) * size_t(height);
        if (everything) w->canvas.assign(size_t(width) * size_t(height), FrameColour);
        changed_.clear();
        w->owner->Paint(w->canvas.data(), width, height, everything, changed_);
        w->pictureDirty = false;
        if (everything) {
            PaintRegion(w->outer);
            continue;
        }
        for (const RECT& r : changed_)
            PaintRegion(RECT{w->outer.left + std::max<LONG>(r.left, 0), w->outer.top + std::max<LONG>(r.top, 0),
                             w->outer.left + std::min<LONG>(r.right, width),
                             w->outer.top + std::min<LONG>(r.bottom, height)});
    }
}

// --- windows ---

HWND Desk::OpenWindow(const std::string& title, RECT outer, WindowOwner* owner) {
    auto w = std::make_unique<Window>();
    w->id = nextId_++;
    w->title = title;
    w->outer = w->restored = outer;
    w->owner = owner;
    HWND handle = HandleOf(w->id);
    zOrder_.push_back(w.get());
    windows_.push_back(std::move(w));
    Compose();
    return handle;
}

Window* Desk::Find(HWND window) {
    const uint32_t id = IdOf(window);
    for (auto& w : windows_)
        if (w->id == id) return w->destroyed ? nullptr : w.get();
    return nullptr;
}

void Desk::CloseWindow(HWND window) {
    Window* w = Find(window);
    if (!w) return;
    w->destroyed = true;
    closedWaiting_ = true;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), w), zOrder_.end());
    if (foreground_ == window) foreground_ = nullptr;
    if (capture_ == window) capture_ = nullptr;
    if (!w->minimized) PaintRegion(w->outer);
    if (!w->palette.empty()) RealizePalette();
}

// Closed windows leave the list here, outside every walk over it: an owner may close
// its window while it is being told that time passed.
void Desk::RemoveClosed() {
    if (!closedWaiting_) return;
    closedWaiting_ = false;
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->destroyed; }),
                   windows_.end());
}

POINT Desk::ClientOffset(HWND window) const {
    (void)window;
    return {FrameWidth, FrameWidth + CaptionHeight};
}

void Desk::MoveWindowTo(HWND window, int32_t left, int32_t top) {
    Window* w = Find(window);
    if (!w) return;
    RECT& where = w->minimized ? w->restored : w->outer;
    const RECT was = where;
    where = RECT{left, top, left + (was.right - was.left), top + (was.bottom - was.top)};
    if (w->minimized) return;
    PaintRegion(was);
    PaintRegion(where);
}

void Desk::RestoreWindow(HWND window) {
    Window* w = Find(window);
    if (!w || !w->minimized) return;
    w->minimized = false;
    w->outer = w->restored;
    PaintRegion(w->outer);
    if (w->procedure) w->procedure(window, WM_SIZE, SIZE_RESTORED, 0);
}

// The window goes to the front of the others. The screen changes only where the windows
// that were in front of it covered it: elsewhere it shows the window already.
void Desk::Raise(Window& w) {
    const auto at = std::find(zOrder_.begin(), zOrder_.end(), &w);
    if (at == zOrder_.end()) return;
    const size_t from = size_t(at - zOrder_.begin());
    std::rotate(at, at + 1, zOrder_.end());
    if (w.minimized) return;
    for (size_t i = from; i + 1 < zOrder_.size(); ++i) {
        RECT covered;
        if (!zOrder_[i]->minimized && Intersect(zOrder_[i]->outer, w.outer, &covered)) PaintRegion(covered);
    }
}

void Desk::Invalidate(HWND window) {
    Window* w = Find(window);
    if (!w) return;
    if (!w->pictureDirty) w->pumpsUntilShown = w->redrawDelayPumps;
    w->pictureDirty = true;
}

void Desk::SetWindowPalette(HWND window, const std::vector<uint32_t>& colours) {
    Window* w = Find(window);
    if (!w) return;
    w->palette = colours;
    RealizePalette();
}

void Desk::RealizePalette() {
    if (config_.depth != 8) return;
    PALETTEENTRY palette[256];
    BuildSystemPalette(palette);
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const std::vector<uint32_t>& colours = (*it)->palette;
        if (colours.empty()) continue;
        for (size_t i = 0; i < colours.size() && i < size_t(FirstStaticOfTheTop - FirstFreeEntry); ++i)
            palette[FirstFreeEntry + i] = {BYTE(colours[i] >> 16), BYTE(colours[i] >> 8), BYTE(colours[i]), 0};
        break;
    }
    if (std::memcmp(palette, palette_, sizeof palette) == 0) return;
    std::memcpy(palette_, palette, sizeof palette);
    paletteCache_.clear();
    RepaintScreen();
}

void Desk::SetRedrawDelay(HWND window, int32_t pumps) {
    if (Window* w = Find(window)) w->redrawDelayPumps = pumps;
}

bool Desk::PictureCurrent(HWND window) {
    Window* w = Find(window);
    return w == nullptr || !w->pictureDirty;
}

HWND Desk::WindowAt(int32_t x, int32_t y) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        if ((*it)->minimized) continue;
        const RECT& r = (*it)->outer;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return HandleOf((*it)->id);
    }
    return nullptr;
}

HWND Desk::FindTitled(const char* className, const char* title) const {
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window& w = **it;
        if (title && w.title != title) continue;
        if (className && w.className != className) continue;
        return HandleOf(w.id);
    }
    return nullptr;
}

void Desk::Minimize(HWND window) {
    Window* w = Find(window);
    if (!w || w->minimized) return;
    RECT was = w->outer;
    w->restored = w->outer;
    w->outer = {MinimizedPosition, MinimizedPosition, MinimizedPosition + MinimizedWidth,
                MinimizedPosition + MinimizedHeight};
    w->minimized = true;
    PaintRegion(was);
    if (w->procedure) w->procedure(window, WM_SIZE, SIZE_MINIMIZED, 0);
}

void Desk::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue_.push_back(MSG{window, message, wParam, lParam, DWORD(NowMs()), cursor_});
}

void Desk::ProgramEnded() {
    for (auto& w : windows_)
        if (!w->destroyed && w->procedure) CloseWindow(HandleOf(w->id));
    RemoveClosed();
    classNames_.clear();
    classes_.clear();
    queue_.clear();
    quitPosted_ = false;
    quitCode_ = 0;
}

// --- the user ---

void Desk::UserMoveCursor(int32_t dx, int32_t dy) {
    cursor_.x += dx, cursor_.y += dy;
    CursorMoved();
}

void Desk::DelayCursorReports(int32_t positionsBehind, uint32_t withinMs, LateOrder order) {
    lateReportsBehind_ = positionsBehind < 0 ? 0 : std::min(positionsBehind, CursorHistory - 1);
    lateReportsWithinMs_ = withinMs;
    lateReportOrder_ = order;
}

void Desk::CursorMoved() {
    ++cursorMoves_;
    cursorHistory_[cursorMoves_ % CursorHistory] = {cursor_, nowUs_};
}

// As measured under Wine with a mouse hook running: about two reports in three are on
// time, most late ones one position behind, a few up to ten, and a late report is never
// of an older position than the late report before it; on a loaded machine now and
// then it is, and then it leaves the order as it was.
POINT Desk::ReportedCursor() {
    if (lateReportsBehind_ == 0 || cursorMoves_ == 0) return cursor_;
    lateReportDraws_ = lateReportDraws_ * 1103515245u + 12345u;
    const uint32_t draw = (lateReportDraws_ >> 16) % 100;
    const bool outOfOrder = lateReportOrder_ == LateOrder::NowAndThenBroken && (lateReportDraws_ >> 8) % 30 == 0;
    uint64_t behind = outOfOrder  ? 1 + draw % uint32_t(lateReportsBehind_)
                      : draw < 65 ? 0
                      : draw < 92 ? 1
                                  : 2 + draw % uint32_t(lateReportsBehind_);
    behind = std::min<uint64_t>({behind, uint64_t(lateReportsBehind_), cursorMoves_ - 1});
    const uint64_t position = outOfOrder ? cursorMoves_ - behind : std::max(cursorMoves_ - behind, lastLateReport_);
    if (position >= cursorMoves_) return cursor_;
    const CursorAt& then = cursorHistory_[position % CursorHistory];
    if (nowUs_ - then.us > uint64_t(lateReportsWithinMs_) * 1000) return cursor_;
    if (!outOfOrder) lastLateReport_ = position;
    return then.at;
}

static Window* ProgramWindowTitled(std::vector<std::unique_ptr<Window>>& windows, const std::string& title) {
    for (auto& w : windows)
        if (!w->destroyed && w->procedure && w->title == title) return w.get();
    return nullptr;
}

static const std::string* PlayerWindowTitle(std::vector<std::unique_ptr<Window>>& windows) {
    for (auto& w : windows)
        if (!w->destroyed && w->procedure && w->className == PlayerWindowClass) return &w->title;
    return nullptr;
}

bool Desk::UserRestore(const std::string& title) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    if (w->minimized) {
        w->minimized = false;
        w->outer = w->restored;
        PaintRegion(w->outer);
    }
    Post(HandleOf(w->id), WM_SIZE, SIZE_RESTORED, 0);
    return true;
}

bool Desk::UserType(const std::string& title, char character) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    Post(HandleOf(w->id), WM_CHAR, WPARAM(uint8_t(character)), 0);
    return true;
}

bool Desk::UserClose(const std::string& title) {
    Window* w = ProgramWindowTitled(windows_, title);
    if (!w) return false;
    Post(HandleOf(w->id), WM_CLOSE, 0, 0);
    return true;
}

bool Desk::UserRestorePlayer() {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserRestore(*title);
}

bool Desk::UserTypeToPlayer(char character) {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserType(*title, character);
}

bool Desk::UserClosePlayer() {
    const std::string* title = PlayerWindowTitle(windows_);
    return title && UserClose(*title);
}

// --- the clock ---

void Desk::At(uint64_t atMs, std::function<void()> action) { timed_.push_back({atMs, std::move(action)}); }

void Desk::BeforeLock(uint64_t lockNumber, std::function<void()> action) {
    lockActions_.push_back({lockNumber, std::move(action)});
}

// One step of the desk's own life: due timers run, slow pictures come closer to the
// screen, and every picture that is due is composed.
void Desk::Pump() {
    for (size_t i = 0; i < timed_.size();) {
        if (timed_[i].at <= NowMs()) {
            auto action = std::move(timed_[i].action);
            timed_.erase(timed_.begin() + long(i));
            action();
        } else {
            ++i;
        }
    }
    RemoveClosed();
    for (auto& w : windows_)
        if (w->pumpsUntilShown > 0) --w->pumpsUntilShown;
    Compose();
}

void Desk::AdvanceMicros(uint64_t microseconds) {
    nowUs_ += microseconds;
    uint64_t elapsed = NowMs() - ownersMs_;
    if (elapsed == 0) return;
    ownersMs_ = NowMs();
    RemoveClosed();
    // By index: an owner may open a window while it is told (the list only grows here).
    for (size_t i = 0; i < windows_.size(); ++i)
        if (!windows_[i]->destroyed && windows_[i]->owner) windows_[i]->owner->Advance(uint32_t(elapsed));
}

void Desk::ChargeWork(uint32_t microseconds) {
    AdvanceMicros(microseconds);
    Pump();
}

}  // namespace desk
