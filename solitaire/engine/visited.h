#pragma once
// The table of positions produced by chosen moves in the current deal, and
// the one-move choice that keeps away from them.

#include <cstdint>

#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"

namespace solitaire {

inline constexpr int VisitedBucketCount = 4096;
inline constexpr int VisitedEntryCapacity = 65536;

// What FindVisited answers for a position that is not in the table.
inline constexpr int32_t NotVisited = 2147483647;

struct VisitedEntry {
    int32_t next;   // next older entry in the same bucket, -1 ends the chain
    int32_t value;  // ChooseUnvisitedMove always stores 0
    SolitairePosition position;
};

struct VisitedTable {
    int32_t bucketHeads[VisitedBucketCount];     // newest entry of each chain, -1 when empty
    VisitedEntry entries[VisitedEntryCapacity];  // filled from 0 upward, never removed singly
    int32_t entryCount;
    int32_t rememberedBucket;  // bucket of the latest FindVisited that found nothing
};

static_assert(sizeof(VisitedEntry) == 168);

// Everything the table and the move choice change, in one static record of
// about 11 MB that exists from start-up on and is never resized.
struct VisitedState {
    VisitedTable table;
    // The move choice's scratch copy, reused on every call; after a successful
    // call it holds the chosen move's result.
    SolitairePosition choiceScratch;
    // The position the latest choice was made for, and its hash.
    SolitairePosition choiceBase;
    uint32_t choiceBaseHash;
    bool choiceBaseKnown;
};

// Back to the state of a program just started: the table empty, the
// remembered bucket 0, the choice's scratch copy cleared. The
// entries themselves are left as they are, unreachable until reused.
void ResetVisitedState();

// Sum with wrap-around over the record's 40 little-endian words, word i
// rotated left by i mod 32 bits. The same on every processor.
uint32_t PositionHash(const SolitairePosition& position);

// Low 12 bits of (h >> 20) - (h >> 11) - h.
int32_t VisitedBucket(uint32_t hash);

// There is one table for the whole program, in the VisitedState record. It
// starts out empty.

// Empties the table. Entries are left as they are, unreachable until reused.
void ClearVisited();

// The value stored with a byte-equal position, or NotVisited; on NotVisited
// the position's bucket is remembered for the AddVisited that follows.
int32_t FindVisited(const SolitairePosition& position);

// Enters a copy of the position in the bucket remembered by the latest
// FindVisited that found nothing, so call it only right after such a lookup
// of the same position. With the table full it does nothing.
void AddVisited(const SolitairePosition& position, int32_t value);

// Takes the newest entry out again when it is `position`: the move that led there was
// never made (its gesture was given up), so the position may be chosen once more.
// False, and nothing changed, when the newest entry is another position.
bool ForgetLatestVisited(const SolitairePosition& position);

// Read-only view of the table, for inspection.
const VisitedTable& VisitedContents();

// The first generated move whose result is not yet in the table; that result
// is entered. NoMove when every candidate leads somewhere already seen or
// there is no candidate. The position passed in is not changed or entered.
SolitaireMove ChooseUnvisitedMove(const SolitairePosition& position);

}  // namespace solitaire
