#include "games/mines/mines_board.h"

namespace minesweeper {

void Board::Clear(int cols, int rows) {
    cols_ = cols < 1 ? 1 : cols > MaxCols ? MaxCols : cols;
    rows_ = rows < 1 ? 1 : rows > MaxRows ? MaxRows : rows;
    cells_.fill(Cell{});
    mines_ = 0;
    flags_ = 0;
    openSafe_ = 0;
    exploded_ = {0, 0};
    state_ = BoardState::Ready;
    pending_.clear();
    pending_.reserve(size_t(MaxCols * MaxRows * 8));
}

void Board::CountAdjacent() {
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= cols_; ++c) {
            int n = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && Inside(r + dr, c + dc) && At(r + dr, c + dc).mine) ++n;
            At(r, c).adjacent = uint8_t(n);
        }
    }
}

void Board::Start(int cols, int rows, int mines, std::mt19937& rng) {
    Clear(cols, rows);
    const int cells = cols_ * rows_;
    mines_ = mines < 1 ? 1 : mines > cells - 1 ? cells - 1 : mines;
    // Plain modulo on the raw 32-bit stream rather than a std distribution, whose
    // mapping differs between standard libraries: the same seed gives the same fields
    // in every build.
    for (int laid = 0; laid < mines_;) {
        const int at = int(rng() % uint32_t(cells));
        Cell& cell = At(at / cols_ + 1, at % cols_ + 1);
        if (cell.mine) continue;
        cell.mine = true;
        ++laid;
    }
    CountAdjacent();
}

void Board::StartWithMines(int cols, int rows, const std::vector<CellRef>& mines) {
    Clear(cols, rows);
    for (const CellRef& m : mines) {
        if (!Inside(m.first, m.second) || At(m.first, m.second).mine) continue;
        At(m.first, m.second).mine = true;
        ++mines_;
    }
    CountAdjacent();
}

bool Board::Open(int row, int col) {
    if (Finished() || !Inside(row, col)) return false;
    Cell& cell = At(row, col);
    if (cell.open || cell.flagged) return false;

    if (state_ == BoardState::Ready) {
        // The first opening is always safe.
        if (cell.mine) {
            for (int r = 1; r <= rows_ && cell.mine; ++r) {
                for (int c = 1; c <= cols_; ++c) {
                    if (At(r, c).mine) continue;
                    At(r, c).mine = true;
                    cell.mine = false;
                    break;
                }
            }
            CountAdjacent();
        }
        state_ = BoardState::Playing;
    }

    if (cell.mine) {
        cell.open = true;
        exploded_ = {row, col};
        state_ = BoardState::Lost;
        return true;
    }

    // Flood opening over an explicit work list: every 0 opens its neighbours.
    pending_.clear();
    pending_.push_back({row, col});
    while (!pending_.empty()) {
        const CellRef at = pending_.back();
        pending_.pop_back();
        Cell& c = At(at.first, at.second);
        if (c.open || c.flagged || c.mine) continue;
        c.open = true;
        ++openSafe_;
        if (c.adjacent != 0) continue;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((dr || dc) && Inside(at.first + dr, at.second + dc) && !At(at.first + dr, at.second + dc).open)
                    pending_.push_back({at.first + dr, at.second + dc});
    }

    if (openSafe_ == cols_ * rows_ - mines_) {
        state_ = BoardState::Won;
        // A won board shows every mine flagged.
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= cols_; ++c)
                if (At(r, c).mine && !At(r, c).flagged) {
                    At(r, c).flagged = true;
                    ++flags_;
                }
    }
    return true;
}

bool Board::ToggleFlag(int row, int col) {
    if (Finished() || !Inside(row, col)) return false;
    Cell& cell = At(row, col);
    if (cell.open) return false;
    cell.flagged = !cell.flagged;
    flags_ += cell.flagged ? 1 : -1;
    return true;
}

}  // namespace minesweeper
