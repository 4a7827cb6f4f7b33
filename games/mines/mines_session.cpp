#include "games/mines/mines_session.h"

namespace minesweeper {

Session::Session(const Settings& settings) : settings_(settings), rng_(settings.seed), log_(settings) { NewGame(); }

void Session::ResetGameCounters() {
    clicks_ = 0;
    started_ = false;
    firstClickMs_ = 0;
    endMs_ = 0;
    shownSeconds_ = 0;
    facePressed_ = false;
    cellPressed_ = false;
    cellsChanged_ = true;
    Changed();
}

void Session::NewGame() {
    board_.Start(settings_.cols, settings_.rows, settings_.mines, rng_);
    ResetGameCounters();
}

void Session::NewGameWithMines(const std::vector<CellRef>& mines) {
    board_.StartWithMines(settings_.cols, settings_.rows, mines);
    ResetGameCounters();
}

int Session::Seconds() const {
    if (!started_) return 0;
    return int(((board_.Finished() ? endMs_ : clockMs_) - firstClickMs_) / 1000);
}

void Session::Finish() {
    endMs_ = clockMs_;
    log_.Record(std::string(board_.State() == BoardState::Won ? "won" : "lost") + " clicks=" + std::to_string(clicks_) +
                    " time=" + std::to_string(Seconds()),
                clockMs_);
}

void Session::Mouse(int x, int y, MouseButton button, bool down) {
    if (log_.Closing()) return;
    const bool onFace = FaceRect(board_.Cols()).Contains(x, y);
    int row = 0, col = 0;
    const bool onCell = CellAt(board_, x, y, row, col);

    if (button == MouseButton::Right) {
        if (down && onCell) cellsChanged_ = true;
        if (down && onCell && board_.ToggleFlag(row, col)) Changed();
        return;
    }

    if (down) {
        facePressed_ = onFace;
        cellPressed_ = onCell && !board_.Finished();
        pressedRow_ = row;
        pressedCol_ = col;
        if (facePressed_ || cellPressed_) Changed();
        return;
    }

    const bool wasFace = facePressed_, wasCell = cellPressed_;
    facePressed_ = cellPressed_ = false;
    if (wasFace || wasCell) Changed();
    if (wasFace && onFace) {
        NewGame();
        return;
    }
    if (!wasCell || !onCell || row != pressedRow_ || col != pressedCol_ || board_.Finished()) return;

    ++clicks_;
    if (!started_) {
        started_ = true;
        firstClickMs_ = clockMs_;
    }
    cellsChanged_ = true;
    if (board_.Open(row, col)) Changed();
    if (board_.Finished()) Finish();
}

void Session::Key(int virtualKey) {
    if (log_.Closing()) return;
    if (virtualKey == KeyF2) NewGame();
}

void Session::Tick(uint32_t elapsedMs) {
    clockMs_ += elapsedMs;
    const int after = settings_.newGameAfterMs;
    if (after != standin::NewGameOwnWay && board_.Finished() && !log_.Closing() && clockMs_ - endMs_ >= uint64_t(after))
        NewGame();
    if (started_ && !board_.Finished()) {
        const int s = Seconds();
        if (s != shownSeconds_) {
            shownSeconds_ = s;
            Changed();
        }
    }
}

Panel Session::PanelNow() const {
    FaceLook face = FaceLook::Smile;
    if (board_.State() == BoardState::Won)
        face = FaceLook::Won;
    else if (board_.State() == BoardState::Lost)
        face = FaceLook::Lost;
    if (facePressed_)
        face = FaceLook::Pressed;
    else if (cellPressed_)
        face = FaceLook::Wary;
    return Panel{board_.Mines() - board_.Flags(), Seconds(), face};
}

uint8_t Session::CellCode(const Board& board, int row, int col) {
    return uint8_t(uint8_t(board.Look(row, col)) << 4 | board.Adjacent(row, col));
}

void Session::Paint(Canvas& canvas) const { PaintWindow(board_, PanelNow(), canvas); }

void Session::Paint(Canvas& canvas, bool everything, standin::ChangedRects& changed) {
    pictureChanged_ = false;
    const Panel panel = PanelNow();
    const int cols = board_.Cols(), rows = board_.Rows();
    if (everything) {
        PaintWindow(board_, panel, canvas);
        changed.Add(Rect{0, 0, WindowWidth(), WindowHeight()});
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) shownCells_[r - 1][c - 1] = CellCode(board_, r, c);
    } else if (cellsChanged_) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const uint8_t code = CellCode(board_, r, c);
                if (shownCells_[r - 1][c - 1] == code) continue;
                shownCells_[r - 1][c - 1] = code;
                PaintCell(board_, canvas, r, c);
                changed.Add(CellRect(r, c));
            }
    }
    if (!everything) {
        if (panel.counter != shownPanel_.counter) {
            PaintDisplay(canvas, CounterRect, panel.counter);
            changed.Add(CounterRect);
        }
        if (panel.seconds != shownPanel_.seconds) {
            PaintDisplay(canvas, TimerRect(cols), panel.seconds < 0 ? 0 : panel.seconds);
            changed.Add(TimerRect(cols));
        }
        if (panel.face != shownPanel_.face) {
            PaintFace(canvas, cols, panel.face);
            changed.Add(FaceRect(cols));
        }
    }
    shownPanel_ = panel;
    cellsChanged_ = false;
}

}  // namespace minesweeper
