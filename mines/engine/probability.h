#pragma once
// The exact chance that each covered cell holds a mine, from every layout of mines that
// agrees with the open numbers and the number of mines in the field.
//
// Single-cell deduction fixes what it can first. The covered cells beside a number (the
// frontier) then fall into boxes of cells that touch exactly the same numbers, and the
// boxes into groups that share no number. Each group's assignments of mine counts to its
// boxes are enumerated by backtracking, weighted by C(box size, mines) and tallied by the
// group's number of mines; the groups are combined with the cells no number touches,
// which hold the remaining mines in C(cells, mines) ways (or, with the number of mines
// unknown, each hold one with a fixed prior chance).
//
// The first click of a game never finds a mine: a mine under it moves to the first free
// cell in reading order. A final layout L therefore arises from 1 + k(L) original ones,
// k(L) being how many cells in reading order (leaving out the first click) are mines
// before the first free one. Every layout is weighted so; the total is the sum over j of
// the layouts with the first j cells of that run all mines.
//
// A group whose enumeration passes its node budget (about 12 ms of backtracking) is
// estimated instead: its cells' chances scaled a few rounds towards the numbers' counts,
// its mines spread binomially. It then proves nothing, nor do the cells no number
// touches; its chances are approximate, and the result says so. Nothing unsound follows,
// only a guess made on rougher chances.

#include <cstdint>

#include "mines/engine/field_view.h"

namespace mines {

enum class CellKnowledge : uint8_t {
    Open = 0,     // an open cell
    Unknown = 1,  // covered, neither proved safe nor a mine
    Safe = 2,     // covered and free of a mine in every layout
    Mine = 3,     // covered and a mine in every layout (or known as one)
};

struct GameFacts {
    int32_t mines;       // mines in the whole field, -1 when unknown
    int32_t firstClick;  // field index of the game's first click, -1 when unknown
};
static_assert(sizeof(GameFacts) == 8);

struct MineProbabilities {
    double total;                      // weighted count of the layouts that agree with the field
    double mineWeight[MaxFieldCells];  // the part of it with a mine in the cell
    CellKnowledge knowledge[MaxFieldCells];
    int32_t count;         // cells of the field
    int32_t unknownCount;  // cells left Unknown
    int32_t safeCount;     // covered cells proved safe
    bool consistent;       // false when no layout agrees with the field
    bool exact;            // false when a group was estimated

    double MineChance(int32_t at) const {
        if (knowledge[at] == CellKnowledge::Mine) return 1;
        if (knowledge[at] != CellKnowledge::Unknown) return 0;
        return mineWeight[at] / total;
    }
};

constexpr int32_t MaxBoxes = MaxFieldCells;
constexpr int32_t MaxConstraints = MaxFieldCells;
// Mine-count tables of the groups: per group (mines + 1) * (2 + 2 * boxes) doubles.
constexpr int32_t GroupTablePool = 1 << 17;
// Partial products of the groups' tables while they are combined: at most one vector
// per group, each no longer than the frontier.
constexpr int32_t CombinePool = MaxFieldCells * (MaxFieldCells + 3) / 2 + 2;
constexpr int64_t DefaultGroupNodeBudget = 1 << 20;

// One group's tables: W[m] (weight of its solutions with m mines), E[m][slot] (that
// weight times the box's mines), S[m] (count of those solutions) and F[m][slot] (count
// of them with the box full), one after the other.
struct GroupTable {
    const double* data;
    int32_t maxMines;  // tables cover 0..maxMines mines
    bool estimated;
    bool empty;  // no solution at all
};
static_assert(sizeof(GroupTable) == sizeof(void*) + 8);

// Solves of fields that differ in one cell share most groups: a solve can keep its
// groups' tables, and later solves take a group from them when it is the same (the same
// boxes in the same order, the same numbers with the same needs, the same mine limit).
enum class GroupReuse : uint8_t { Off = 0, Keep = 1, Use = 2 };

constexpr int32_t MaxGroupKey = 28 * MaxBoxes;
constexpr int32_t KeptKeyPool = 1 << 16;
constexpr int32_t KeptTablePool = 1 << 17;

struct KeptGroup {
    uint64_t hash;
    int32_t keyAt;
    int32_t keyLength;
    GroupTable table;
};
static_assert(sizeof(KeptGroup) == 16 + sizeof(GroupTable));

// Scratch of the count: fixed capacity, reused from solve to solve.
struct ProbabilitySolver {
    int64_t groupNodeBudget;  // backtracking steps one group may take before it is estimated
    GroupReuse reuse;
    int64_t nodes;            // steps taken in the last solve
    int32_t estimatedGroups;  // groups estimated in the last solve
    int32_t reusedGroups;     // groups taken from the kept ones in the last solve

