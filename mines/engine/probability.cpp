#include "mines/engine/probability.h"

#include <cmath>

#include "mines/engine/binomial.h"

namespace mines {

namespace {

enum RunKind : uint8_t { RunKnownMine = 0, RunFree = 1, RunFrontier = 2 };

bool IsNumber(MineCell code) { return code <= 8; }

// ---- Single-cell deduction -------------------------------------------------------

// Marks the covered neighbours of every number whose mines are all found (safe) or whose
// covered neighbours are exactly its missing mines (mines), until nothing changes.
// False when a number cannot be satisfied.
bool Deduce(ProbabilitySolver& s, const FieldView& field, MineProbabilities& out) {
    int32_t top = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        s.queued[i] = IsNumber(field.code[i]);
        if (s.queued[i]) s.work[top++] = static_cast<int16_t>(i);
    }
    while (top > 0) {
        const int32_t at = s.work[--top];
        s.queued[at] = false;
        int32_t unknown = 0;
        int32_t mines = 0;
        for (int32_t n = 0; n < field.neighbourCount[at]; ++n) {
            const CellKnowledge k = out.knowledge[field.neighbours[at][n]];
            unknown += k == CellKnowledge::Unknown;
            mines += k == CellKnowledge::Mine;
        }
        const int32_t missing = field.code[at] - mines;
        if (missing < 0 || missing > unknown) return false;
        if (unknown == 0 || (missing != 0 && missing != unknown)) continue;
        const CellKnowledge mark = missing == 0 ? CellKnowledge::Safe : CellKnowledge::Mine;
        for (int32_t n = 0; n < field.neighbourCount[at]; ++n) {
            const int32_t cell = field.neighbours[at][n];
            if (out.knowledge[cell] != CellKnowledge::Unknown) continue;
            out.knowledge[cell] = mark;
            for (int32_t m = 0; m < field.neighbourCount[cell]; ++m) {
                const int32_t number = field.neighbours[cell][m];
                if (IsNumber(field.code[number]) && !s.queued[number]) {
                    s.queued[number] = true;
                    s.work[top++] = static_cast<int16_t>(number);
                }
            }
        }
    }
    return true;
}

// ---- Boxes and groups ------------------------------------------------------------

int32_t FindRoot(ProbabilitySolver& s, int32_t b) {
    while (s.unionParent[b] != b) {
        s.unionParent[b] = s.unionParent[s.unionParent[b]];
        b = s.unionParent[b];
    }
    return b;
}

bool SameWitnesses(const ProbabilitySolver& s, int32_t box, const int16_t* witnesses, int32_t count) {
    if (s.boxWitnessCount[box] != count) return false;
    for (int32_t i = 0; i < count; ++i)
        if (s.boxWitnesses[box][i] != witnesses[i]) return false;
    return true;
}

// Numbers that still miss mines become constraints; the covered cells around them are
// put into boxes, a box per set of constraints (a first-click run cell keeps its own).
void BuildBoxes(ProbabilitySolver& s, const FieldView& field, const MineProbabilities& out) {
    s.constraintCount = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        s.cellConstraint[i] = -1;
        s.cellBox[i] = -1;
        if (!IsNumber(field.code[i])) continue;
        int32_t unknown = 0;
        int32_t mines = 0;
        for (int32_t n = 0; n < field.neighbourCount[i]; ++n) {
            const CellKnowledge k = out.knowledge[field.neighbours[i][n]];
            unknown += k == CellKnowledge::Unknown;
            mines += k == CellKnowledge::Mine;
        }
        if (unknown == 0) continue;
        const int32_t c = s.constraintCount++;
        s.cellConstraint[i] = static_cast<int16_t>(c);
        s.constraintCell[c] = static_cast<int16_t>(i);
        s.constraintNeed[c] = static_cast<int8_t>(field.code[i] - mines);
        s.constraintBoxCount[c] = 0;
    }
    s.boxCount = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        if (out.knowledge[i] != CellKnowledge::Unknown) continue;
        int16_t witnesses[8];
        int32_t count = 0;
        for (int32_t n = 0; n < field.neighbourCount[i]; ++n) {
            const int16_t c = s.cellConstraint[field.neighbours[i][n]];
            if (c < 0) continue;
            int32_t at = count++;
            while (at > 0 && witnesses[at - 1] > c) {
                witnesses[at] = witnesses[at - 1];
                --at;
            }
            witnesses[at] = c;
        }
        if (count == 0) continue;
        const bool alone = s.freeOrdinal[i] < 0;  // marked by the run as a frontier run cell
        int32_t box = -1;
        if (!alone) {
            const int32_t first = witnesses[0];
            for (int32_t j = 0; j < s.constraintBoxCount[first]; ++j) {
                const int32_t b = s.constraintBoxes[first][j];
                if (!s.boxAlone[b] && SameWitnesses(s, b, witnesses, count)) {
                    box = b;
                    break;
                }
            }
        }
        if (box < 0) {
            box = s.boxCount++;
            s.boxSize[box] = 0;
            s.boxAlone[box] = alone;
            s.boxForced[box] = false;
            s.boxWitnessCount[box] = static_cast<uint8_t>(count);
            for (int32_t j = 0; j < count; ++j) {
                s.boxWitnesses[box][j] = witnesses[j];
                const int32_t c = witnesses[j];
                s.constraintBoxes[c][s.constraintBoxCount[c]++] = static_cast<int16_t>(box);
            }
        }
        s.boxCells[box][s.boxSize[box]++] = static_cast<int16_t>(i);
        s.cellBox[i] = static_cast<int16_t>(box);
    }
}

