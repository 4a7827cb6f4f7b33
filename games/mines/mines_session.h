#pragma once
// One run of the stand-in mine-finding game as a front end drives it: the window's
// size and picture, mouse, keys and the clock in, "repaint" and "close" out, and one
// result-log line per finished game.
//
// A front end drives it through the stand-in interface (games/common/stand_in.h):
// mouse buttons in outer-window coordinates, keys by virtual-key code, the
// milliseconds gone since the last Tick; it repaints when PictureChanged() says so and
// closes the window once WantsClose() is true.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/common/stand_in.h"
#include "games/mines/mines_board.h"
#include "games/mines/mines_picture.h"
#include "games/mines/mines_settings.h"

namespace minesweeper {

constexpr const char* WindowTitle = "Minesweeper";
using standin::KeyF2;
using standin::MouseButton;

class Session final : public standin::Game {
public:
    // Starts the first game. With a log path the log is created anew (emptied); a log
    // that cannot be written is reported by LogError() and otherwise ignored.
    explicit Session(const Settings& settings);

    const char* Title() const override { return WindowTitle; }
    int WindowWidth() const override { return minesweeper::WindowWidth(board_.Cols()); }
    int WindowHeight() const override { return minesweeper::WindowHeight(board_.Rows()); }

    // Paints the whole window in outer-window coordinates, clipped to the canvas.
    void Paint(Canvas& canvas) const;
    // Paints into a kept canvas only the cells, displays and face that look different
    // from what that canvas last got (all of it with `everything`).
    void Paint(Canvas& canvas, bool everything, standin::ChangedRects& changed) override;
    bool PictureChanged() const override { return pictureChanged_; }

    // A button went down or up at (x, y). A cell opens (left) or takes a flag (right,
    // on the press) when the left button is pressed and released over the same cell;
    // the face starts a new game when pressed and released over it. A finished board
    // ignores everything but the face.
    void Mouse(int x, int y, MouseButton button, bool down) override;
    // F2 starts a new game; other keys do nothing.
    void Key(int virtualKey) override;
    // `elapsedMs` milliseconds of game time have gone by since the last Tick. With
    // new-game-after-ms, a finished game gives way to a new one that long after its end
    // (unless it was the last).
    void Tick(uint32_t elapsedMs) override;

    // True once the configured number of games has finished and the close delay has
    // passed. From the last finished game on, input is ignored so the final picture
    // stays as it is.
    bool WantsClose() const override { return log_.WantsClose(clockMs_); }
    int Progress() const override { return board_.OpenCells(); }

    // A new game with the next mines of the session's stream.
    void NewGame() override;
    // A new game with the mines exactly at `mines` (tests and fixed scenes).
    void NewGameWithMines(const std::vector<CellRef>& mines);

    const Board& GetBoard() const { return board_; }
    const Settings& GetSettings() const { return settings_; }
    int FinishedGames() const { return log_.Finished(); }
    int Clicks() const { return clicks_; }  // left clicks on the field this game
    int Seconds() const;                    // whole seconds from this game's first click to now or to its end
    const standin::ResultLog& Log() const override { return log_; }

private:
    void Finish();
    void Changed() { pictureChanged_ = true; }
    void ResetGameCounters();

    Settings settings_;
    std::mt19937 rng_;
    Board board_;
    uint64_t clockMs_ = 0;
    uint64_t firstClickMs_ = 0;
    uint64_t endMs_ = 0;
    bool started_ = false;  // the game's first click has come
    int clicks_ = 0;
    int shownSeconds_ = 0;
    bool facePressed_ = false;
    bool cellPressed_ = false;
    int pressedRow_ = 0;
    int pressedCol_ = 0;
    bool pictureChanged_ = true;
    // What the kept canvas shows, so that a repaint touches only what differs: a code
    // per cell (look and number), the two displays and the face.
    Panel PanelNow() const;
    static uint8_t CellCode(const Board& board, int row, int col);
    uint8_t shownCells_[MaxRows][MaxCols]{};
    bool cellsChanged_ = true;  // the board may look different from shownCells_
    Panel shownPanel_{};
    standin::ResultLog log_;
};

}  // namespace minesweeper
