#include "mines/engine/endgame.h"

namespace mines {

namespace {

bool IsNumber(MineCell code) { return code <= 8; }

bool Empty(const LayoutSet& s) {
    for (int32_t w = 0; w < EndgameWords; ++w)
        if (s.word[w]) return false;
    return true;
}

bool Same(const LayoutSet& a, const LayoutSet& b) {
    for (int32_t w = 0; w < EndgameWords; ++w)
        if (a.word[w] != b.word[w]) return false;
    return true;
}

LayoutSet And(const LayoutSet& a, const LayoutSet& b) {
    LayoutSet s;
    for (int32_t w = 0; w < EndgameWords; ++w) s.word[w] = a.word[w] & b.word[w];
    return s;
}

LayoutSet AndNot(const LayoutSet& a, const LayoutSet& b) {
    LayoutSet s;
    for (int32_t w = 0; w < EndgameWords; ++w) s.word[w] = a.word[w] & ~b.word[w];
    return s;
}

int32_t Size(const LayoutSet& s) {
    int32_t n = 0;
    for (int32_t w = 0; w < EndgameWords; ++w) n += __builtin_popcountll(s.word[w]);
    return n;
}

double Weight(const EndgameSearch& e, const LayoutSet& s) {
    double sum = 0;
    for (int32_t w = 0; w < EndgameWords; ++w)
        for (uint64_t bits = s.word[w]; bits; bits &= bits - 1) sum += e.weight[w * 64 + __builtin_ctzll(bits)];
    return sum;
}

uint64_t Hash(const LayoutSet& s) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int32_t w = 0; w < EndgameWords; ++w) h = (h ^ s.word[w]) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 29);
}

struct Enumeration {
    EndgameSearch& e;
    const FieldView& field;
    const MineProbabilities& known;
    int32_t remaining;
    int32_t first;
    int32_t nodes;
    bool overflow;
    // For each unknown cell, the numbers it touches that still miss mines.
    int16_t numbers[MaxEndgameCells][8];
    uint8_t numberCount[MaxEndgameCells];

    void Add(uint64_t layout) {
        if (e.layoutCount == MaxEndgameLayouts) {
            overflow = true;
            return;
        }
        // Weight: one plus the mines at the start of the first-click run.
        double w = 1;
        if (first >= 0 && first < field.count && known.knowledge[first] == CellKnowledge::Open) {
            for (int32_t i = 0; i < field.count; ++i) {
                if (i == first) continue;
                const CellKnowledge k = known.knowledge[i];
                bool mine = k == CellKnowledge::Mine;
                if (k == CellKnowledge::Unknown) mine = layout >> e.cellOfField[i] & 1;
                if (!mine) break;
                w += 1;
            }
        }
        e.layouts[e.layoutCount] = layout;
        e.weight[e.layoutCount] = w;
        ++e.layoutCount;
    }

    void Walk(int32_t index, int32_t mines, uint64_t layout) {
        if (overflow || ++nodes > 4000000) {
            overflow = true;
            return;
        }
        if (index == e.cellCount) {
            if (mines == remaining) Add(layout);
            return;
        }
        // A cell proved safe holds no mine and counts for no number's room.
        if (known.knowledge[e.cells[index]] != CellKnowledge::Unknown) return Walk(index + 1, mines, layout);
        const int32_t after = e.unknownAfter[index] - 1;
        for (int32_t mine = 0; mine <= 1; ++mine) {
            if (mines + mine > remaining || mines + mine + after < remaining) continue;
            bool fits = true;
            for (int32_t j = 0; j < numberCount[index]; ++j) {
                const int32_t n = numbers[index][j];
                const int32_t need = e.need[n] - mine;
                if (need < 0 || need > e.room[n] - 1) fits = false;
            }
            if (!fits) continue;
            for (int32_t j = 0; j < numberCount[index]; ++j) {
                e.need[numbers[index][j]] = static_cast<int8_t>(e.need[numbers[index][j]] - mine);
                --e.room[numbers[index][j]];
            }
            Walk(index + 1, mines + mine, mine ? layout | (1ull << index) : layout);
            for (int32_t j = 0; j < numberCount[index]; ++j) {
                e.need[numbers[index][j]] = static_cast<int8_t>(e.need[numbers[index][j]] + mine);
                ++e.room[numbers[index][j]];
            }
        }
    }
};

