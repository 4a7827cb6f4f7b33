#pragma once
// Quorvin-strong: Quorvin in everything (window rules, reader, gestures, ends) but the
// choice of the move, which the strong engine makes (solitaire/engine/strong_choice.h).
// It remembers the talon's order from the cards each draw shows on the waste, guesses
// the hidden cards many times over and plays the move that begins a win in the most
// guesses. Its memory lasts from pass to pass; a new deal on the table clears it.

#include "framework/host.h"
#include "solitaire/engine/position.h"
#include "solitaire/engine/strong_choice.h"
#include "solitaire/engine/table_view.h"
#include "solitaire/waste_fan_reader.h"

namespace solitaire {

static_assert(MaxFanCards == FanCapacity);

const framework::PlayerProfile& QuorvinStrongProfile();

// The engine's view of a table as the reader and the fan reader give it: the columns,
// the foundations and the fan. The stock's count does not show, only whether there is
// a stock: StockCountUnknown while it holds a card, 0 once it shows empty.
TableView ViewOfRead(const SolitairePosition& read, const WasteFan& fan);

// Called with every decision's duration in milliseconds and how it came about, for
// benchmarks; null (the default) for none.
using DecisionWatch = void (*)(double milliseconds, StrongReason reason);
void WatchStrongDecisions(DecisionWatch watch);

// The engine's record, for tests.
const StrongEngine& TheStrongEngine();

}  // namespace solitaire
