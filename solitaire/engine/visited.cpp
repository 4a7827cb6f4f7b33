#include "solitaire/engine/visited.h"

#include <bit>
#include <cstring>

namespace solitaire {

namespace {

VisitedState State;

// A zero-filled table would have every bucket pointing at entry 0; empty it
// once at start-up so it is never in that state.
const bool VisitedEmptiedAtStart = (ResetVisitedState(), true);

}  // namespace

uint32_t PositionHash(const SolitairePosition& position) {
    uint32_t words[sizeof(SolitairePosition) / 4];
    std::memcpy(words, &position, sizeof words);
    if constexpr (std::endian::native != std::endian::little) {
        // The words are little-endian on every processor.
        for (uint32_t& w : words) {
            w = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
        }
    }
    // Four sums side by side, so the additions need not wait for each other.
    uint32_t sums[4] = {0, 0, 0, 0};
    for (int i = 0; i < 32; i += 4) {
        sums[0] += std::rotl(words[i], i);
        sums[1] += std::rotl(words[i + 1], i + 1);
        sums[2] += std::rotl(words[i + 2], i + 2);
        sums[3] += std::rotl(words[i + 3], i + 3);
    }
    for (int i = 32; i < 40; i += 4) {
        sums[0] += std::rotl(words[i], i - 32);
        sums[1] += std::rotl(words[i + 1], i - 31);
        sums[2] += std::rotl(words[i + 2], i - 30);
        sums[3] += std::rotl(words[i + 3], i - 29);
    }
    return sums[0] + sums[1] + sums[2] + sums[3];
}

int32_t VisitedBucket(uint32_t hash) {
    return int32_t(((hash >> 20) - (hash >> 11) - hash) & uint32_t(VisitedBucketCount - 1));
}

void ResetVisitedState() {
    ClearVisited();
    State.table.rememberedBucket = 0;
    State.choiceList.count = 0;
    std::memset(&State.choiceList.moves, 0, sizeof State.choiceList.moves);
    std::memset(&State.choiceScratch, 0, sizeof State.choiceScratch);
}

void ClearVisited() {
    for (int32_t& head : State.table.bucketHeads) {
        head = -1;
    }
    State.table.entryCount = 0;
}

int32_t FindVisited(const SolitairePosition& position) {
    const int32_t bucket = VisitedBucket(PositionHash(position));
    for (int32_t i = State.table.bucketHeads[bucket]; i >= 0; i = State.table.entries[i].next) {
        const VisitedEntry& entry = State.table.entries[i];
        if (std::memcmp(&entry.position, &position, sizeof(SolitairePosition)) == 0) {
            return entry.value;
        }
    }
    State.table.rememberedBucket = bucket;
    return NotVisited;
}

void AddVisited(const SolitairePosition& position, int32_t value) {
    if (State.table.entryCount >= VisitedEntryCapacity) {
        return;
    }
    const int32_t index = State.table.entryCount;
    VisitedEntry& entry = State.table.entries[index];
    entry.next = State.table.bucketHeads[State.table.rememberedBucket];
    State.table.bucketHeads[State.table.rememberedBucket] = index;
    entry.value = value;
    std::memcpy(&entry.position, &position, sizeof(SolitairePosition));
    State.table.entryCount += 1;
}

bool ForgetLatestVisited(const SolitairePosition& position) {
    if (State.table.entryCount == 0) {
        return false;
    }
    const int32_t index = State.table.entryCount - 1;
    const VisitedEntry& entry = State.table.entries[index];
    if (std::memcmp(&entry.position, &position, sizeof(SolitairePosition)) != 0) {
        return false;
    }
    // The newest entry heads its bucket's chain: entries are only ever added at the head.
    const int32_t bucket = VisitedBucket(PositionHash(position));
    State.table.bucketHeads[bucket] = entry.next;
    State.table.entryCount = index;
    return true;
}

const VisitedTable& VisitedContents() { return State.table; }

SolitaireMove ChooseUnvisitedMove(const SolitairePosition& position) {
    const int32_t count = GenerateMoves(position, State.choiceList);
    for (int32_t i = 0; i < count; ++i) {
        State.choiceScratch = position;
        ApplyMove(State.choiceScratch, State.choiceList.moves[i]);
        if (FindVisited(State.choiceScratch) == NotVisited) {
            AddVisited(State.choiceScratch, 0);
            return State.choiceList.moves[i];
        }
    }
    return NoMove;
}

}  // namespace solitaire
