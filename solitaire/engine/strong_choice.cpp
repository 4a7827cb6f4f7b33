#include "solitaire/engine/strong_choice.h"

#include <cstring>

namespace solitaire {

namespace {

// After this many moves in one deal, or on meeting the same view with the same memory
// this often, no more searching: the one-move choice alone, which runs out of new
// positions and so ends the deal.
constexpr int32_t SearchedMovesPerDeal = 1000;
constexpr int32_t RepeatsBeforeFallback = 2;
// After this many guesses a first move is searched no more once it lags the leader by
// more than RaceMargin standard deviations of a count of wins.
constexpr int32_t RaceAfterSamples = 16;
constexpr int32_t RaceMargin = 3;
// A deal with nothing hidden is searched once, with this many times the budget.
constexpr int32_t KnownDealBudgetFactor = 4;

uint64_t Fnv1a(const void* bytes, size_t size, uint64_t hash = 0xCBF29CE484222325ull) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash | 1;  // never 0, the mark of a free slot
}

void ClearKeys(DealKeys& keys) {
    std::memset(keys.keys, 0, sizeof keys.keys);
    std::memset(keys.counts, 0, sizeof keys.counts);
    keys.used = 0;
}

// The count a key has had so far, then counted once more. -1 when the table is too
// full to take a new key.
int32_t CountKey(DealKeys& keys, uint64_t key) {
    for (uint32_t i = uint32_t(key);; ++i) {
        const uint32_t slot = i & uint32_t(DealKeyCapacity - 1);
        if (keys.keys[slot] == key) {
            const int32_t before = keys.counts[slot];
            if (keys.counts[slot] < 255) keys.counts[slot]++;
            return before;
        }
        if (keys.keys[slot] == 0) {
            if (keys.used >= DealKeyCapacity * 3 / 4) return -1;
            keys.keys[slot] = key;
            keys.counts[slot] = 1;
            keys.used++;
            return 0;
        }
    }
}

bool HasKey(const DealKeys& keys, uint64_t key) {
    for (uint32_t i = uint32_t(key);; ++i) {
        const uint32_t slot = i & uint32_t(DealKeyCapacity - 1);
        if (keys.keys[slot] == key) return true;
        if (keys.keys[slot] == 0) return false;
    }
}

void ForgetDealKeys(StrongEngine& engine) {
    ClearKeys(engine.produced);
    ClearKeys(engine.met);
    engine.movesThisDeal = 0;
}

// Where play stands, as far as the rest of the deal goes: the columns, the foundations,
// the talon's order and the waste count. Which waste cards show is left out: it changes
// nothing that can follow.
uint64_t PlayKey(const TableView& view, const StockMemory& memory) {
    TableView table = view;
    table.stockCount = 0;
    table.fanCount = 0;
    std::memset(table.fan, 0, sizeof table.fan);
    for (int k = 0; k < ColumnCount; ++k) {
        const int up = table.faceUpCount[k] < SlotsPerColumn ? table.faceUpCount[k] : SlotsPerColumn;
        std::memset(table.faceUp[k] + up, 0, size_t(SlotsPerColumn - up));
    }
    uint64_t key = Fnv1a(&table, sizeof table);
    key = Fnv1a(memory.talon, memory.talonCount, key);
    return Fnv1a(&memory.wasteCount, 1, key);
}

void PushCard(TableView& view, int k, CardCode card) {
    if (view.faceUpCount[k] < SlotsPerColumn) view.faceUp[k][view.faceUpCount[k]++] = card;
}

// Plays the move on a copy of the table and the talon. False when the result holds
// something not known yet: a card turned up, or drawn cards never seen.
bool PredictPlay(TableView& view, StockMemory& memory, SolitaireMove move) {
    const int b = MoveOperand1(move), c = MoveOperand2(move), d = MoveOperand3(move);
    const bool fromWaste = MoveKind(move) == WasteToFoundation || MoveKind(move) == WasteToColumn;
    if ((fromWaste && memory.wasteCount == 0) || (MoveKind(move) == ColumnToFoundation && view.faceUpCount[b] == 0)) {
        return false;  // no such move: nothing to predict
    }
    switch (MoveKind(move)) {
    case ColumnToFoundation: {
        const CardCode card = view.faceUp[b][--view.faceUpCount[b]];
        view.faceUp[b][view.faceUpCount[b]] = 0;
        view.foundationCount[CardSuit[card]]++;
        return true;
    }
    case FoundationToColumn: PushCard(view, c, CardCode(b * RanksPerSuit + --view.foundationCount[b])); return true;
    case ColumnToColumn:
        for (int i = c; i < view.faceUpCount[b]; ++i) {
            PushCard(view, d, view.faceUp[b][i]);
            view.faceUp[b][i] = 0;
        }
        view.faceUpCount[b] = uint8_t(c);
        return true;
    case WasteToFoundation:
    case WasteToColumn: {
        const int top = memory.wasteCount - 1;
        const CardCode card = memory.talon[top];
        std::memmove(memory.talon + top, memory.talon + top + 1, size_t(memory.talonCount - top - 1));
        memory.talon[--memory.talonCount] = UnknownCard;
        memory.wasteCount--;
        if (MoveKind(move) == WasteToColumn) {
            PushCard(view, b, card);
        } else {
            view.foundationCount[CardSuit[card]]++;
        }
        return true;
    }
    case Draw: {
        const int drawn =
            memory.wasteCount + CardsPerDraw < memory.talonCount ? memory.wasteCount + CardsPerDraw : memory.talonCount;
        for (int i = memory.wasteCount; i < drawn; ++i) {
            if (memory.talon[i] == UnknownCard) return false;
        }
        memory.wasteCount = uint8_t(drawn);
        return true;
    }
    case TurnWasteOver: memory.wasteCount = 0; return true;
    default: return false;
    }
}

// Whether the move leads back to where play stood before in this deal. Going round in
// circles gains nothing; a new search from the same place could pick the same circle.
bool LeadsBack(StrongEngine& engine, const TableView& view, SolitaireMove move) {
    TableView after = view;
    StockMemory memory = engine.memory;
    return PredictPlay(after, memory, move) && HasKey(engine.met, PlayKey(after, memory));
}

// The same rule the search settles by: the card's foundation takes it, and both cards
// of the other colour one rank lower are home.
bool SafeHome(const SolitairePosition& p, CardCode card) {
    const int rank = CardRank[card], suit = CardSuit[card];
    if (p.foundationCount[suit] != rank) return false;
    if (rank <= 1) return true;
    const int a = CardColour[card] ? 0 : 1, b = CardColour[card] ? 3 : 2;
    return p.foundationCount[a] >= rank && p.foundationCount[b] >= rank;
}

SolitaireMove ForcedMove(const SolitairePosition& p) {
    for (int k = 0; k < ColumnCount; ++k) {
        if (p.faceUpCount[k] == 0 && p.faceDownCount[k] > 0) return MakeMove(TurnUp, uint8_t(k));
    }
    for (int k = 0; k < ColumnCount; ++k) {
        if (p.faceUpCount[k] > 0 && SafeHome(p, p.faceUp[k][p.faceUpCount[k] - 1])) {
            return MakeMove(ColumnToFoundation, uint8_t(k));
        }
    }
    if (p.wasteCount > 0 && SafeHome(p, p.stockWaste[StockWasteBytes - p.wasteCount])) {
        return MakeMove(WasteToFoundation);
    }
    return NoMove;
}

// Guesses the hidden cards `samples` times and, in each guess, searches for a win after
// each first move in turn. Answers the first move with a win in the most guesses (the
// best listed among equals), or NoMove when no guess was won at all. A move that can no
// longer catch up with the leader is not searched again.
SolitaireMove SearchedMove(StrongEngine& engine, const TableView& view) {
    StrongReport& report = engine.report;
    const bool nothingHidden = HiddenPlaces(view, engine.memory) == 0;
    const int32_t samples = nothingHidden ? 1 : engine.settings.samples;
    const int32_t budget = engine.settings.budget * (nothingHidden ? KnownDealBudgetFactor : 1);
    engine.firstCount = 0;
    int32_t bestWins = 0;
    for (int32_t i = 0; i < samples; ++i) {
        if (!SampleDeal(view, engine.memory, engine.random, engine.sample)) {
            if (i > 0 || engine.memory.seen == CardsOnTable(view)) break;
            // What was seen cannot all be in the stock: forget it and guess again.
            engine.memory.seen = CardsOnTable(view);
            for (int j = 0; j < view.fanCount; ++j) engine.memory.seen |= uint64_t(1) << view.fan[j];
            if (!SampleDeal(view, engine.memory, engine.random, engine.sample)) break;
        }
        report.samples++;
        const int32_t count = FirstMoves(engine.planner, engine.sample, engine.sampleMoves, StrongFirstMoveCapacity);
        bool won = false;
        for (int32_t m = 0; m < count; ++m) {
            int32_t k = 0;
            while (k < engine.firstCount && engine.firstMoves[k] != engine.sampleMoves[m]) ++k;
            if (k == engine.firstCount) {
                if (k == StrongFirstMoveCapacity) continue;
                engine.firstMoves[k] = engine.sampleMoves[m];
                engine.firstWins[k] = LeadsBack(engine, view, engine.sampleMoves[m]) ? -1 : 0;
                engine.firstCount++;
            }
            if (engine.firstWins[k] < 0) continue;
            // Searched no more: a move that can no longer catch up with the leader, and
            // after a while one that lags so far behind that it will not.
            const int32_t behind = bestWins - engine.firstWins[k];
            if (behind > samples - i) continue;
            if (i >= RaceAfterSamples && behind * behind > RaceMargin * RaceMargin * i) continue;
            const PlanResult result =
                PlanDeal(engine.planner, engine.sample, budget, engine.sampleMoves[m], engine.settings.guessRules);
            report.nodes += result.nodes;
            if (!result.won) continue;
            won = true;
            if (++engine.firstWins[k] > bestWins) bestWins = engine.firstWins[k];
        }
        report.won += won;
    }
    int32_t best = -1;
    for (int32_t k = 0; k < engine.firstCount; ++k) {
        if (engine.firstWins[k] > 0 && (best < 0 || engine.firstWins[k] > engine.firstWins[best])) best = k;
    }
    if (best < 0) return NoMove;
    report.votes = engine.firstWins[best];
    return engine.firstMoves[best];
}

// The first generated move whose result has not been produced in this deal.
SolitaireMove FallbackMove(StrongEngine& engine) {
    const int32_t count = GenerateMoves(engine.shown, engine.list);
    for (int32_t i = 0; i < count; ++i) {
        engine.scratch = engine.shown;
        ApplyMove(engine.scratch, engine.list.moves[i]);
        if (!HasKey(engine.produced, Fnv1a(&engine.scratch, sizeof engine.scratch))) return engine.list.moves[i];
    }
    return NoMove;
}

}  // namespace

