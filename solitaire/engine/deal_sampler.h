#pragma once
// Guesses of the hidden cards: a whole deal that agrees with everything seen.
//
// The hidden cards are the face-down cards of the columns and the talon places whose
// card has not been seen. Since the deal was shuffled uniformly and nothing seen says
// more about a hidden card than that it is none of the cards seen elsewhere, every
// placing of the unplaced cards into the hidden places is equally likely, with one
// rule: a card seen before that is nowhere in sight now went back into the stock, so
// it lies in a talon place, never face down in a column.

#include <cstdint>

#include "solitaire/engine/position.h"
#include "solitaire/engine/stock_memory.h"
#include "solitaire/engine/table_view.h"

namespace solitaire {

// A small generator of our own, so that a seed gives the same guesses everywhere.
struct SampleRandom {
    uint64_t state;
};

void SeedSampleRandom(SampleRandom& random, uint64_t seed);
uint64_t NextSampleRandom(SampleRandom& random);
// Uniform in 0 .. bound - 1, bound > 0.
uint32_t SampleRandomBelow(SampleRandom& random, uint32_t bound);

inline constexpr int MaxFaceDown = ColumnCount - 1;

// A deal with every card known, as play has left it.
struct KnownDeal {
    CardCode faceDown[ColumnCount][MaxFaceDown];  // deepest first
    uint8_t faceDownCount[ColumnCount];
    CardCode faceUp[ColumnCount][SlotsPerColumn];  // slot 0 is the deepest face-up card
    uint8_t faceUpCount[ColumnCount];
    uint8_t foundationCount[SuitCount];
    CardCode talon[StockWasteBytes];  // drawing order, as in StockMemory
    uint8_t talonCount;
    uint8_t wasteCount;
    uint8_t spare[2];
};

static_assert(sizeof(KnownDeal) == 200);

// Face-down cards and unknown talon places together.
int32_t HiddenPlaces(const TableView& view, const StockMemory& memory);

// One deal drawn uniformly among those that agree with the view and the memory. False,
// with the deal unusable, when none does (a card twice in sight, counts that do not
// add up, more cards gone back into the stock than it has unknown places).
bool SampleDeal(const TableView& view, const StockMemory& memory, SampleRandom& random, KnownDeal& deal);

}  // namespace solitaire
