#pragma once
// The stand-in mine game in a window on the desk, as tests and benchmarks set it up:
// the session and its desk front end together.

#include <functional>
#include <string>

#include "games/desk/game_on_desk.h"
#include "games/mines/mines_session.h"

class MinesOnDesk {
public:
    MinesOnDesk(const minesweeper::Settings& settings, int32_t left, int32_t top)
        : session_(settings), window_(session_, left, top) {}

    minesweeper::Session& Session() { return session_; }
    desk::GameOnDesk& Front() { return window_; }
    HWND Window() const { return window_.Window(); }
    bool Open() const { return window_.Open(); }
    void NewGame() { window_.NewGame(); }
    void OnGameEnd(std::function<void(const std::string&)> callback) { window_.OnGameEnd(std::move(callback)); }

private:
    minesweeper::Session session_;
    desk::GameOnDesk window_;
};

// Plays until the game closes; Lusmoor is started again after every won game.
inline desk::DeskRun PlayUntilClosed(MinesOnDesk& game, int (*runPlayer)(const char*), const char* arguments) {
    return desk::PlayUntilClosed(
        game.Front(), runPlayer, arguments,
        [&] { return game.Session().GetBoard().State() == minesweeper::BoardState::Won; },
        game.Session().GetSettings().games);
}
