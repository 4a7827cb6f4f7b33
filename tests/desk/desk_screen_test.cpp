// The desk copies only what a game repainted; the screen must still be what painting
// every window anew, back to front, would give: at every depth, with windows that
// overlap, move to the front, minimize and close.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "desk.h"
#include "tests/support/mines_on_desk.h"

namespace {

// Left button down and up at a screen point, sent as a player sends them.
void ClickScreen(int32_t x, int32_t y) {
    SetCursorPos(x, y);
    INPUT records[2]{};
    records[0].type = records[1].type = INPUT_MOUSE;
    records[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    records[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, records, sizeof(INPUT));
}

std::vector<uint8_t> ScreenBytes() {
    desk::Desk& d = desk::TheDesk();
    return std::vector<uint8_t>(d.Bytes(), d.Bytes() + size_t(d.Pitch()) * size_t(d.Screen().height));
}

TEST(DeskScreen, PartialCopiesAmountToAFullRepaint) {
    for (int32_t depth : {32, 24, 16, 15, 8}) {
        SCOPED_TRACE(depth);
        desk::Desk& d = desk::TheDesk();
        desk::ScreenConfig screen;
        screen.depth = depth;
        screen.pitch = 800 * ((depth + 7) / 8) + 12;
        d.Reset(screen);
        minesweeper::Settings settings;
        settings.seed = 9;
        MinesOnDesk game(settings, 40, 30);
        desk::SolidWindow cover(0x336699);
        HWND coverWindow = d.OpenWindow("cover", RECT{100, 120, 260, 200}, &cover);  // over part of the field
        auto expectFullRepaintAgrees = [&](const char* after) {
            d.Compose();
            const std::vector<uint8_t> shown = ScreenBytes();
            d.RepaintScreen();
            EXPECT_EQ(shown, ScreenBytes()) << "after " << after;
        };
        uint32_t state = 7;
        for (int step = 0; step < 60; ++step) {
            state = state * 1103515245u + 12345u;
            const int32_t x = 40 + int32_t((state >> 8) % 170), y = 100 + int32_t((state >> 20) % 170);
            ClickScreen(x, y);  // cells, some under the cover (those go to the cover)
            Sleep(1000);        // the timer moves
            expectFullRepaintAgrees("a click and a second");
        }
        SetForegroundWindow(game.Window());
        expectFullRepaintAgrees("the game came to the front");
        ClickScreen(40 + 150, 30 + 140);
        expectFullRepaintAgrees("a click where the cover was");
        d.Minimize(coverWindow);
        game.NewGame();
        expectFullRepaintAgrees("a new game beside a minimized window");
        d.CloseWindow(coverWindow);
        expectFullRepaintAgrees("the cover closed");
    }
}

// A window whose picture is a pattern of the 16 classic colours (exact at every depth)
// that shifts by `phase`; each repaint changes one rectangle of it and says so.
class PatternWindow final : public desk::WindowOwner {
public:
    static uint32_t ColourAt(int32_t x, int32_t y, int32_t phase) {
        static constexpr uint32_t Classic[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                 0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                                 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
        return Classic[uint32_t(x * 7 + y * 3 + phase) % 16];
    }
    // The next paint shows `phase` within `part` (outer-window coordinates).
    void Change(RECT part, int32_t phase) { part_ = part, phase_ = phase; }
    uint32_t Shown(int32_t x, int32_t y) const { return shown_[size_t(y) * size_t(width_) + size_t(x)]; }

    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) override {
        if (everything) {
            width_ = width;
            shown_.assign(size_t(width) * size_t(height), 0);
            part_ = RECT{0, 0, width, height};
        }
        PaintPart(canvas, width, width, height, changed);
    }
    // Painted where the desk lets it, straight onto the screen too.
    bool PaintOnScreen(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height,
                       std::vector<RECT>& changed) override {
        PaintPart(pixels, pitch, width, height, changed);
        return true;
    }
    void MouseButton(int32_t, int32_t, bool) override {}
    void Key(uint16_t, bool) override {}
    void Advance(uint32_t) override {}

private:
    void PaintPart(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, std::vector<RECT>& changed) {
        for (int32_t y = std::max<LONG>(part_.top, 0); y < std::min<LONG>(part_.bottom, height); ++y)
            for (int32_t x = std::max<LONG>(part_.left, 0); x < std::min<LONG>(part_.right, width); ++x)
                pixels[size_t(y) * size_t(pitch) + size_t(x)] = shown_[size_t(y) * size_t(width) + size_t(x)] =
                    ColourAt(x, y, phase_);
        changed.push_back(part_);
    }

    RECT part_{};
    int32_t phase_ = 0;
    int32_t width_ = 0;
    std::vector<uint32_t> shown_;
};

// What a depth shows of an exact colour.
uint32_t AtDepth(uint32_t colour, int32_t depth) {
    if (depth == 15) return colour & 0xf8f8f8;
    if (depth == 16) return colour & 0xf8fcf8;
    return colour;
}

// A window's frame outside its caption bar: raised by two lines, light on the top and
// left, dark on the bottom and right, which take the corners.
uint32_t RaisedFrame(int32_t wx, int32_t wy, int32_t width, int32_t height) {
    const int32_t ring = std::min(std::min(wx, wy), std::min(width - 1 - wx, height - 1 - wy));
    const bool dark = wx == width - 1 - ring || wy == height - 1 - ring;
    if (ring == 0) return dark ? 0x000000 : 0xc0c0c0;
    if (ring == 1) return dark ? 0x808080 : 0xffffff;
    return 0xc0c0c0;
}

// Every pixel of the screen, checked against a plain painter written here: the frontmost
// shown window's picture in its client area, the desktop where no window lies, the
// raised edge on a window's frame, and on its caption bar what the same window shows
// there alone on the desk. Windows overlap, stick out of the screen on every side, move,
// minimize, come back, come to the front, close and repaint parts of themselves, at
// every depth with an odd pitch, and at 32 bits with a pitch of whole pixels too, where
// a window in front of all that touch it is painted straight onto the screen.
TEST(DeskScreen, EveryPixelIsTheFrontWindowOrTheDesktop) {
    struct Spec {
        const char* title;
        RECT outer;
        bool picture;  // false: a program's own window, frame and caption only
    };
    const Spec specs[] = {
        {"Back", {-30, -12, 300, 250}, true},  {"Middle", {200, 100, 520, 420}, true},
        {"Front", {480, 380, 860, 640}, true}, {"Own window", {100, 300, 260, 360}, false},
        {"Tiny", {700, 40, 712, 60}, true},    {"Alone", {540, 70, 790, 330}, true},
    };
    const int32_t n = int32_t(std::size(specs));
    struct Screen {
        int32_t depth;
        int32_t padding;  // bytes after each row
    };
    for (const Screen& shape :
         {Screen{32, 7}, Screen{32, 12}, Screen{24, 7}, Screen{16, 7}, Screen{15, 7}, Screen{8, 7}}) {
        const int32_t depth = shape.depth;
        SCOPED_TRACE(testing::Message() << depth << " bits, " << shape.padding << " bytes after a row");
        desk::ScreenConfig screen;
        screen.depth = depth;
        screen.pitch = 800 * ((depth + 7) / 8) + shape.padding;
        desk::Desk& d = desk::TheDesk();
        // Each window alone first: its frame and caption as the desk draws them.
        std::vector<std::vector<uint32_t>> alone{size_t(n)};
        for (int32_t i = 0; i < n; ++i) {
            d.Reset(screen);
            PatternWindow owner;
            const RECT o{10, 10, 10 + specs[i].outer.right - specs[i].outer.left,
                         10 + specs[i].outer.bottom - specs[i].outer.top};
            d.OpenWindow(specs[i].title, o, specs[i].picture ? &owner : nullptr);
            d.Compose();
            d.RepaintScreen();  // a program's own window shows once something paints where it lies
            for (int32_t y = o.top; y < o.bottom; ++y)
                for (int32_t x = o.left; x < o.right; ++x) alone[size_t(i)].push_back(d.ColourAt(x, y));
        }

        d.Reset(screen);
        std::vector<PatternWindow> owners{size_t(n)};
        std::vector<HWND> windows;
        for (int32_t i = 0; i < n; ++i)
            windows.push_back(
                d.OpenWindow(specs[i].title, specs[i].outer, specs[i].picture ? &owners[size_t(i)] : nullptr));
        std::vector<int32_t> order;  // back to front
        for (int32_t i = 0; i < n; ++i) order.push_back(i);
        auto expectPainter = [&](const char* after) {
            d.Compose();
            for (int32_t y = 0; y < screen.height; ++y)
                for (int32_t x = 0; x < screen.width; ++x) {
                    uint32_t expected = 0x008080;  // the desktop
                    for (size_t k = order.size(); k-- > 0;) {
                        const int32_t i = order[k];
                        const desk::Window* w = d.Find(windows[size_t(i)]);
                        if (!w || w->minimized || x < w->outer.left || x >= w->outer.right || y < w->outer.top ||
                            y >= w->outer.bottom)
                            continue;
                        const int32_t wx = x - w->outer.left, wy = y - w->outer.top;
                        const int32_t width = w->outer.right - w->outer.left, height = w->outer.bottom - w->outer.top;
                        const bool client = wx >= desk::FrameWidth && wx < width - desk::FrameWidth &&
                                            wy >= desk::FrameWidth + desk::CaptionHeight &&
                                            wy < height - desk::FrameWidth;
                        const bool bar = wy >= desk::FrameWidth && wy < desk::FrameWidth + desk::CaptionHeight - 1 &&
                                         wx >= desk::FrameWidth && wx < width - desk::FrameWidth;
                        if (client && specs[i].picture)
                            expected = AtDepth(owners[size_t(i)].Shown(wx, wy), depth);
                        else if (bar)
                            expected = alone[size_t(i)][size_t(wy) * size_t(width) + size_t(wx)];
                        else
                            expected = AtDepth(RaisedFrame(wx, wy, width, height), depth);
                        break;
                    }
                    ASSERT_EQ(d.ColourAt(x, y), expected) << "at " << x << "," << y << " after " << after;
                }
        };
        d.MoveWindowTo(windows[3], specs[3].outer.left, specs[3].outer.top);  // the program's window shows
        expectPainter("opening");
        // The window no other touches, painted straight onto the screen: all of it, its
        // right side, its caption's corner.
        for (const RECT& part : {RECT{0, 0, 250, 260}, RECT{200, 100, 250, 260}, RECT{0, 0, 30, 40}}) {
            owners[5].Change(part, int32_t(part.right));
            d.Invalidate(windows[5]);
            expectPainter("a window alone repainted");
        }
        owners[1].Change(RECT{0, 0, 40, 500}, 3);  // the left side, under the back window and the caption
        d.Invalidate(windows[1]);
        expectPainter("a repaint under another window");
        owners[2].Change(RECT{100, 10, 300, 200}, 5);  // partly off the screen
        d.Invalidate(windows[2]);
        expectPainter("a repaint partly off the screen");
        d.MoveWindowTo(windows[0], 150, 200);
        expectPainter("a move");
        d.Minimize(windows[1]);
        owners[1].Change(RECT{20, 30, 200, 90}, 9);
        d.Invalidate(windows[1]);
        expectPainter("a minimized window's repaint");
        d.RestoreWindow(windows[1]);
        expectPainter("restored");
        owners[0].Change(RECT{-5, -5, 1000, 1000}, 1);
        d.Invalidate(windows[0]);
        expectPainter("a repaint of everything and more");
        for (int32_t raised : {0, 3, 0}) {
            SetForegroundWindow(windows[size_t(raised)]);
            order.erase(std::find(order.begin(), order.end(), raised));
            order.push_back(raised);
            expectPainter("a window brought to the front");
        }
        d.CloseWindow(windows[2]);
        expectPainter("the front window closed");
    }
}

// The caption bar shows the window's title in white from its left end, and the title
// stops short of the buttons at its right end, however long it is.
TEST(DeskScreen, TheCaptionShowsTheTitleUpToItsButtons) {
    desk::Desk& d = desk::TheDesk();
    d.Reset(desk::ScreenConfig{});
    desk::SolidWindow face(0xc0c0c0);
    const int32_t left = 20, width = 220, top[3] = {10, 150, 290};
    const char* titles[3] = {"", "Minesweeper", "A title far longer than the caption bar has room for"};
    for (int i = 0; i < 3; ++i) d.OpenWindow(titles[i], RECT{left, top[i], left + width, top[i] + 120}, &face);
    d.Compose();
    const int32_t barLeft = left + desk::FrameWidth, barRight = left + width - desk::FrameWidth;
    const int32_t buttons = barRight - 52;  // where the three buttons begin
    for (int32_t y = desk::FrameWidth; y < desk::FrameWidth + 18; ++y) {
        for (int32_t x = barLeft; x < barRight; ++x) {
            const uint32_t untitled = d.ColourAt(x, top[0] + y);
            if (x < buttons) {
                ASSERT_EQ(untitled, 0x000080u) << x << "," << y;
            }
            if (x >= buttons - 4) {
                // The buttons, and the gap before them, are the same whatever the title.
                ASSERT_EQ(d.ColourAt(x, top[1] + y), untitled) << x << "," << y;
                ASSERT_EQ(d.ColourAt(x, top[2] + y), untitled) << x << "," << y;
            }
        }
    }
    auto whiteIn = [&](int32_t windowTop, int32_t x0, int32_t x1) {
        int n = 0;
        for (int32_t y = windowTop + desk::FrameWidth; y < windowTop + desk::FrameWidth + 18; ++y)
            for (int32_t x = x0; x < x1; ++x) n += d.ColourAt(x, y) == 0xffffffu;
        return n;
    };
    EXPECT_GT(whiteIn(top[1], barLeft, barLeft + 12), 0) << "the title begins at the bar's left end";
    EXPECT_EQ(whiteIn(top[1], barLeft + 100, buttons), 0) << "a short title ends where its letters do";
    EXPECT_GT(whiteIn(top[2], buttons - 30, buttons - 4), 0) << "a long title runs on to the buttons";
}

// At 8 bits the palette of the frontmost window that hands one is the screen's: its
// colours show exactly, those of a window behind it only as near as that palette allows,
// and the twenty static colours always. Elsewhere a palette changes nothing.
TEST(DeskScreen, TheFrontWindowsPaletteIsTheScreensAtEightBits) {
    desk::Desk& d = desk::TheDesk();
    constexpr uint32_t Green = 0x2e5e34, Blue = 0x123456, Teal = 0x008080;
    desk::SolidWindow green(Green), blue(Blue), teal(Teal);
    d.Reset({800, 600, 8, 0});
    HWND a = d.OpenWindow("green", RECT{10, 10, 110, 110}, &green);
    HWND c = d.OpenWindow("teal", RECT{300, 10, 400, 110}, &teal);
    EXPECT_NE(d.ColourAt(50, 50), Green);  // the default palette has no such colour
    d.SetWindowPalette(a, {Green});
    EXPECT_EQ(d.ColourAt(50, 50), Green);
    EXPECT_EQ(d.ColourAt(350, 50), Teal);

    HWND b = d.OpenWindow("blue", RECT{200, 10, 290, 110}, &blue);
    d.SetWindowPalette(b, {Blue});
    EXPECT_EQ(d.ColourAt(250, 50), Blue);
    EXPECT_NE(d.ColourAt(50, 50), Green);
    EXPECT_EQ(d.ColourAt(350, 50), Teal);
    SetForegroundWindow(a);
    EXPECT_EQ(d.ColourAt(50, 50), Green);
    EXPECT_NE(d.ColourAt(250, 50), Blue);
    const std::vector<uint8_t> shown = ScreenBytes();
    d.RepaintScreen();
    EXPECT_EQ(shown, ScreenBytes());
    d.CloseWindow(a);
    EXPECT_EQ(d.ColourAt(250, 50), Blue);
    d.CloseWindow(b);
    EXPECT_NE(d.ColourAt(250, 50), Blue);  // back to the default palette
    (void)c;

    d.Reset({800, 600, 32, 0});
    HWND solid = d.OpenWindow("green", RECT{10, 10, 110, 110}, &green);
    const std::vector<uint8_t> before = ScreenBytes();
    d.SetWindowPalette(solid, {Blue});
    EXPECT_EQ(ScreenBytes(), before);
}

}  // namespace
