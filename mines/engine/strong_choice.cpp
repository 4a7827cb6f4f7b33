#include "mines/engine/strong_choice.h"

#include <cstring>

namespace mines {

namespace {

int32_t Distance(const FieldView& field, int32_t a, int32_t b) {
    const int32_t dr = a / field.cols - b / field.cols;
    const int32_t dc = a % field.cols - b % field.cols;
    const int32_t ar = dr < 0 ? -dr : dr;
    const int32_t ac = dc < 0 ? -dc : dc;
    return ar > ac ? ar : ac;
}

StrongChoice Choose(StrongEngine& engine, int32_t at, StrongReason reason, double mineChance) {
    engine.lastChoice = at;
    engine.lastReason = reason;
    engine.lastMineChance = mineChance;
    return StrongChoice{false, at / engine.field.cols + 1, at % engine.field.cols + 1};
}

StrongChoice Finished(StrongEngine& engine) {
    engine.lastReason = StrongReason::Finished;
    engine.lastMineChance = 0;
    return StrongChoice{true, 0, 0};
}

// The proved cells stay safe while the numbers they were proved from still show.
bool PendingStillHolds(const StrongEngine& engine) {
    const FieldView& field = engine.field;
    if (engine.provedRows != field.rows || engine.provedCols != field.cols) return false;
    for (int32_t i = 0; i < field.count; ++i) {
        const MineCell was = engine.provedOn[i];
        if (was != CellCovered && was != field.code[i]) return false;
    }
    return true;
}

// The nearest pending cell still covered, or -1.
int32_t TakePending(StrongEngine& engine) {
    int32_t best = -1;
    int32_t bestDistance = 0;
    int32_t kept = 0;
    for (int32_t j = 0; j < engine.pendingCount; ++j) {
        const int32_t at = engine.pending[j];
        if (engine.field.code[at] != CellCovered) continue;
        engine.pending[kept++] = static_cast<int16_t>(at);
        const int32_t d = engine.lastChoice >= 0 ? Distance(engine.field, at, engine.lastChoice) : 0;
        if (best < 0 || d < bestDistance) {
            best = at;
            bestDistance = d;
        }
    }
    engine.pendingCount = kept;
    return best;
}

void KeepProved(StrongEngine& engine, const MineProbabilities& known) {
    const FieldView& field = engine.field;
    engine.pendingCount = 0;
    engine.provedRows = field.rows;
    engine.provedCols = field.cols;
    for (int32_t i = 0; i < field.count; ++i) {
        engine.provedOn[i] = field.code[i] <= 8 ? field.code[i] : CellCovered;
        if (known.knowledge[i] == CellKnowledge::Safe && field.code[i] == CellCovered)
            engine.pending[engine.pendingCount++] = static_cast<int16_t>(i);
    }
}

// Orders the cells of a guess: the least likely to hold a mine first; of equal chances
// those beside a number, then those with the fewest unknown neighbours (which most
// often show 0).
struct GuessOrder {
    const FieldView& field;
    const MineProbabilities& known;