double Value(EndgameSearch& e, const LayoutSet& s, int32_t* bestCell);

// The chance to win after opening cell x in s, given that it does not hold a mine:
// the weighted mean over the numbers it may show.
double AfterOpening(EndgameSearch& e, const LayoutSet& free, int32_t x, double freeWeight) {
    double sum = 0;
    for (int32_t v = 0; v <= 8; ++v) {
        const LayoutSet part = And(free, e.showing[x][v]);
        if (Empty(part)) continue;
        sum += Weight(e, part) * Value(e, part, nullptr);
    }
    return freeWeight > 0 ? sum / freeWeight : 0;
}

double Value(EndgameSearch& e, const LayoutSet& s, int32_t* bestCell) {
    if (bestCell == nullptr && Size(s) <= 1) return 1;
    ++e.nodes;
    EndgameMemoEntry* slot = nullptr;
    if (bestCell == nullptr) {
        uint64_t at = Hash(s) & (EndgameMemoSize - 1);
        for (int32_t probe = 0; probe < 8; ++probe, at = (at + 1) & (EndgameMemoSize - 1)) {
            EndgameMemoEntry& entry = e.memo[at];
            if (entry.used && Same(entry.key, s)) return entry.value;
            if (!entry.used) {
                slot = &entry;
                break;
            }
        }
    }
    const double total = Weight(e, s);
    // A cell free in every layout and not yet telling the same number in all of them is
    // opened at no risk; it cannot do worse than any other move.
    double best = -1;
    int32_t bestAt = -1;
    bool freeMove = false;
    for (int32_t x = 0; x < e.cellCount && !freeMove; ++x) {
        if (!Empty(And(s, e.withMine[x]))) continue;
        int32_t parts = 0;
        for (int32_t v = 0; v <= 8 && parts < 2; ++v) parts += !Empty(And(s, e.showing[x][v]));
        if (parts < 2) continue;
        best = AfterOpening(e, s, x, total);
        bestAt = x;
        freeMove = true;
    }
    if (!freeMove) {
        // Riskier cells, the safest first, so that the bound prunes early.
        double safety[MaxEndgameCells];
        bool tried[MaxEndgameCells];
        for (int32_t x = 0; x < e.cellCount; ++x) {
            // A cell free in every layout here tells nothing new (else it was a free move).
            const LayoutSet free = AndNot(s, e.withMine[x]);
            safety[x] = Empty(free) || Empty(And(s, e.withMine[x])) ? 0 : Weight(e, free) / total;
            tried[x] = false;
        }
        for (;;) {
            if (e.nodes > e.budget) break;
            int32_t x = -1;
            for (int32_t y = 0; y < e.cellCount; ++y)
                if (!tried[y] && safety[y] > 0 && (x < 0 || safety[y] > safety[x])) x = y;
            if (x < 0 || safety[x] <= best) break;
            tried[x] = true;
            const LayoutSet free = AndNot(s, e.withMine[x]);
            const double value = safety[x] * AfterOpening(e, free, x, safety[x] * total);
            if (value > best) {
                best = value;
                bestAt = x;
            }
        }
    }
    if (best < 0) best = 0;
    if (bestCell) *bestCell = bestAt;
    if (slot && e.nodes <= e.budget) {
        slot->key = s;
        slot->value = best;
        slot->used = true;
    }
    return best;
}

}  // namespace

void ResetEndgameSearch(EndgameSearch& search) {
    search.budget = DefaultEndgameBudget;
    search.nodes = 0;
    search.cellCount = 0;
    search.layoutCount = 0;
}

