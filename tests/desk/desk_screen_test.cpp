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

}  // namespace
