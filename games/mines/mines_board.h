#pragma once
// The rules of the stand-in mine-finding game: where the mines lie, which cells are
// open or flagged, and whether the game is won or lost. No picture, no input events.

#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "games/mines/mines_settings.h"

namespace minesweeper {

enum class BoardState : uint8_t {
    Ready,    // mines laid, nothing opened yet
    Playing,  // at least one cell opened
    Won,      // every safe cell open
    Lost,     // a mine was opened
};

// What the picture shows of one cell.
enum class CellLook : uint8_t {
    Covered,       // raised, unopened
    Flagged,       // raised with a flag (also every mine of a won board)
    Open,          // opened; Adjacent() tells its number
    ExplodedMine,  // the mine that went off, on red ground
    Mine,          // another mine of a lost board, on opened ground
};

// Rows and columns count from 1, as on the screen.
using CellRef = std::pair<int, int>;  // (row, column)

class Board {
public:
    // A new game of cols x rows with `mines` mines drawn from `rng` (each game takes the
    // next numbers of the session's one stream). mines is clamped to 1..cells-1.
    void Start(int cols, int rows, int mines, std::mt19937& rng);
    // A new game with the mines exactly at `mines` (tests and fixed scenes); cells out of
    // the field and repeats are ignored.
    void StartWithMines(int cols, int rows, const std::vector<CellRef>& mines);

    // Opens a cell, as a left click on it does. The first opening of a game never hits a
    // mine: a mine there moves to the first free cell from the top-left, row by row.
    // A cell showing 0 opens its neighbours, and theirs, and so on. Returns true when
    // anything changed. Flagged and open cells, and a finished board, stay as they are.
    bool Open(int row, int col);
    // Puts a flag on a covered cell or takes it off. Returns true when anything changed.
    bool ToggleFlag(int row, int col);

    BoardState State() const { return state_; }
    bool Finished() const { return state_ == BoardState::Won || state_ == BoardState::Lost; }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    int Mines() const { return mines_; }
    int Flags() const { return flags_; }
    int OpenCells() const { return openSafe_; }  // safe cells opened so far this game
    bool Inside(int row, int col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= cols_; }

    CellLook Look(int row, int col) const {
        const Cell& cell = At(row, col);
        if (cell.open) return cell.mine ? CellLook::ExplodedMine : CellLook::Open;
        if (cell.flagged) return CellLook::Flagged;
        if (state_ == BoardState::Lost && cell.mine) return CellLook::Mine;
        return CellLook::Covered;
    }
    bool HasMine(int row, int col) const { return At(row, col).mine; }
    int Adjacent(int row, int col) const { return At(row, col).adjacent; }

private:
    struct Cell {
        bool mine = false;
        bool open = false;
        bool flagged = false;
        uint8_t adjacent = 0;
    };
    Cell& At(int row, int col) { return cells_[size_t((row - 1) * MaxCols + (col - 1))]; }
    const Cell& At(int row, int col) const { return cells_[size_t((row - 1) * MaxCols + (col - 1))]; }
    void Clear(int cols, int rows);
    void CountAdjacent();

    std::array<Cell, MaxCols * MaxRows> cells_{};
    int cols_ = 0;
    int rows_ = 0;
    int mines_ = 0;
    int flags_ = 0;
    int openSafe_ = 0;
    CellRef exploded_{0, 0};
    BoardState state_ = BoardState::Ready;
    std::vector<CellRef> pending_;  // work list of the flood opening
};

}  // namespace minesweeper
