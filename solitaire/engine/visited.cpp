#include "solitaire/engine/visited.h"

#include <bit>
#include <cstring>

namespace solitaire {

namespace {

VisitedTable Visited;

// The move choice's own list and scratch copy, reused on every call; after a
// successful call the scratch copy holds the chosen move's result.
SolitaireMoveList ChoiceList;
SolitairePosition ChoiceScratch;

// A zero-filled table would have every bucket pointing at entry 0; empty it
// once at start-up so it is never in that state.
const bool VisitedEmptiedAtStart = (ClearVisited(), true);

}  // namespace

uint32_t PositionHash(const SolitairePosition& position) {
    unsigned char bytes[sizeof(SolitairePosition)];
    std::memcpy(bytes, &position, sizeof bytes);
    uint32_t hash = 0;
    for (int i = 0; i < int(sizeof bytes / 4); ++i) {
        // Assembled from bytes so the word is little-endian on every processor.
        const uint32_t word = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                              uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
        hash += std::rotl(word, i % 32);
    }
    return hash;
}

int32_t VisitedBucket(uint32_t hash) {
    return int32_t(((hash >> 20) - (hash >> 11) - hash) & uint32_t(VisitedBucketCount - 1));
}

void ClearVisited() {
    for (int32_t& head : Visited.bucketHeads) {
        head = -1;
    }
    Visited.entryCount = 0;
}

int32_t FindVisited(const SolitairePosition& position) {
    const int32_t bucket = VisitedBucket(PositionHash(position));
    for (int32_t i = Visited.bucketHeads[bucket]; i >= 0; i = Visited.entries[i].next) {
        const VisitedEntry& entry = Visited.entries[i];
        if (std::memcmp(&entry.position, &position, sizeof(SolitairePosition)) == 0) {
            return entry.value;
        }
    }
    Visited.rememberedBucket = bucket;
    return NotVisited;
}

void AddVisited(const SolitairePosition& position, int32_t value) {
    if (Visited.entryCount >= VisitedEntryCapacity) {
        return;
    }
    const int32_t index = Visited.entryCount;
    VisitedEntry& entry = Visited.entries[index];
    entry.next = Visited.bucketHeads[Visited.rememberedBucket];
    Visited.bucketHeads[Visited.rememberedBucket] = index;
    entry.value = value;
    std::memcpy(&entry.position, &position, sizeof(SolitairePosition));
    Visited.entryCount += 1;
}

const VisitedTable& VisitedContents() { return Visited; }

SolitaireMove ChooseUnvisitedMove(const SolitairePosition& position) {
    const int32_t count = GenerateMoves(position, ChoiceList);
    for (int32_t i = 0; i < count; ++i) {
        ChoiceScratch = position;
        ApplyMove(ChoiceScratch, ChoiceList.moves[i]);
        if (FindVisited(ChoiceScratch) == NotVisited) {
            AddVisited(ChoiceScratch, 0);
            return ChoiceList.moves[i];
        }
    }
    return NoMove;
}

}  // namespace solitaire