    // Cells.
    int16_t cellBox[MaxFieldCells];      // the box of a frontier cell, -1 otherwise
    int16_t freeOrdinal[MaxFieldCells];  // 1-based place of a free cell in the first-click run, 0 if outside
    int16_t work[MaxFieldCells];
    bool queued[MaxFieldCells];

    // The numbers that still miss mines, with the boxes around them.
    int32_t constraintCount;
    int8_t constraintNeed[MaxConstraints];
    uint8_t constraintBoxCount[MaxConstraints];
    int16_t constraintBoxes[MaxConstraints][8];
    int16_t cellConstraint[MaxFieldCells];  // the constraint of an open number, -1 otherwise
    int16_t constraintCell[MaxConstraints];

    // Boxes: cells with the same numbers around them.
    int32_t boxCount;
    uint8_t boxSize[MaxBoxes];
    int16_t boxCells[MaxBoxes][8];
    uint8_t boxWitnessCount[MaxBoxes];
    int16_t boxWitnesses[MaxBoxes][8];
    bool boxAlone[MaxBoxes];   // a cell of the first-click run keeps a box to itself
    bool boxForced[MaxBoxes];  // forced to hold its mine in the current term
    int16_t boxGroup[MaxBoxes];
    int16_t boxSlot[MaxBoxes];  // its place in the group's order
    double boxWeight[MaxBoxes];
    bool boxCanBeFree[MaxBoxes];

    // Groups: order[groupStart[g] .. groupStart[g + 1]) are g's boxes in search order.
    int32_t groupCount;
    int16_t groupStart[MaxBoxes + 1];
    int16_t order[MaxBoxes];
    int16_t groupCells[MaxBoxes];
    int16_t unionParent[MaxBoxes];
    GroupTable baseTable[MaxBoxes];
    GroupTable table[MaxBoxes];
    int32_t tableUsed;
    int32_t baseTableUsed;
    double tables[GroupTablePool];

    // Kept groups.
    int32_t keptCount;
    int32_t keptKeyUsed;
    int32_t keptTableUsed;
    KeptGroup kept[MaxBoxes];
    int16_t keptKeys[KeptKeyPool];
    double keptTables[KeptTablePool];
    int16_t key[MaxGroupKey];

    // Backtracking.
    int8_t need[MaxConstraints];
    uint8_t room[MaxConstraints];
    int16_t stackSlot[MaxBoxes];
    uint8_t stackMines[MaxBoxes];
    int32_t stackTop;
    bool aborted;
    uint8_t orderScore[MaxBoxes];
    bool touched[MaxConstraints];
    bool placed[MaxBoxes];

    // The first-click run: cells in reading order, after the first click, up to the
    // first cell known to be free.
    int32_t runLength;
    int16_t runCell[MaxFieldCells];
    uint8_t runKind[MaxFieldCells];

    // Combination.
    int32_t remaining;  // mines not yet placed, known count only
    int32_t freeCells;  // covered cells no number touches
    int32_t degreeCap;
    bool knownCount;
    double prior;  // the prior odds of a mine per cell, unknown count only
    double priorPower[MaxFieldCells + 2];
    double onePlusPriorPower[MaxFieldCells + 2];
    int32_t preAt[MaxBoxes + 1];
    int32_t preLength[MaxBoxes + 1];
    double pre[CombinePool];
    double back[2][MaxFieldCells + 1];
    double tail[MaxFieldCells + 1];
    double termCount[MaxFieldCells + 1];  // terms of the current block by forced free cells
    double mineByTerm[MaxFieldCells + 1];
    double freeByTerm[MaxFieldCells + 1];
    bool freeCanBeMine;
    bool freeCanBeFree;
};

// Prior chance of a mine per cell when the number of mines is not known: the density of
// the standard level of that size, else 0.16.
double AssumedMineDensity(int32_t rows, int32_t cols);

// Counts the layouts of `field` (see above) into `out`. `solver` keeps nothing between
// calls but its settings and, with reuse Keep, the groups of this solve for later ones
// with reuse Use.
void SolveProbabilities(ProbabilitySolver& solver, const FieldView& field, GameFacts facts, MineProbabilities& out);

// Back to a fresh solver with the default node budget.
void ResetProbabilitySolver(ProbabilitySolver& solver);

}  // namespace mines
