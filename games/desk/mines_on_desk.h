#pragma once
// The stand-in mine-finding game as a window on the desk.

#include <functional>
#include <string>

#include "desk.h"
#include "games/mines/mines_session.h"

class MinesOnDesk final : public desk::WindowOwner {
public:
    // Opens the game's window with its top-left outer corner at (left, top).
    MinesOnDesk(const minesweeper::Settings& settings, int32_t left, int32_t top);
    ~MinesOnDesk() override;

    // Called with the result line of every game that ends.
    void OnGameEnd(std::function<void(const std::string&)> callback) { onGameEnd_ = std::move(callback); }

    minesweeper::Session& Session() { return session_; }
    HWND Window() const { return window_; }
    bool Open() const { return window_ != nullptr; }
    // The user starts a new game (as with F2).
    void NewGame();

    void Paint(uint32_t* canvas, int32_t width, int32_t height) override;
    void MouseButton(int32_t x, int32_t y, bool down) override;
    void Key(uint16_t virtualKey, bool down) override;
    void Advance(uint32_t milliseconds) override;

private:
    void AfterInput();

    minesweeper::Session session_;
    HWND window_ = nullptr;
    size_t resultsSeen_ = 0;
    std::function<void(const std::string&)> onGameEnd_;
};

// What happened while a player played the game until it closed.
struct MinesDeskRun {
    int runs = 0;                  // how often the player was started
    bool endedUnfinished = false;  // the player ended by itself on a board not won
};

// Starts the player (`runPlayer`, which returns its exit code) and, each time it ends
// by itself after a won game, starts a new game and the player again, as a user would,
// until the game closes its window.
MinesDeskRun PlayUntilClosed(MinesOnDesk& game, int (*runPlayer)(const char* arguments), const char* arguments);