    int32_t UnknownAround(int32_t at) const {
        int32_t n = 0;
        for (int32_t k = 0; k < field.neighbourCount[at]; ++k)
            n += known.knowledge[field.neighbours[at][k]] == CellKnowledge::Unknown;
        return n;
    }
    bool TouchesNumber(int32_t at) const {
        for (int32_t k = 0; k < field.neighbourCount[at]; ++k)
            if (field.code[field.neighbours[at][k]] <= 8) return true;
        return false;
    }
    bool Before(int32_t a, int32_t b) const {
        const double ca = known.MineChance(a);
        const double cb = known.MineChance(b);
        if (ca < cb - 1e-12 * cb) return true;
        if (cb < ca - 1e-12 * ca) return false;
        const bool na = TouchesNumber(a);
        const bool nb = TouchesNumber(b);
        if (na != nb) return na;
        return FreeAround(a) < FreeAround(b);
    }
    // Unknown neighbours that no number touches.
    int32_t FreeAround(int32_t at) const {
        int32_t n = 0;
        for (int32_t k = 0; k < field.neighbourCount[at]; ++k) {
            const int32_t x = field.neighbours[at][k];
            if (known.knowledge[x] == CellKnowledge::Unknown && !TouchesNumber(x)) ++n;
        }
        return n;
    }
};

// The unknown cells within `slack` times the least chance of a mine, best first, at
// most `limit` of them; returns how many.
int32_t ListCandidates(const FieldView& field, const MineProbabilities& known, double slack, int32_t limit,
                       int16_t* out) {
    double least = 2;
    for (int32_t i = 0; i < field.count; ++i)
        if (known.knowledge[i] == CellKnowledge::Unknown && known.MineChance(i) < least) least = known.MineChance(i);
    const double bound = least * slack + 1e-12;
    const GuessOrder order{field, known};
    int32_t count = 0;
    for (int32_t i = 0; i < field.count; ++i) {
        if (known.knowledge[i] != CellKnowledge::Unknown || known.MineChance(i) > bound) continue;
        int32_t at = count < limit ? count++ : limit;
        if (at == limit) {
            if (!order.Before(i, out[limit - 1])) continue;
            at = limit - 1;
        }
        while (at > 0 && order.Before(i, out[at - 1])) {
            out[at] = out[at - 1];
            --at;
        }
        out[at] = static_cast<int16_t>(i);
    }
    return count;
}

double Prospect(StrongEngine& engine, FieldView& field, const MineProbabilities& known, int32_t at, GameFacts facts,
                int32_t depth, int32_t plies);

// Once a guess has spent its backtracking steps, no further cell is weighed: the cells
// come safest first, and past the budget each trial field would only be estimated.
bool BudgetSpent(const StrongEngine& engine) { return engine.guessNodes >= engine.settings.guessNodeBudget; }

// What is left after an opening that showed no safe cell: the best guess's safety, or one
// ply deeper its best prospect among the few safest.
double BestNext(StrongEngine& engine, FieldView& field, const MineProbabilities& known, GameFacts facts, int32_t depth,
                int32_t plies) {
    int16_t cells[MaxCandidates];
    const bool deeper = depth + 2 < plies;
    const int32_t count = ListCandidates(field, known, deeper ? engine.settings.candidateSlack : 1.0,
                                         deeper ? engine.settings.deeperCandidates : 1, cells);
    if (count == 0) return 1;
    if (!deeper) return 1 - known.MineChance(cells[0]);
    double best = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (1 - known.MineChance(cells[j]) <= best || BudgetSpent(engine)) break;
        const double score = Prospect(engine, field, known, cells[j], facts, depth + 1, plies);
        if (score > best) best = score;
    }
    return best;
}

// What opening `at` is likely to bring: the chance that it is free and that the field it
// leaves has a safe cell, or else what its best guess brings, summed over the numbers it
// may show. The field is solved once for each number.
double Prospect(StrongEngine& engine, FieldView& field, const MineProbabilities& known, int32_t at, GameFacts facts,
                int32_t depth, int32_t plies) {
    int32_t low = 0;
    int32_t unknown = 0;
    for (int32_t n = 0; n < field.neighbourCount[at]; ++n) {
        const CellKnowledge k = known.knowledge[field.neighbours[at][n]];
        low += k == CellKnowledge::Mine;
        unknown += k == CellKnowledge::Unknown;
    }
    ProbabilitySolver& solver = engine.solver;
    MineProbabilities& trial = engine.trials[depth];
    double prospect = 0;
    double progress = 0;  // the chance that it is free and leaves a safe cell
    for (int32_t v = low; v <= low + unknown && v <= 8; ++v) {
        field.code[at] = static_cast<MineCell>(v);
        const int64_t left = engine.settings.guessNodeBudget - engine.guessNodes;
        solver.groupNodeBudget =
            left < engine.settings.trialNodeBudget ? (left > 0 ? left : 0) : engine.settings.trialNodeBudget;
        SolveProbabilities(solver, field, facts, trial);
        engine.guessNodes += solver.nodes;
        if (!trial.consistent) continue;
        const double chance = trial.total / known.total;
        double next = 1;
        if (trial.safeCount > 0 || trial.unknownCount == 0)
            progress += chance;
        else
            next = BestNext(engine, field, trial, facts, depth, plies);
        prospect += chance * next;
    }
    field.code[at] = CellCovered;
    return prospect * (1 + engine.settings.progressBonus * progress);
}

// Among the cells least likely to hold a mine, the one with the best prospect: weighed
// two plies deep, and the best few of them again a ply deeper.
StrongChoice Guess(StrongEngine& engine, GameFacts facts) {
    const FieldView& field = engine.field;
    const MineProbabilities& base = engine.base;
    const StrongSettings& settings = engine.settings;
    const int32_t limit = settings.maxCandidates < MaxCandidates ? settings.maxCandidates : MaxCandidates;
    const int32_t count = ListCandidates(field, base, settings.candidateSlack, limit, engine.candidates);
    StartFieldView(field.rows, field.cols, engine.trialField);
    std::memcpy(engine.trialField.code, field.code, sizeof field.code);
    // The trial fields share the base field's groups but those beside the opened cells.
    ProbabilitySolver& solver = engine.solver;
    const int64_t budget = solver.groupNodeBudget;
    engine.guessNodes = 0;
    solver.reuse = GroupReuse::Use;
    double* score = engine.candidateScores;
    double bestScore = -1;
    for (int32_t j = 0; j < count; ++j) {
        const int32_t at = engine.candidates[j];
        score[j] = -1;
        if (BudgetSpent(engine)) continue;
        // A prospect never passes the cell's safety times the bonus at its fullest.
        if ((1 - base.MineChance(at)) * (1 + settings.progressBonus) <= bestScore) continue;
        score[j] = Prospect(engine, engine.trialField, base, at, facts, 0, 2);
        if (score[j] > bestScore) bestScore = score[j];
    }
    int32_t best = 0;
    for (int32_t j = 1; j < count; ++j)
        if (score[j] > score[best] + 1e-12) best = j;
    if (settings.lookaheadDepth > 2) {
        // The best few by the two-ply prospect, weighed again three plies deep; the order
        // of the first pass breaks ties.
        bool refined[MaxCandidates] = {};
        double bestDeep = -1;
        for (int32_t round = 0; round < settings.refineCandidates; ++round) {
            int32_t next = -1;
            for (int32_t j = 0; j < count; ++j)
                if (!refined[j] && score[j] >= 0 && (next < 0 || score[j] > score[next] + 1e-12)) next = j;
            if (next < 0 || score[next] <= bestDeep || BudgetSpent(engine)) break;
            refined[next] = true;
            const double deep = Prospect(engine, engine.trialField, base, engine.candidates[next], facts, 0, 3);
            if (deep > bestDeep + 1e-12) {
                bestDeep = deep;
                best = next;
            }
        }
    }
    solver.groupNodeBudget = budget;
    solver.reuse = GroupReuse::Off;
    engine.lastBudgetSpent = BudgetSpent(engine);
    const int32_t at = engine.candidates[best];
    return Choose(engine, at, StrongReason::Guess, base.MineChance(at));
}

}  // namespace