// Groups of boxes joined by shared constraints, each in a search order that keeps the
// constraints it has begun few: next comes the box touching most begun constraints.
void BuildGroups(ProbabilitySolver& s) {
    for (int32_t b = 0; b < s.boxCount; ++b) s.unionParent[b] = static_cast<int16_t>(b);
    for (int32_t c = 0; c < s.constraintCount; ++c) {
        const int32_t first = FindRoot(s, s.constraintBoxes[c][0]);
        for (int32_t j = 1; j < s.constraintBoxCount[c]; ++j) {
            const int32_t other = FindRoot(s, s.constraintBoxes[c][j]);
            if (other != first) s.unionParent[other] = static_cast<int16_t>(first);
        }
    }
    s.groupCount = 0;
    for (int32_t b = 0; b < s.boxCount; ++b) s.boxGroup[b] = -1;
    for (int32_t b = 0; b < s.boxCount; ++b) {
        const int32_t root = FindRoot(s, b);
        if (s.boxGroup[root] < 0) s.boxGroup[root] = static_cast<int16_t>(s.groupCount++);
        s.boxGroup[b] = s.boxGroup[root];
    }
    // Boxes by group, counted out.
    for (int32_t g = 0; g <= s.groupCount; ++g) s.groupStart[g] = 0;
    for (int32_t b = 0; b < s.boxCount; ++b) ++s.groupStart[s.boxGroup[b] + 1];
    for (int32_t g = 0; g < s.groupCount; ++g) s.groupStart[g + 1] += s.groupStart[g];
    for (int32_t g = 0; g < s.groupCount; ++g) s.groupCells[g] = 0;
    {
        int16_t fill[MaxBoxes];
        for (int32_t g = 0; g < s.groupCount; ++g) fill[g] = s.groupStart[g];
        for (int32_t b = 0; b < s.boxCount; ++b) {
            const int32_t g = s.boxGroup[b];
            s.work[fill[g]++] = static_cast<int16_t>(b);
            s.groupCells[g] = static_cast<int16_t>(s.groupCells[g] + s.boxSize[b]);
        }
    }
    for (int32_t c = 0; c < s.constraintCount; ++c) s.touched[c] = false;
    for (int32_t g = 0; g < s.groupCount; ++g) {
        const int32_t begin = s.groupStart[g];
        const int32_t end = s.groupStart[g + 1];
        for (int32_t i = begin; i < end; ++i) {
            s.placed[s.work[i]] = false;
            s.orderScore[s.work[i]] = 0;
        }
        for (int32_t slot = begin; slot < end; ++slot) {
            int32_t best = -1;
            for (int32_t i = begin; i < end; ++i) {
                const int32_t b = s.work[i];
                if (s.placed[b]) continue;
                if (best < 0 || s.orderScore[b] > s.orderScore[best] ||
                    (s.orderScore[b] == s.orderScore[best] && s.boxWitnessCount[b] > s.boxWitnessCount[best]))
                    best = b;
            }
            s.placed[best] = true;
            s.order[slot] = static_cast<int16_t>(best);
            s.boxSlot[best] = static_cast<int16_t>(slot - begin);
            for (int32_t j = 0; j < s.boxWitnessCount[best]; ++j) {
                const int32_t c = s.boxWitnesses[best][j];
                if (s.touched[c]) continue;
                s.touched[c] = true;
                for (int32_t k = 0; k < s.constraintBoxCount[c]; ++k) ++s.orderScore[s.constraintBoxes[c][k]];
            }
        }
    }
}

// ---- Enumeration of one group ----------------------------------------------------

struct GroupSearch {
    ProbabilitySolver& s;
    const int16_t* boxes;  // in search order
    int32_t boxCount;
    int32_t maxMines;
    double* weight;      // W[m]
    double* mineWeight;  // E[m * boxCount + slot]
    double* solutions;   // S[m]
    double* full;        // F[m * boxCount + slot]

    void Record(int32_t mines, double w) {
        weight[mines] += w;
        solutions[mines] += 1;
        double* e = mineWeight + mines * boxCount;
        double* f = full + mines * boxCount;
        for (int32_t i = 0; i < s.stackTop; ++i) {
            const int32_t slot = s.stackSlot[i];
            const int32_t k = s.stackMines[i];
            e[slot] += w * k;
            if (k == s.boxSize[boxes[slot]]) f[slot] += 1;
        }
    }

