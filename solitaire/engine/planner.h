#pragma once
// A search for a won game over a deal whose every card is known.
//
// Depth-first, over moves that treat the talon whole: any card that drawing (and
// turning the waste over) can bring to the waste top is one move away, played from
// there. Turning up a face-down card, and putting a card on its foundation when no
// card left in play could still want to lie on it, happen by themselves after every
// move. A table of positions already reached keeps the search from going over the same
// ground twice; a node budget bounds it.

#include <cstdint>

#include "solitaire/engine/deal_sampler.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"

namespace solitaire {

inline constexpr int PlanTableBits = 20;
inline constexpr int PlanTableSize = 1 << PlanTableBits;
inline constexpr int PlanMaxDepth = 400;
inline constexpr int PlanMovesPerNode = 96;
inline constexpr int PlanUndoCapacity = 4096;
// Table entries kept per position of the budget: each expanded position files its
// children, fewer than this many.
inline constexpr int32_t PlanTableRoomPerNode = 16;
inline constexpr int32_t PlanBudgetCapacity = PlanTableSize / PlanTableRoomPerNode;

// One move of the search. Kinds: PlanColumnToFoundation (from), PlanColumnToColumn
// (from, slot, to), PlanTalonToFoundation (from = talon place), PlanTalonToColumn
// (from = talon place, to), PlanFoundationToColumn (from = suit, to).
struct PlanMove {
    uint8_t kind;
    uint8_t from;
    uint8_t slot;
    uint8_t to;
};

static_assert(sizeof(PlanMove) == 4);

enum PlanMoveKind : uint8_t {
    PlanColumnToFoundation,
    PlanColumnToColumn,
    PlanTalonToFoundation,
    PlanTalonToColumn,
    PlanFoundationToColumn,
};

// One elementary change, enough to take it back.
struct PlanUndo {
    uint8_t kind;
    uint8_t column;    // the column a card or run went to, or came from
    uint8_t place;     // talon place, the other column of a run, or a suit
    uint8_t oldWaste;  // the waste count before a talon card was played
    uint8_t count;     // cards in a moved run
    CardCode card;     // a card that went to its foundation
    uint8_t spare[2];
};

static_assert(sizeof(PlanUndo) == 8);

// The deal as the search plays it, with its position key kept up to date.
struct PlanState {
    CardCode faceDown[ColumnCount][MaxFaceDown];
    uint8_t faceDownCount[ColumnCount];
    CardCode faceUp[ColumnCount][SlotsPerColumn];
    uint8_t faceUpCount[ColumnCount];
    uint8_t foundationCount[SuitCount];
    CardCode talon[StockWasteBytes];
    uint8_t talonCount;
    uint8_t wasteCount;
    uint8_t foundationTotal;
    uint8_t spare;
    // Columns are told apart only by their face-down cards, so two positions that
    // differ only in which empty column holds a run share a key.
    uint64_t key;
    uint64_t loose;  // a bit per card in the talon or face up: cards that can still move
};

static_assert(sizeof(PlanState) == 216);

struct PlanTableEntry {
    uint32_t check;  // the key's high half
    uint32_t stamp;  // the search that filed it; older entries count as empty
};

static_assert(sizeof(PlanTableEntry) == 8);

struct PlanResult {
    bool won;
    SolitaireMove firstMove;  // the first move of the win, as the game takes it
    int32_t nodes;
};

// Everything a search needs, in one record of about 8.5 MB made once at start-up.
struct Planner {
    PlanState state;
    PlanTableEntry table[PlanTableSize];
    PlanMove moves[PlanMaxDepth][PlanMovesPerNode];
    PlanUndo undo[PlanUndoCapacity];
    int32_t undoCount;
    int32_t nodes;
    int32_t budget;
    // A guessed deal's rules (see PlanRules), with face-down cards at the start.
    bool guessed;
    uint8_t spare[3];
    uint32_t tableMask;  // the part of the table this search uses
    uint32_t stamp;
    // The moves of the win found, each followed by what settles by itself.
    PlanMove path[PlanMaxDepth];
    int32_t pathLength;
};

// Empties the table of positions reached. Needed once, before the first search.
void ResetPlanner(Planner& planner);

// How a deal is searched. A known deal is searched to its finish, with every move tried
// wherever it can be. A guessed deal is a guess at cards the player cannot see, and a
// search that uses what the guess puts under a face-down card to choose how to reach it
// plays better than any player could, and misleads the vote. So in a guessed deal a
// card turned up is not taken back to try another way from the same point, and turning
// up the last face-down card already counts as a win: of such positions a search of
// known deals reaches, about 39 in 40 are won, and the budget goes to the hidden part.
enum class PlanRules : uint8_t { KnownDeal, GuessedDeal };

// Searches the deal for a win, expanding at most `budget` positions. With a first move
// other than NoMove, only wins that begin with that move count.
PlanResult PlanDeal(Planner& planner, const KnownDeal& deal, int32_t budget, SolitaireMove first = NoMove,
                    PlanRules rules = PlanRules::KnownDeal);

// The game moves that begin the search's moves from this deal, best first, each once:
// several search moves that take a talon card begin with the same draw.
int32_t FirstMoves(Planner& planner, const KnownDeal& deal, SolitaireMove* moves, int32_t capacity);

}  // namespace solitaire