bool ListEndgameLayouts(EndgameSearch& e, const FieldView& field, const MineProbabilities& known, GameFacts facts) {
    e.cellCount = 0;
    e.layoutCount = 0;
    if (facts.mines < 0 || !known.consistent) return false;
    int32_t knownMines = 0;
    // The cells beside numbers first, so that the numbers cut the walk short early; the
    // cells no number touches last, where only the count of mines is left to meet.
    for (int32_t i = 0; i < field.count; ++i) {
        e.cellOfField[i] = -1;
        if (known.knowledge[i] == CellKnowledge::Mine) ++knownMines;
    }
    // Covered cells proved safe take part too: opening them tells a number.
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < field.count; ++i) {
            if (known.knowledge[i] != CellKnowledge::Unknown && known.knowledge[i] != CellKnowledge::Safe) continue;
            bool besideNumber = false;
            for (int32_t k = 0; k < field.neighbourCount[i]; ++k)
                besideNumber |= IsNumber(field.code[field.neighbours[i][k]]);
            if (besideNumber != (pass == 0)) continue;
            if (e.cellCount == MaxEndgameCells) return false;
            e.cellOfField[i] = static_cast<int16_t>(e.cellCount);
            e.cells[e.cellCount++] = static_cast<int16_t>(i);
        }
    }
    // Unknown cells from each place of the walk on, its own included.
    for (int32_t x = e.cellCount - 1, after = 0; x >= 0; --x) {
        after += known.knowledge[e.cells[x]] == CellKnowledge::Unknown;
        e.unknownAfter[x] = static_cast<int16_t>(after);
    }
    Enumeration walk{e, field, known, facts.mines - knownMines, facts.firstClick, 0, false, {}, {}};
    for (int32_t x = 0; x < e.cellCount; ++x) {
        const int32_t at = e.cells[x];
        e.neighbourBits[x] = 0;
        walk.numberCount[x] = 0;
        for (int32_t k = 0; k < field.neighbourCount[at]; ++k) {
            const int32_t n = field.neighbours[at][k];
            if (e.cellOfField[n] >= 0) e.neighbourBits[x] |= 1ull << e.cellOfField[n];
            if (IsNumber(field.code[n])) walk.numbers[x][walk.numberCount[x]++] = static_cast<int16_t>(n);
        }
    }
    for (int32_t i = 0; i < field.count; ++i) {
        if (!IsNumber(field.code[i])) continue;
        int32_t mines = 0;
        int32_t room = 0;
        for (int32_t k = 0; k < field.neighbourCount[i]; ++k) {
            const CellKnowledge n = known.knowledge[field.neighbours[i][k]];
            mines += n == CellKnowledge::Mine;
            room += n == CellKnowledge::Unknown;
        }
        e.need[i] = static_cast<int8_t>(field.code[i] - mines);
        e.room[i] = static_cast<uint8_t>(room);
    }
    walk.Walk(0, 0, 0);
    if (walk.overflow || e.layoutCount == 0) return false;
    for (int32_t x = 0; x < e.cellCount; ++x) {
        for (int32_t w = 0; w < EndgameWords; ++w) e.withMine[x].word[w] = 0;
        for (int32_t v = 0; v <= 8; ++v)
            for (int32_t w = 0; w < EndgameWords; ++w) e.showing[x][v].word[w] = 0;
    }
    for (int32_t l = 0; l < e.layoutCount; ++l) {
        const uint64_t layout = e.layouts[l];
        for (int32_t x = 0; x < e.cellCount; ++x) {
            LayoutSet& target =
                layout >> x & 1 ? e.withMine[x] : e.showing[x][__builtin_popcountll(layout & e.neighbourBits[x])];
            target.word[l / 64] |= 1ull << (l % 64);
        }
    }
    return true;
}

bool SearchEndgame(EndgameSearch& e, int32_t& cell, double& winChance) {
    e.nodes = 0;
    for (int32_t i = 0; i < EndgameMemoSize; ++i) e.memo[i].used = false;
    LayoutSet all{};
    for (int32_t l = 0; l < e.layoutCount; ++l) all.word[l / 64] |= 1ull << (l % 64);
    int32_t best = -1;
    winChance = Value(e, all, &best);
    if (e.nodes > e.budget || best < 0) return false;
    cell = e.cells[best];
    return true;
}

}  // namespace mines