    void Search(int32_t depth, int32_t mines, double w) {
        if (s.aborted) return;
        if (++s.nodes > s.groupNodeBudget) {
            s.aborted = true;
            return;
        }
        if (depth == boxCount) {
            Record(mines, w);
            return;
        }
        const int32_t box = boxes[depth];
        const int32_t size = s.boxSize[box];
        int32_t low = s.boxForced[box] ? 1 : 0;
        int32_t high = size;
        const int16_t* witnesses = s.boxWitnesses[box];
        const int32_t witnessCount = s.boxWitnessCount[box];
        for (int32_t j = 0; j < witnessCount; ++j) {
            const int32_t c = witnesses[j];
            const int32_t missing = s.need[c];
            const int32_t others = s.room[c] - size;
            if (missing < high) high = missing;
            if (missing - others > low) low = missing - others;
        }
        if (mines + low > maxMines) return;
        if (mines + high > maxMines) high = maxMines - mines;
        if (low > high) return;
        for (int32_t j = 0; j < witnessCount; ++j)
            s.room[witnesses[j]] = static_cast<uint8_t>(s.room[witnesses[j]] - size);
        for (int32_t k = low; k <= high; ++k) {
            for (int32_t j = 0; j < witnessCount; ++j)
                s.need[witnesses[j]] = static_cast<int8_t>(s.need[witnesses[j]] - k);
            if (k > 0) {
                s.stackSlot[s.stackTop] = static_cast<int16_t>(depth);
                s.stackMines[s.stackTop] = static_cast<uint8_t>(k);
                ++s.stackTop;
            }
            Search(depth + 1, mines + k, w * Binomial(size, k));
            if (k > 0) --s.stackTop;
            for (int32_t j = 0; j < witnessCount; ++j)
                s.need[witnesses[j]] = static_cast<int8_t>(s.need[witnesses[j]] + k);
        }
        for (int32_t j = 0; j < witnessCount; ++j)
            s.room[witnesses[j]] = static_cast<uint8_t>(s.room[witnesses[j]] + size);
    }
};

// A group too big to enumerate: each box's chance scaled a few rounds towards the counts
// of its numbers, and the group's mines spread binomially around their expected sum, so
// that every count the rest of the field may need keeps some weight. Proves nothing.
void EstimateGroup(ProbabilitySolver& s, double density, const GroupSearch& search) {
    double chance[MaxBoxes];
    const int32_t count = search.boxCount;
    for (int32_t i = 0; i < count; ++i) chance[i] = s.boxForced[search.boxes[i]] ? 1.0 : density;
    for (int32_t round = 0; round < 40; ++round) {
        for (int32_t i = 0; i < count; ++i) {
            const int32_t box = search.boxes[i];
            for (int32_t j = 0; j < s.boxWitnessCount[box]; ++j) {
                const int32_t c = s.boxWitnesses[box][j];
                double sum = 0;
                for (int32_t k = 0; k < s.constraintBoxCount[c]; ++k) {
                    const int32_t other = s.constraintBoxes[c][k];
                    sum += s.boxSize[other] * chance[s.boxSlot[other]];
                }
                if (sum <= 0) continue;
                double scaled = chance[i] * s.constraintNeed[c] / sum;
                if (scaled < 1e-6) scaled = 1e-6;
                if (scaled > 1 - 1e-6) scaled = 1 - 1e-6;
                if (!s.boxForced[box]) chance[i] = scaled;
            }
        }
    }
    int32_t cells = 0;
    double expected = 0;
    for (int32_t i = 0; i < count; ++i) {
        cells += s.boxSize[search.boxes[i]];
        expected += s.boxSize[search.boxes[i]] * chance[i];
    }
    // With m mines in the group, each cell's chance tilted by the same odds factor so
    // that they hold m between them: c * t / (1 - c + c * t).
    const double q = expected / cells;
    for (int32_t m = 1; m <= search.maxMines; ++m) {
        const double w = Binomial(cells, m) * std::pow(q, m) * std::pow(1 - q, cells - m);
        double low = -60;
        double high = 60;
        for (int32_t step = 0; step < 80; ++step) {
            const double tilt = std::exp((low + high) / 2);
            double sum = 0;
            for (int32_t i = 0; i < count; ++i)
                sum += s.boxSize[search.boxes[i]] * chance[i] * tilt / (1 - chance[i] + chance[i] * tilt);
            (sum < m ? low : high) = (low + high) / 2;
        }
        const double tilt = std::exp((low + high) / 2);
        double sum = 0;
        for (int32_t i = 0; i < count; ++i)
            sum += s.boxSize[search.boxes[i]] * chance[i] * tilt / (1 - chance[i] + chance[i] * tilt);
        search.weight[m] = w;
        search.solutions[m] = 1;
        for (int32_t i = 0; i < count; ++i) {
            const double p = chance[i] * tilt / (1 - chance[i] + chance[i] * tilt);
            search.mineWeight[m * count + i] = w * s.boxSize[search.boxes[i]] * p * m / sum;
        }
    }
}