StrongSettings BoundedStrongSettings(StrongSettings settings) {
    if (settings.samples < 1) settings.samples = 1;
    if (settings.samples > StrongSampleCapacity) settings.samples = StrongSampleCapacity;
    if (settings.budget < 1) settings.budget = 1;
    if (settings.budget > PlanBudgetCapacity) settings.budget = PlanBudgetCapacity;
    return settings;
}

void StartStrongEngine(StrongEngine& engine, const StrongSettings& settings) {
    engine.settings = BoundedStrongSettings(settings);
    ForgetDeal(engine.memory);
    SeedSampleRandom(engine.random, settings.seed);
    std::memset(&engine.sample, 0, sizeof engine.sample);
    std::memset(&engine.shown, 0, sizeof engine.shown);
    std::memset(&engine.scratch, 0, sizeof engine.scratch);
    engine.list.count = 0;
    ForgetDealKeys(engine);
    engine.report = StrongReport{};
    ResetPlanner(engine.planner);
}

void ShownPosition(const TableView& view, SolitairePosition& position) {
    std::memset(&position, 0, sizeof position);
    position.stockCount = view.stockCount > 0;
    if (view.fanCount > 0) {
        position.stockWaste[StockWasteBytes - 1] = view.fan[view.fanCount - 1];
        position.wasteCount = 1;
    }
    std::memcpy(position.foundationCount, view.foundationCount, sizeof position.foundationCount);
    std::memcpy(position.faceDownCount, view.faceDownCount, sizeof position.faceDownCount);
    std::memcpy(position.faceUpCount, view.faceUpCount, sizeof position.faceUpCount);
    std::memcpy(position.faceUp, view.faceUp, sizeof position.faceUp);
}

