#include "solitaire/engine/visited.h"

#include <bit>
#include <cstring>

#include "solitaire/engine/move_order.h"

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

namespace {

// The hash of `after` from that of `before`, which differs from it in a few bytes
// only (a move applied): the hash is a sum of its words, so only the words that
// changed are taken out and put in again.
uint32_t HashAfterMove(const SolitairePosition& before, uint32_t beforeHash, const SolitairePosition& after) {
    if constexpr (std::endian::native != std::endian::little) {
        return PositionHash(after);
    }
    uint64_t was[sizeof(SolitairePosition) / 8], now[sizeof(SolitairePosition) / 8];
    std::memcpy(was, &before, sizeof was);
    std::memcpy(now, &after, sizeof now);
    uint32_t hash = beforeHash;
    for (int i = 0; i < int(sizeof(SolitairePosition) / 8); ++i) {
        if (was[i] == now[i]) {
            continue;
        }
        // Words 2i and 2i + 1, rotated by their index mod 32.
        const int r = (2 * i) % 32;
        hash += std::rotl(uint32_t(now[i]), r) - std::rotl(uint32_t(was[i]), r);
        hash += std::rotl(uint32_t(now[i] >> 32), r + 1) - std::rotl(uint32_t(was[i] >> 32), r + 1);
    }
    return hash;
}

// FindVisited with the position's hash already known.
int32_t FindHashed(const SolitairePosition& position, uint32_t hash) {
    const int32_t bucket = VisitedBucket(hash);
    for (int32_t i = State.table.bucketHeads[bucket]; i >= 0; i = State.table.entries[i].next) {
        const VisitedEntry& entry = State.table.entries[i];
        if (std::memcmp(&entry.position, &position, sizeof(SolitairePosition)) == 0) {
            return entry.value;
        }
    }
    State.table.rememberedBucket = bucket;
    return NotVisited;
}

}  // namespace

int32_t VisitedBucket(uint32_t hash) {
    return int32_t(((hash >> 20) - (hash >> 11) - hash) & uint32_t(VisitedBucketCount - 1));
}

void ResetVisitedState() {
    ClearVisited();
    State.table.rememberedBucket = 0;
    std::memset(&State.choiceScratch, 0, sizeof State.choiceScratch);
    State.choiceBaseKnown = false;
}

void ClearVisited() {
    for (int32_t& head : State.table.bucketHeads) {
        head = -1;
    }
    State.table.entryCount = 0;
}

int32_t FindVisited(const SolitairePosition& position) { return FindHashed(position, PositionHash(position)); }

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
    // The moves in the generator's order, each tried on a copy, until one leads
    // somewhere new; the moves after it are never made up.
    SolitaireMove chosen = NoMove;
    // The position's hash from that of the position before it: one move and a fresh
    // reading of the screen apart, they share most of their words.
    const uint32_t hash = State.choiceBaseKnown ? HashAfterMove(State.choiceBase, State.choiceBaseHash, position)
                                                : PositionHash(position);
    State.choiceBase = position;
    State.choiceBaseHash = hash;
    State.choiceBaseKnown = true;
    move_order::OfferMoves(position, [&](SolitaireMove move) {
        State.choiceScratch = position;
        ApplyMove(State.choiceScratch, move);
        if (FindHashed(State.choiceScratch, HashAfterMove(position, hash, State.choiceScratch)) != NotVisited) {
            return false;
        }
        AddVisited(State.choiceScratch, 0);
        chosen = move;
        return true;
    });
    return chosen;
}

}  // namespace solitaire