int32_t GroupMaxMines(const ProbabilitySolver& s, int32_t g) {
    return s.knownCount && s.remaining < s.groupCells[g] ? s.remaining : s.groupCells[g];
}

// What makes group g's tables what they are, into s.key; returns its length.
int32_t BuildGroupKey(ProbabilitySolver& s, int32_t g) {
    const int32_t begin = s.groupStart[g];
    const int32_t end = s.groupStart[g + 1];
    int32_t n = 0;
    s.key[n++] = static_cast<int16_t>(GroupMaxMines(s, g));
    s.key[n++] = static_cast<int16_t>(end - begin);
    for (int32_t i = begin; i < end; ++i) {
        const int32_t box = s.order[i];
        s.key[n++] = static_cast<int16_t>(s.boxSize[box] | (s.boxForced[box] ? 16 : 0));
        for (int32_t k = 0; k < s.boxSize[box]; ++k) s.key[n++] = s.boxCells[box][k];
        s.key[n++] = s.boxWitnessCount[box];
        for (int32_t k = 0; k < s.boxWitnessCount[box]; ++k) {
            const int32_t c = s.boxWitnesses[box][k];
            s.key[n++] = static_cast<int16_t>(s.constraintCell[c] * 8 + s.constraintNeed[c]);
        }
    }
    return n;
}

uint64_t HashKey(const int16_t* key, int32_t length) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (int32_t i = 0; i < length; ++i) h = (h ^ uint16_t(key[i])) * 0x100000001b3ull;
    return h;
}

const KeptGroup* FindKept(const ProbabilitySolver& s, uint64_t hash, int32_t length) {
    for (int32_t k = 0; k < s.keptCount; ++k) {
        const KeptGroup& kept = s.kept[k];
        if (kept.hash != hash || kept.keyLength != length) continue;
        bool same = true;
        for (int32_t i = 0; i < length && same; ++i) same = s.keptKeys[kept.keyAt + i] == s.key[i];
        if (same) return &kept;
    }
    return nullptr;
}

// Keeps the base tables of this solve's groups for later solves.
void KeepGroups(ProbabilitySolver& s) {
    s.keptCount = 0;
    s.keptKeyUsed = 0;
    s.keptTableUsed = 0;
    for (int32_t g = 0; g < s.groupCount; ++g) {
        const GroupTable& t = s.baseTable[g];
        const int32_t length = BuildGroupKey(s, g);
        const int32_t boxCount = s.groupStart[g + 1] - s.groupStart[g];
        const int32_t size = (t.maxMines + 1) * (2 + 2 * boxCount);
        if (s.keptKeyUsed + length > KeptKeyPool || s.keptTableUsed + size > KeptTablePool) return;
        KeptGroup& kept = s.kept[s.keptCount++];
        kept.hash = HashKey(s.key, length);
        kept.keyAt = s.keptKeyUsed;
        kept.keyLength = length;
        for (int32_t i = 0; i < length; ++i) s.keptKeys[s.keptKeyUsed + i] = s.key[i];
        s.keptKeyUsed += length;
        double* copy = s.keptTables + s.keptTableUsed;
        for (int32_t i = 0; i < size; ++i) copy[i] = t.data[i];
        s.keptTableUsed += size;
        kept.table = t;
        kept.table.data = copy;
    }
}

