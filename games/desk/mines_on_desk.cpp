#include "games/desk/mines_on_desk.h"

MinesOnDesk::MinesOnDesk(const minesweeper::Settings& settings, int32_t left, int32_t top)
    : session_(settings) {
    RECT outer{left, top, left + session_.WindowWidth(), top + session_.WindowHeight()};
    window_ = desk::TheDesk().OpenWindow(minesweeper::WindowTitle, outer, this);
}

MinesOnDesk::~MinesOnDesk() {
    if (window_) desk::TheDesk().CloseWindow(window_);
}

void MinesOnDesk::NewGame() {
    session_.NewGame();
    AfterInput();
}

// The desk's canvas is the outer window; the game paints in the same coordinates.
void MinesOnDesk::Paint(uint32_t* canvas, int32_t width, int32_t height) {
    minesweeper::Canvas target{canvas, width, height, width};
    session_.Paint(target);
}

// Input comes in client coordinates; the game lays itself out from the outer corner.
void MinesOnDesk::MouseButton(int32_t x, int32_t y, bool down) {
    POINT client = desk::TheDesk().ClientOffset(window_);
    session_.Mouse(x + client.x, y + client.y, minesweeper::MouseButton::Left, down);
    AfterInput();
}

void MinesOnDesk::Key(uint16_t virtualKey, bool down) {
    if (down) session_.Key(virtualKey);
    AfterInput();
}

void MinesOnDesk::Advance(uint32_t milliseconds) {
    if (!window_) return;
    session_.Tick(milliseconds);
    AfterInput();
    if (session_.WantsClose()) {
        desk::TheDesk().CloseWindow(window_);
        window_ = nullptr;
    }
}

void MinesOnDesk::AfterInput() {
    if (!window_) return;
    if (session_.TakePictureChanged()) desk::TheDesk().Invalidate(window_);
    const auto& results = session_.Results();
    while (resultsSeen_ < results.size()) {
        const std::string& line = results[resultsSeen_++];
        if (onGameEnd_) onGameEnd_(line);
    }
}
