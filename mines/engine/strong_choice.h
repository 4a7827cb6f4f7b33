#pragma once
// The strong engine's choice of the next cell to open, for a turn that would otherwise
// call ChooseCell: it takes the field as read, the number of mines (-1 when unknown) and
// whether this is the first click of a game, and gives the cell to open or finished.
//
// In order: the first click where it most likely opens an area; cells proved safe (by
// deduction or because no layout puts a mine there), the nearest to the last choice
// first; near the end, the cell that wins most often over every remaining layout; else
// among the cells least likely to hold a mine, the one whose opening most likely leaves
// a safe cell or at least a safe guess next, the best few of them weighed once more with
// the prospect of that next guess in place of its safety.
//
// Deterministic: no random numbers at all. Everything lives in one fixed record; the
// player keeps one (StrongMines) and resets it when the program starts.

#include <cstdint>

#include "mines/engine/endgame.h"
#include "mines/engine/field_view.h"
#include "mines/engine/first_click.h"
#include "mines/engine/mine_grid.h"
#include "mines/engine/probability.h"

namespace mines {

struct StrongChoice {
    bool finished;  // no covered cell is left that may be free
    int32_t row;    // 1..rows, 0 when finished
    int32_t col;    // 1..cols, 0 when finished
};
static_assert(sizeof(StrongChoice) == 12);

// How the last choice was made, for tools.
enum class StrongReason : uint8_t {
    FirstClick = 0,
    ProvedSafe = 1,  // by deduction or by the count of layouts
    Endgame = 2,     // the search over the last layouts
    Guess = 3,       // the lookahead among the safest cells
    Finished = 4,
    Unreadable = 5,  // no layout agrees with the field: the least crowded covered cell
};

struct StrongSettings {
    FirstClickPolicy firstClick;
    int32_t firstRow;  // a fixed first click instead, when both are 1 or more
    int32_t firstCol;
    // Cells whose chance of a mine is within this factor of the least are weighed by
    // what their opening is likely to show.
    double candidateSlack;
    int32_t maxCandidates;
    // A guess's prospect is multiplied by 1 + this times its chance to leave a safe cell.
    double progressBonus;
    // Plies of openings weighed: 2, the guess and the best safety after it; 3, besides,
    // for the `refineCandidates` best by two plies, the best prospect after it among the
    // `deeperCandidates` safest cells.
    int32_t lookaheadDepth;
    int32_t deeperCandidates;
    int32_t refineCandidates;
    bool endgame;
    // Backtracking steps a group of a trial field may take before it is estimated, and
    // all trial fields of one guess together.
    int64_t trialNodeBudget;
    int64_t guessNodeBudget;
};

constexpr StrongSettings DefaultStrongSettings{
    FirstClickPolicy::BestOpening, 0, 0, 2.0, 24, 0.0, 3, 3, 4, true, 1 << 18, 1 << 20};

constexpr int32_t MaxCandidates = 48;
constexpr int32_t MaxLookahead = 3;

struct StrongEngine {
    StrongSettings settings;
    FieldView field;
    FieldView trialField;
    ProbabilitySolver solver;
    MineProbabilities base;
    MineProbabilities trials[MaxLookahead];
    EndgameSearch endgame;

    // The game under way.
    int32_t firstClick;  // field index of its first click, -1 when not known
    int32_t lastChoice;  // field index of the last choice, -1 none
    // Cells proved safe and not yet opened, and the field they were proved on: they stay
    // safe while every number of that field still shows.
    int32_t pendingCount;
    int16_t pending[MaxFieldCells];
    int32_t provedRows;
    int32_t provedCols;
    MineCell provedOn[MaxFieldCells];

    int16_t candidates[MaxCandidates];
    double candidateScores[MaxCandidates];
    int64_t guessNodes;  // backtracking steps of the trial fields of this guess

    // About the last choice, for tools.
    StrongReason lastReason;
    double lastMineChance;  // of the chosen cell
    bool lastExact;         // the count behind it was exact
    bool lastBudgetSpent;   // a guess that ran out of backtracking steps
};

// The one engine of a player, static (about 5 MB): a turn resets it at start-up and then
// calls ChooseStrongCell(StrongMines, ...) where it would call ChooseCell.
extern StrongEngine StrongMines;

// Back to the state of a program just started, with `settings`.
void ResetStrongEngine(StrongEngine& engine, const StrongSettings& settings = DefaultStrongSettings);

// The next cell of the field in `grid` (1..MaxFieldRows rows, 1..MaxFieldColumns
// columns, cells 0..8 or CellCovered as read, CellMine for a cell known to be a mine).
// `mines` is the number of mines in the field, -1 when unknown. `firstClick` starts a new
// game; a field with every cell covered is always taken as one.
StrongChoice ChooseStrongCell(StrongEngine& engine, const MineGrid& grid, int32_t mines, bool firstClick);

}  // namespace mines