// Enumerates group g with the boxes forced so far into the pool from s.tableUsed on, or
// takes it from the kept groups. False when the pool is full.
bool EnumerateGroup(ProbabilitySolver& s, int32_t g, double density, GroupTable& out) {
    const int32_t begin = s.groupStart[g];
    const int32_t boxCount = s.groupStart[g + 1] - begin;
    const int32_t maxMines = GroupMaxMines(s, g);
    if (s.reuse == GroupReuse::Use) {
        const int32_t length = BuildGroupKey(s, g);
        const KeptGroup* kept = FindKept(s, HashKey(s.key, length), length);
        if (kept) {
            out = kept->table;
            if (out.estimated) ++s.estimatedGroups;
            ++s.reusedGroups;
            return true;
        }
    }
    const int32_t size = (maxMines + 1) * (2 + 2 * boxCount);
    out.maxMines = maxMines;
    out.estimated = false;
    out.empty = false;
    if (s.tableUsed + size > GroupTablePool) return false;
    double* base = s.tables + s.tableUsed;
    out.data = base;
    s.tableUsed += size;
    for (int32_t i = 0; i < size; ++i) base[i] = 0;
    GroupSearch search{s,
                       s.order + begin,
                       boxCount,
                       maxMines,
                       base,
                       base + (maxMines + 1),
                       base + (maxMines + 1) * (1 + boxCount),
                       base + (maxMines + 1) * (2 + boxCount)};
    for (int32_t i = 0; i < boxCount; ++i) {
        const int32_t box = search.boxes[i];
        for (int32_t j = 0; j < s.boxWitnessCount[box]; ++j) {
            const int32_t c = s.boxWitnesses[box][j];
            s.need[c] = s.constraintNeed[c];
            s.room[c] = 0;
        }
    }
    for (int32_t i = 0; i < boxCount; ++i) {
        const int32_t box = search.boxes[i];
        for (int32_t j = 0; j < s.boxWitnessCount[box]; ++j)
            s.room[s.boxWitnesses[box][j]] = static_cast<uint8_t>(s.room[s.boxWitnesses[box][j]] + s.boxSize[box]);
    }
    s.aborted = false;
    s.stackTop = 0;
    const int64_t nodesBefore = s.nodes;
    const int64_t budget = s.groupNodeBudget;
    s.groupNodeBudget = nodesBefore + budget;
    search.Search(0, 0, 1.0);
    s.groupNodeBudget = budget;
    if (s.aborted) {
        for (int32_t i = 0; i < size; ++i) base[i] = 0;
        EstimateGroup(s, density, search);
        out.estimated = true;
        ++s.estimatedGroups;
        return true;
    }
    out.empty = true;
    for (int32_t m = 0; m <= maxMines; ++m)
        if (search.weight[m] > 0) out.empty = false;
    return true;
}

// ---- Combination -----------------------------------------------------------------

// Weight of `cells` cells no number touches when `taken` mines lie elsewhere among the
// unknown cells.
inline double FreeWeight(const ProbabilitySolver& s, int32_t cells, int32_t taken) {
    if (cells < 0) return 0;
    if (s.knownCount) return Binomial(cells, s.remaining - taken);
    return s.priorPower[taken] * s.onePlusPriorPower[cells];
}

// One block of terms: the same boxes forced, termCount[u] terms with u free run cells
// forced. Adds the block's weights to the boxes, leaves the free cells' part by u in
// mineByTerm (a mine in a free cell not forced) and freeByTerm (the whole term), and
// returns the block's total. With `proofs`, notes which boxes and free cells can be free
// or hold a mine in some layout.
double CombineBlock(ProbabilitySolver& s, int32_t lowU, int32_t highU, bool proofs) {
    const int32_t cap = s.degreeCap;
    // Products of the groups' tables, group by group.
    s.preAt[0] = 0;
    s.preLength[0] = 1;
    s.pre[0] = 1;
    for (int32_t g = 0; g < s.groupCount; ++g) {
        const GroupTable& t = s.table[g];
        const double* w = t.data;
        const double* in = s.pre + s.preAt[g];
        const int32_t inLength = s.preLength[g];
        int32_t length = inLength + t.maxMines;
        if (length > cap + 1) length = cap + 1;
        s.preAt[g + 1] = s.preAt[g] + inLength;
        s.preLength[g + 1] = length;
        double* product = s.pre + s.preAt[g + 1];
        for (int32_t i = 0; i < length; ++i) product[i] = 0;
        for (int32_t i = 0; i < inLength; ++i) {
            if (in[i] == 0) continue;
            for (int32_t m = 0; m <= t.maxMines && i + m < length; ++m) product[i + m] += in[i] * w[m];
        }
    }
    // What the free cells add for each number of mines the groups hold.
    for (int32_t t = 0; t <= cap; ++t) {
        double sum = 0;
        for (int32_t u = lowU; u <= highU; ++u)
            if (s.termCount[u] != 0) sum += s.termCount[u] * FreeWeight(s, s.freeCells - u, t + u);
        s.tail[t] = sum;
    }
    // Backwards over the groups: the weight of the groups after g and the free cells,
    // for each count of mines in the groups before it.
    double* next = s.back[0];
    double* here = s.back[1];
    for (int32_t t = 0; t <= cap; ++t) next[t] = s.tail[t];
    for (int32_t g = s.groupCount - 1; g >= 0; --g) {
        const GroupTable& t = s.table[g];
        const double* w = t.data;
        const int32_t boxCount = s.groupStart[g + 1] - s.groupStart[g];
        const double* e = w + (t.maxMines + 1);
        const double* solutions = w + (t.maxMines + 1) * (1 + boxCount);
        const double* full = w + (t.maxMines + 1) * (2 + boxCount);
        const double* before = s.pre + s.preAt[g];
        const int32_t beforeLength = s.preLength[g];
        // rest[m]: the weight of everything but this group when it holds m mines.
        double rest[MaxFieldCells + 1];
        for (int32_t m = 0; m <= t.maxMines; ++m) {
            double sum = 0;
            for (int32_t i = 0; i < beforeLength && i + m <= cap; ++i) sum += before[i] * next[i + m];
            rest[m] = sum;
        }
        for (int32_t slot = 0; slot < boxCount; ++slot) {
            const int32_t box = s.order[s.groupStart[g] + slot];
            double sum = 0;
            bool canBeFree = false;
            for (int32_t m = 0; m <= t.maxMines; ++m) {
                if (rest[m] == 0 || w[m] == 0) continue;
                sum += e[m * boxCount + slot] * rest[m];
                if (full[m * boxCount + slot] < solutions[m]) canBeFree = true;
            }
            s.boxWeight[box] += sum;
            if (proofs) s.boxCanBeFree[box] = canBeFree || t.estimated;
        }
        for (int32_t i = 0; i < beforeLength; ++i) {
            double sum = 0;
            for (int32_t m = 0; m <= t.maxMines && i + m <= cap; ++m) sum += w[m] * next[i + m];
            here[i] = sum;
        }
        double* swap = next;
        next = here;
        here = swap;
    }
    const double total = next[0];
    // Free cells: with a mine in one that is not forced, and the whole, by forced count.
    const double* all = s.pre + s.preAt[s.groupCount];
    const int32_t allLength = s.preLength[s.groupCount];
    for (int32_t u = lowU; u <= highU; ++u) {
        s.mineByTerm[u] = 0;
        s.freeByTerm[u] = 0;
        if (s.termCount[u] == 0) continue;
        double mine = 0;
        double whole = 0;
        for (int32_t t = 0; t < allLength; ++t) {
            if (all[t] == 0) continue;
            mine += all[t] * FreeWeight(s, s.freeCells - u - 1, t + u + 1);
            whole += all[t] * FreeWeight(s, s.freeCells - u, t + u);
        }
        s.mineByTerm[u] = mine * s.termCount[u];
        s.freeByTerm[u] = whole * s.termCount[u];
    }
    if (proofs) {
        s.freeCanBeMine = false;
        s.freeCanBeFree = false;
        for (int32_t t = 0; t < allLength; ++t) {
            if (all[t] == 0) continue;
            if (FreeWeight(s, s.freeCells - 1, t + 1) > 0) s.freeCanBeMine = true;
            if (FreeWeight(s, s.freeCells - 1, t) > 0) s.freeCanBeFree = true;
        }
    }
    return total;
}

