// The desk copies only what a game repainted; the screen must still be what painting
// every window anew, back to front, would give: at every depth, with windows that
// overlap, move to the front, minimize and close.
#include <gtest/gtest.h>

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

}  // namespace
