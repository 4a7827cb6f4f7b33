#pragma once
// Near the end of a game, when only a few layouts of the mines are left, the cell that
// wins most often over all of them: every sequence of openings is searched. An opening
// splits the layouts by the number it shows; a cell free in every layout left is opened
// at no risk, and a single layout left is a won game.

#include <cstdint>

#include "mines/engine/field_view.h"
#include "mines/engine/probability.h"

namespace mines {

constexpr int32_t EndgameWords = 4;
constexpr int32_t MaxEndgameLayouts = 64 * EndgameWords;  // 256
constexpr int32_t MaxEndgameCells = 64;
constexpr int32_t EndgameMemoSize = 1 << 15;
constexpr int64_t DefaultEndgameBudget = 50000;

// A set of layouts, one bit each.
struct LayoutSet {
    uint64_t word[EndgameWords];
};
static_assert(sizeof(LayoutSet) == 8 * EndgameWords);

struct EndgameMemoEntry {
    LayoutSet key;
    double value;
    bool used;
};
static_assert(sizeof(EndgameMemoEntry) == sizeof(LayoutSet) + 16);

struct EndgameSearch {
    int64_t budget;  // positions the search may visit
    int64_t nodes;
    // The covered cells not known to be mines, and for each its neighbours among them as
    // bits of a layout.
    int32_t cellCount;
    int16_t cells[MaxEndgameCells];
    int16_t unknownAfter[MaxEndgameCells];
    uint64_t neighbourBits[MaxEndgameCells];
    // The layouts: the unknown cells with a mine, and each one's weight.
    int32_t layoutCount;
    uint64_t layouts[MaxEndgameLayouts];
    double weight[MaxEndgameLayouts];
    // For each cell, the layouts with a mine in it and those where it shows v mines
    // among its unknown neighbours.
    LayoutSet withMine[MaxEndgameCells];
    LayoutSet showing[MaxEndgameCells][9];
    EndgameMemoEntry memo[EndgameMemoSize];
    // Enumeration.
    int8_t need[MaxFieldCells];
    uint8_t room[MaxFieldCells];
    int16_t cellOfField[MaxFieldCells];
};

// Lists every layout of the unknown cells of `known` (a solve of `field` with the number
// of mines known). False when there are more than MaxEndgameLayouts of them or more than
// MaxEndgameCells unknown cells.
bool ListEndgameLayouts(EndgameSearch& search, const FieldView& field, const MineProbabilities& known, GameFacts facts);

// The cell with the best chance to win over the listed layouts, and that chance. False
// when the search passed its budget.
bool SearchEndgame(EndgameSearch& search, int32_t& cell, double& winChance);

void ResetEndgameSearch(EndgameSearch& search);

}  // namespace mines