// Adds one block's free-cell weights: `outside` for every free cell not in the run, and
// to each free run cell its own (the p-th is forced in the terms with u >= p).
void AddFreeWeights(ProbabilitySolver& s, int32_t lowU, int32_t highU, double& outside, MineProbabilities& out) {
    double prefixMine = 0;
    double suffixWhole = 0;
    for (int32_t u = lowU; u <= highU; ++u) {
        prefixMine += s.mineByTerm[u];
        suffixWhole += s.freeByTerm[u];
    }
    outside += prefixMine;
    // Sums over u < p of mineByTerm and over u >= p of freeByTerm, p from 1 up.
    prefixMine = 0;
    int32_t ordinal = 0;
    for (int32_t i = 0; i < s.runLength; ++i) {
        if (s.runKind[i] != RunFree) continue;
        ++ordinal;
        const int32_t u = ordinal - 1;
        if (u >= lowU && u <= highU) {
            prefixMine += s.mineByTerm[u];
            suffixWhole -= s.freeByTerm[u];
        }
        if (u >= highU) suffixWhole = 0;
        out.mineWeight[s.runCell[i]] += prefixMine + suffixWhole;
    }
}

// No room for the groups' tables (a crowded custom field): each cell's chance is the
// largest share of missing mines among the numbers around it, the free cells' the mines
// left per unknown cell. Proves nothing beyond the deduction.
void EstimateField(ProbabilitySolver& s, const FieldView& field, MineProbabilities& out, double density) {
    out.total = 1;
    out.exact = false;
    for (int32_t i = 0; i < field.count; ++i) {
        if (out.knowledge[i] != CellKnowledge::Unknown) continue;
        double chance = s.knownCount && out.unknownCount > 0 ? double(s.remaining) / out.unknownCount : density;
        if (s.cellBox[i] >= 0) {
            chance = 0;
            for (int32_t n = 0; n < field.neighbourCount[i]; ++n) {
                const int32_t c = s.cellConstraint[field.neighbours[i][n]];
                if (c < 0) continue;
                int32_t cells = 0;
                for (int32_t b = 0; b < s.constraintBoxCount[c]; ++b) cells += s.boxSize[s.constraintBoxes[c][b]];
                const double share = double(s.constraintNeed[c]) / cells;
                if (share > chance) chance = share;
            }
        }
        out.mineWeight[i] = chance;
    }
}

}  // namespace

double AssumedMineDensity(int32_t rows, int32_t cols) {
    if (rows == 9 && cols == 9) return 10.0 / 81;
    if (rows == 16 && cols == 16) return 40.0 / 256;
    if (rows == 16 && cols == 30) return 99.0 / 480;
    return 0.16;
}

