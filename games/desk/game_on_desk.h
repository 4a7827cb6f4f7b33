#pragma once
// Any stand-in game as a window on the desk: the one desk front end of the stand-in
// interface. It opens the window at the game's exact outer size, passes mouse buttons
// on with the client offset added (the game lays itself out from the outer corner),
// keys and the desk's clock, lets the desk copy only what the game repainted, reports
// every finished game, and closes the window when the game asks.

#include <functional>
#include <string>

#include "desk.h"
#include "games/common/stand_in.h"

namespace desk {

class GameOnDesk final : public WindowOwner {
public:
    // Opens the game's window with its top-left outer corner at (left, top).
    GameOnDesk(standin::Game& game, int32_t left, int32_t top);
    ~GameOnDesk() override;
    GameOnDesk(const GameOnDesk&) = delete;
    GameOnDesk& operator=(const GameOnDesk&) = delete;

    // Called with the result line of every game that ends.
    void OnGameEnd(std::function<void(const std::string&)> callback) { onGameEnd_ = std::move(callback); }

    standin::Game& Game() { return game_; }
    HWND Window() const { return window_; }
    bool Open() const { return window_ != nullptr; }
    // The user starts a new game (as with F2).
    void NewGame();
    // The user closes the game's window.
    void Close();
    // The screen rectangle the game's paints have covered since the last call (empty
    // when none): what a replay must look at again, besides what else moved.
    RECT TakePainted();

    void Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) override;
    bool PaintOnScreen(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height,
                       std::vector<RECT>& changed) override;
    void MouseButton(int32_t x, int32_t y, bool down) override;
    void Key(uint16_t virtualKey, bool down) override;
    void Advance(uint32_t milliseconds) override;

private:
    void PaintInto(standin::Canvas target, bool everything, std::vector<RECT>& changed);
    void AfterEvent();

    standin::Game& game_;
    HWND window_ = nullptr;
    size_t resultsSeen_ = 0;
    standin::ChangedRects changed_;
    RECT painted_{};
    std::function<void(const std::string&)> onGameEnd_;
};

// What happened while a player played a game until the game closed.
struct DeskRun {
    int runs = 0;                  // how often the player was started
    bool endedUnfinished = false;  // the player ended by itself while the game went on
};

// Starts the player (`runPlayer`, which returns its exit code) and, each time it ends
// by itself after a finished game (`finished` says so), starts a new game and the player
// again, as a user would, until the game closes its window.
DeskRun PlayUntilClosed(GameOnDesk& game, int (*runPlayer)(const char* arguments), const char* arguments,
                        const std::function<bool()>& finished, int gamesToPlay);

}  // namespace desk