StrongDecision ChooseStrongMove(StrongEngine& engine, const TableView& shown) {
    engine.report = StrongReport{};
    const Observed observed = ObserveTable(engine.memory, shown);
    if (observed == Observed::NewDeal) ForgetDealKeys(engine);
    // From here on the view has its stock count, the memory's when the screen shows none.
    TableView& view = engine.view;
    view = shown;
    if (view.stockCount == StockCountUnknown && observed != Observed::BadView) {
        view.stockCount = uint8_t(StockCount(engine.memory));
    }
    ShownPosition(view, engine.shown);
    const int32_t repeats = CountKey(engine.met, PlayKey(view, engine.memory));

    SolitaireMove move = NoMove;
    if (!IsWon(engine.shown)) {
        move = ForcedMove(engine.shown);
        // The first pass through the stock costs nothing, since turning the waste over
        // restores its order, and every draw shows its cards.
        if (move == NoMove && view.stockCount > 0 && !engine.memory.turnedOver &&
            UnknownTalonCards(engine.memory) > 0) {
            move = MakeMove(Draw);
        }
        engine.report.reason = StrongReason::Forced;
    }
    if (move == NoMove && !IsWon(engine.shown)) {
        if (observed != Observed::BadView && repeats >= 0 && repeats < RepeatsBeforeFallback &&
            engine.movesThisDeal < SearchedMovesPerDeal) {
            move = SearchedMove(engine, view);
            engine.report.reason = StrongReason::Searched;
        }
        if (move == NoMove) {
            move = FallbackMove(engine);
            engine.report.reason = StrongReason::Fallback;
        }
    }

    if (move == NoMove) {
        engine.report.reason = StrongReason::GiveUp;
        ForgetDeal(engine.memory);
        ForgetDealKeys(engine);
        return StrongDecision{StrongAnswer::DealAnew, NoMove};
    }
    engine.scratch = engine.shown;
    ApplyMove(engine.scratch, move);
    if (CountKey(engine.produced, Fnv1a(&engine.scratch, sizeof engine.scratch)) < 0) {
        // Too many positions for one deal: the one-move choice could no longer tell
        // new ones from old, so the deal is given up.
        engine.report.reason = StrongReason::GiveUp;
        ForgetDeal(engine.memory);
        ForgetDealKeys(engine);
        return StrongDecision{StrongAnswer::DealAnew, NoMove};
    }
    engine.movesThisDeal++;
    return StrongDecision{StrongAnswer::Play, move};
}

}  // namespace solitaire