void SolveProbabilities(ProbabilitySolver& s, const FieldView& field, GameFacts facts, MineProbabilities& out) {
    out.count = field.count;
    out.total = 0;
    out.consistent = true;
    out.exact = true;
    s.nodes = 0;
    s.estimatedGroups = 0;
    s.reusedGroups = 0;
    s.tableUsed = 0;
    int32_t inputMines = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        const MineCell code = field.code[i];
        out.mineWeight[i] = 0;
        out.knowledge[i] = code == CellCovered ? CellKnowledge::Unknown
                           : code == CellMine  ? CellKnowledge::Mine
                                               : CellKnowledge::Open;
        inputMines += code == CellMine;
    }
    auto finish = [&]() {
        out.unknownCount = 0;
        out.safeCount = 0;
        for (int32_t i = 0; i < field.count; ++i) {
            out.unknownCount += out.knowledge[i] == CellKnowledge::Unknown;
            out.safeCount += out.knowledge[i] == CellKnowledge::Safe;
        }
    };
    auto inconsistent = [&]() {
        out.consistent = false;
        out.total = 0;
        finish();
    };
    if (!Deduce(s, field, out)) return inconsistent();

    s.knownCount = facts.mines >= 0;
    double density = s.knownCount ? 0 : AssumedMineDensity(field.rows, field.cols);
    auto countKnown = [&](int32_t& mines, int32_t& unknown) {
        mines = 0;
        unknown = 0;
        for (int32_t i = 0; i < field.count; ++i) {
            mines += out.knowledge[i] == CellKnowledge::Mine;
            unknown += out.knowledge[i] == CellKnowledge::Unknown;
        }
    };
    int32_t knownMines = 0;
    int32_t unknown = 0;
    countKnown(knownMines, unknown);
    if (s.knownCount) {
        s.remaining = facts.mines - knownMines;
        if (s.remaining < 0 || s.remaining > unknown) return inconsistent();
        if (unknown > 0 && (s.remaining == 0 || s.remaining == unknown)) {
            const CellKnowledge mark = s.remaining == 0 ? CellKnowledge::Safe : CellKnowledge::Mine;
            for (int32_t i = 0; i < field.count; ++i)
                if (out.knowledge[i] == CellKnowledge::Unknown) out.knowledge[i] = mark;
            if (!Deduce(s, field, out)) return inconsistent();
            countKnown(knownMines, unknown);
            s.remaining = facts.mines - knownMines;
        }
        // Where an estimate starts from.
        density = unknown > 0 ? double(s.remaining) / unknown : 0;
        if (density < 1e-3) density = 1e-3;
        if (density > 1 - 1e-3) density = 1 - 1e-3;
    } else {
        s.remaining = 0;
        s.prior = density / (1 - density);
        s.priorPower[0] = 1;
        s.onePlusPriorPower[0] = 1;
        for (int32_t i = 1; i < MaxFieldCells + 2; ++i) {
            s.priorPower[i] = s.priorPower[i - 1] * s.prior;
            s.onePlusPriorPower[i] = s.onePlusPriorPower[i - 1] * (1 + s.prior);
        }
    }

    // The first-click run: from the top-left, leaving out the first click, every cell up
    // to the first one known to be free.
    s.runLength = 0;
    for (int32_t i = 0; i < field.count; ++i) s.freeOrdinal[i] = 0;
    const int32_t first = facts.firstClick;
    if (first >= 0 && first < field.count && out.knowledge[first] == CellKnowledge::Open) {
        int32_t ordinal = 0;
        for (int32_t i = 0; i < field.count; ++i) {
            if (i == first) continue;
            const CellKnowledge k = out.knowledge[i];
            if (k == CellKnowledge::Open || k == CellKnowledge::Safe) break;
            s.runCell[s.runLength] = static_cast<int16_t>(i);
            if (k == CellKnowledge::Mine) {
                s.runKind[s.runLength++] = RunKnownMine;
                continue;
            }
            bool frontier = false;
            for (int32_t n = 0; n < field.neighbourCount[i]; ++n)
                frontier |= IsNumber(field.code[field.neighbours[i][n]]);
            s.runKind[s.runLength++] = frontier ? RunFrontier : RunFree;
            s.freeOrdinal[i] = static_cast<int16_t>(frontier ? -1 : ++ordinal);
        }
    }

    BuildBoxes(s, field, out);
    BuildGroups(s);
    int32_t frontierCells = 0;
    s.freeCells = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        if (out.knowledge[i] != CellKnowledge::Unknown) continue;
        if (s.cellBox[i] >= 0)
            ++frontierCells;
        else
            ++s.freeCells;
    }
    s.degreeCap = s.knownCount && s.remaining < frontierCells ? s.remaining : frontierCells;
    for (int32_t b = 0; b < s.boxCount; ++b) {
        s.boxWeight[b] = 0;
        s.boxCanBeFree[b] = true;
    }

    for (int32_t g = 0; g < s.groupCount; ++g) {
        if (!EnumerateGroup(s, g, density, s.baseTable[g])) {
            out.unknownCount = unknown;
            EstimateField(s, field, out, density);
            finish();
            return;
        }
        if (s.baseTable[g].estimated) out.exact = false;
        s.table[g] = s.baseTable[g];
    }
    s.baseTableUsed = s.tableUsed;
    if (s.reuse == GroupReuse::Keep) KeepGroups(s);

    // Blocks of terms that force the same boxes; within one, the forced free run cells
    // differ from term to term.
    double outside = 0;
    double firstTotal = 0;
    int32_t position = 0;
    int32_t u = 0;
    int32_t forced = 0;
    int32_t lastGroup = -1;
    int32_t lastAt = 0;
    for (bool firstBlock = true;; firstBlock = false) {
        const int32_t lowU = u;
        s.termCount[u] = 1;
        bool vanished = false;
        while (position < s.runLength && s.runKind[position] != RunFrontier) {
            if (s.runKind[position] == RunFree) {
                ++u;
                s.termCount[u] = 0;
                if (s.knownCount && u + forced > s.remaining) {
                    vanished = true;
                    --u;
                    break;
                }
            }
            s.termCount[u] += 1;
            ++position;
        }
        const double blockTotal = CombineBlock(s, lowU, u, firstBlock);
        AddFreeWeights(s, lowU, u, outside, out);
        out.total += blockTotal;
        if (firstBlock) firstTotal = blockTotal;
        // A block below 1e-18 of the first adds nothing a double can hold.
        if (vanished || blockTotal <= firstTotal * 1e-18 || position >= s.runLength) break;
        const int32_t box = s.cellBox[s.runCell[position++]];
        s.boxForced[box] = true;
        ++forced;
        if (s.knownCount && u + forced > s.remaining) break;
        const int32_t g = s.boxGroup[box];
        if (g == lastGroup) {
            s.tableUsed = lastAt;
        } else {
            lastGroup = g;
            lastAt = s.tableUsed;
        }
        if (s.baseTable[g].estimated) {
            GroupTable& t = s.table[g];
            t = s.baseTable[g];
            continue;
        }
        if (!EnumerateGroup(s, g, density, s.table[g])) {
            out.exact = false;
            break;
        }
        if (s.table[g].empty) break;
    }
    for (int32_t b = 0; b < s.boxCount; ++b) s.boxForced[b] = false;

    if (out.total <= 0) return inconsistent();
    // Each deduced mine of a field whose count is unknown carries its prior odds, so that
    // totals of fields that differ in one opened cell compare.
    if (!s.knownCount) {
        const int32_t deduced = knownMines - inputMines;
        double scale = 1;
        for (int32_t i = 0; i < deduced && scale > 1e-250; ++i) scale *= s.prior;
        out.total *= scale;
        outside *= scale;
        for (int32_t b = 0; b < s.boxCount; ++b) s.boxWeight[b] *= scale;
        for (int32_t i = 0; i < s.runLength; ++i) out.mineWeight[s.runCell[i]] *= scale;
    }
    for (int32_t i = 0; i < field.count; ++i) {
        switch (out.knowledge[i]) {
        case CellKnowledge::Mine: out.mineWeight[i] = out.total; break;
        case CellKnowledge::Unknown: {
            const int32_t box = s.cellBox[i];
            if (box >= 0) {
                out.mineWeight[i] = s.boxWeight[box] / s.boxSize[box];
                const bool estimated = s.baseTable[s.boxGroup[box]].estimated;
                if (!estimated && s.boxWeight[box] == 0) out.knowledge[i] = CellKnowledge::Safe;
                if (!estimated && !s.boxCanBeFree[box]) out.knowledge[i] = CellKnowledge::Mine;
            } else {
                // Estimated groups blur the count of mines they hold: then the free cells
                // prove nothing either.
                if (s.freeOrdinal[i] <= 0) out.mineWeight[i] = outside;
                if (out.exact && !s.freeCanBeMine) out.knowledge[i] = CellKnowledge::Safe;
                if (out.exact && !s.freeCanBeFree) out.knowledge[i] = CellKnowledge::Mine;
            }
            if (out.knowledge[i] == CellKnowledge::Safe) out.mineWeight[i] = 0;
            if (out.knowledge[i] == CellKnowledge::Mine) out.mineWeight[i] = out.total;
            break;
        }
        default: out.mineWeight[i] = 0; break;
        }
    }
    finish();
}

void ResetProbabilitySolver(ProbabilitySolver& solver) {
    solver.groupNodeBudget = DefaultGroupNodeBudget;
    solver.reuse = GroupReuse::Off;
    solver.keptCount = 0;
    solver.nodes = 0;
    solver.estimatedGroups = 0;
}

}  // namespace mines