StrongEngine StrongMines;

void ResetStrongEngine(StrongEngine& engine, const StrongSettings& settings) {
    engine.settings = settings;
    ResetProbabilitySolver(engine.solver);
    ResetEndgameSearch(engine.endgame);
    engine.firstClick = -1;
    engine.lastChoice = -1;
    engine.pendingCount = 0;
    engine.provedRows = 0;
    engine.provedCols = 0;
    engine.lastReason = StrongReason::Finished;
    engine.lastMineChance = 0;
    engine.lastExact = true;
    engine.lastBudgetSpent = false;
}

StrongChoice ChooseStrongCell(StrongEngine& engine, const MineGrid& grid, int32_t mines, bool firstClick) {
    FieldView& field = engine.field;
    ReadFieldView(grid, field);
    bool allCovered = true;
    bool anyCovered = false;
    for (int32_t i = 0; i < field.count; ++i) {
        allCovered &= field.code[i] == CellCovered;
        anyCovered |= field.code[i] == CellCovered;
    }
    engine.lastExact = true;
    engine.lastBudgetSpent = false;
    if (!anyCovered) return Finished(engine);
    if (firstClick || allCovered) {
        engine.pendingCount = 0;
        engine.lastChoice = -1;
        const int32_t assumed =
            mines >= 0 ? mines : static_cast<int32_t>(AssumedMineDensity(field.rows, field.cols) * field.count + 0.5);
        const StrongSettings& settings = engine.settings;
        const bool fixed = settings.firstRow >= 1 && settings.firstRow <= field.rows && settings.firstCol >= 1 &&
                           settings.firstCol <= field.cols;
        const int32_t at = fixed ? FieldIndex(field.cols, settings.firstRow, settings.firstCol)
                                 : FirstClickCell(field.rows, field.cols, assumed, settings.firstClick);
        engine.firstClick = at;
        return Choose(engine, at, StrongReason::FirstClick, 0);
    }

    if (engine.pendingCount > 0) {
        if (PendingStillHolds(engine)) {
            const int32_t at = TakePending(engine);
            if (at >= 0) return Choose(engine, at, StrongReason::ProvedSafe, 0);
        } else {
            engine.pendingCount = 0;
        }
    }

    GameFacts facts{mines, engine.firstClick};
    engine.solver.reuse = GroupReuse::Keep;
    SolveProbabilities(engine.solver, field, facts, engine.base);
    if (!engine.base.consistent && mines >= 0) {
        facts.mines = -1;
        SolveProbabilities(engine.solver, field, facts, engine.base);
    }
    engine.solver.reuse = GroupReuse::Off;
    MineProbabilities& base = engine.base;
    engine.lastExact = base.exact;
    if (!base.consistent) {
        // No layout explains the field (a misreading): the covered cell with the fewest
        // numbers around it.
        int32_t best = -1;
        int32_t bestNumbers = 9;
        for (int32_t i = 0; i < field.count; ++i) {
            if (field.code[i] != CellCovered) continue;
            int32_t numbers = 0;
            for (int32_t k = 0; k < field.neighbourCount[i]; ++k) numbers += field.code[field.neighbours[i][k]] <= 8;
            if (numbers < bestNumbers) {
                best = i;
                bestNumbers = numbers;
            }
        }
        return Choose(engine, best, StrongReason::Unreadable, 1);
    }
    if (base.safeCount > 0) {
        KeepProved(engine, base);
        return Choose(engine, TakePending(engine), StrongReason::ProvedSafe, 0);
    }
    if (base.unknownCount == 0) return Finished(engine);

    if (engine.settings.endgame && facts.mines >= 0 && base.total <= 2 * MaxEndgameLayouts &&
        ListEndgameLayouts(engine.endgame, field, base, facts)) {
        int32_t at = -1;
        double win = 0;
        if (SearchEndgame(engine.endgame, at, win))
            return Choose(engine, at, StrongReason::Endgame, base.MineChance(at));
    }
    return Guess(engine, facts);
}

}  // namespace mines
