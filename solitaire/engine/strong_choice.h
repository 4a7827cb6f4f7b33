#pragma once
// The strong move choice: from what the screen shows and what it remembers, it guesses
// the hidden cards many times over, searches each guessed deal for a win, and plays the
// move that begins a win in the most guesses. When no guess is won it falls back on the
// one-move choice of the move generator's order, and when that has nothing new either
// it asks for a new deal.
//
// Deterministic from its seed; fixed capacity; nothing is allocated after the engine
// record has been made (it is large: make it once, statically or at start-up).

#include <cstdint>

#include "solitaire/engine/deal_sampler.h"
#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/planner.h"
#include "solitaire/engine/position.h"
#include "solitaire/engine/stock_memory.h"
#include "solitaire/engine/table_view.h"

namespace solitaire {

inline constexpr int32_t StrongSampleCapacity = 4096;
inline constexpr int32_t StrongFirstMoveCapacity = 64;

struct StrongSettings {
    int32_t samples;  // deals guessed per move, 1 to StrongSampleCapacity
    int32_t budget;   // positions each search may expand, 1 to PlanBudgetCapacity
    uint64_t seed;
    // How a guessed deal is searched: by its own rules, or, to compare, as if known.
    PlanRules guessRules = PlanRules::GuessedDeal;
};

inline constexpr StrongSettings DefaultStrongSettings = {256, 300, 1, PlanRules::GuessedDeal};

enum class StrongAnswer : uint8_t { Play, DealAnew };

struct StrongDecision {
    StrongAnswer answer;
    SolitaireMove move;  // NoMove with DealAnew
};

// How the latest decision came about, for benchmarks and tests.
enum class StrongReason : uint8_t {
    Forced,    // a face-down top to turn up, or a card safe to put home
    Searched,  // the move that began a win in the most guessed deals
    Fallback,  // no guess won: the first generated move that leads somewhere new
    GiveUp,    // nothing new to try, or the deal is finished: deal anew
};

struct StrongReport {
    StrongReason reason;
    int32_t samples;  // deals guessed and searched
    int32_t won;      // of those, the ones whose search found a win
    int32_t votes;    // guesses in which a win began with the move played
    int64_t nodes;    // positions expanded over all searches
};

// Keys of positions met in one deal, with how often; a fixed open-addressed table.
inline constexpr int32_t DealKeyCapacity = 8192;

struct DealKeys {
    uint64_t keys[DealKeyCapacity];  // 0 for a free slot
    uint8_t counts[DealKeyCapacity];
    int32_t used;
};

struct StrongEngine {
    StrongSettings settings;
    TableView view;  // the latest view, with its stock count
    StockMemory memory;
    SampleRandom random;
    KnownDeal sample;
    // The table as the one-move choice sees it, and its list and scratch copy.
    SolitairePosition shown;
    SolitairePosition scratch;
    SolitaireMoveList list;
    // Every first move met in this choice's guesses, best first, with the guesses in
    // which a win began with it; and one guess's own first moves.
    SolitaireMove firstMoves[StrongFirstMoveCapacity];
    int32_t firstWins[StrongFirstMoveCapacity];
    int32_t firstCount;
    SolitaireMove sampleMoves[StrongFirstMoveCapacity];
    DealKeys produced;  // results of the moves played in this deal
    DealKeys met;       // where play stood at each view of this deal
    int32_t movesThisDeal;
    StrongReport report;
    Planner planner;
};

// Settings within their bounds: the settings given, or the nearest that are.
StrongSettings BoundedStrongSettings(StrongSettings settings);

// A freshly started engine: nothing remembered, the generator seeded.
void StartStrongEngine(StrongEngine& engine, const StrongSettings& settings);

// The move to make on the table shown, or DealAnew. On a finished deal it answers
// DealAnew; the caller tells a won deal from the view itself.
StrongDecision ChooseStrongMove(StrongEngine& engine, const TableView& view);

// The table as Quorvin's table reader gives it: a stock of one unnamed card or none,
// the waste top alone, the foundations and the columns.
void ShownPosition(const TableView& view, SolitairePosition& position);

}  // namespace solitaire
