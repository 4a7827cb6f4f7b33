#include "solitaire/engine/deal_sampler.h"

#include <bit>
#include <cstring>

namespace solitaire {

namespace {

constexpr uint64_t AllCards = (uint64_t(1) << CardCount) - 1;

// A hidden place: a talon place 0..23, or face-down slot j of column k as 24 + 6k + j.
constexpr uint8_t FaceDownPlace(int k, int j) { return uint8_t(StockWasteBytes + MaxFaceDown * k + j); }

void Fill(KnownDeal& deal, uint8_t place, CardCode card) {
    if (place < StockWasteBytes) {
        deal.talon[place] = card;
    } else {
        const int slot = place - StockWasteBytes;
        deal.faceDown[slot / MaxFaceDown][slot % MaxFaceDown] = card;
    }
}

// The cards of a set in rising order.
int ListCards(uint64_t cards, CardCode* out) {
    int count = 0;
    while (cards) {
        out[count++] = CardCode(std::countr_zero(cards));
        cards &= cards - 1;
    }
    return count;
}

}  // namespace

void SeedSampleRandom(SampleRandom& random, uint64_t seed) { random.state = seed; }

uint64_t NextSampleRandom(SampleRandom& random) {
    // SplitMix64.
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t SampleRandomBelow(SampleRandom& random, uint32_t bound) {
    // Multiply and shift, rejecting the few values that would favour low results.
    const uint32_t threshold = uint32_t(-bound) % bound;
    for (;;) {
        const uint64_t product = (NextSampleRandom(random) >> 32) * bound;
        if (uint32_t(product) >= threshold) return uint32_t(product >> 32);
    }
}

int32_t HiddenPlaces(const TableView& view, const StockMemory& memory) {
    int32_t hidden = UnknownTalonCards(memory);
    for (int k = 0; k < ColumnCount; ++k) hidden += view.faceDownCount[k];
    return hidden;
}

bool SampleDeal(const TableView& view, const StockMemory& memory, SampleRandom& random, KnownDeal& deal) {
    std::memset(&deal, 0, sizeof deal);
    if (memory.talonCount != TalonCount(view) || memory.talonCount - memory.wasteCount != view.stockCount) {
        return false;
    }
    uint64_t placed = 0;
    bool twice = false;
    const auto place = [&](CardCode card) {
        const uint64_t bit = uint64_t(1) << (card & 63);
        twice |= card >= CardCount || (placed & bit) != 0;
        placed |= bit;
    };

    for (int s = 0; s < SuitCount; ++s) {
        if (view.foundationCount[s] > RanksPerSuit) return false;
        deal.foundationCount[s] = view.foundationCount[s];
        for (int r = 0; r < view.foundationCount[s]; ++r) place(CardCode(s * RanksPerSuit + r));
    }
    uint8_t hiddenPlaces[CardCount];
    int hiddenCount = 0, talonHidden = 0;
    deal.talonCount = memory.talonCount;
    deal.wasteCount = memory.wasteCount;
    for (int i = 0; i < memory.talonCount; ++i) {
        deal.talon[i] = memory.talon[i];
        if (memory.talon[i] == UnknownCard) {
            hiddenPlaces[hiddenCount++] = uint8_t(i);
        } else {
            place(memory.talon[i]);
        }
    }
    talonHidden = hiddenCount;
    for (int k = 0; k < ColumnCount; ++k) {
        if (view.faceDownCount[k] > MaxFaceDown || view.faceUpCount[k] > SlotsPerColumn) return false;
        deal.faceDownCount[k] = view.faceDownCount[k];
        deal.faceUpCount[k] = view.faceUpCount[k];
        for (int i = 0; i < view.faceUpCount[k]; ++i) {
            deal.faceUp[k][i] = view.faceUp[k][i];
            place(view.faceUp[k][i]);
        }
        for (int j = 0; j < view.faceDownCount[k]; ++j) hiddenPlaces[hiddenCount++] = FaceDownPlace(k, j);
    }
    if (twice) return false;

    const uint64_t unplaced = AllCards & ~placed;
    const uint64_t backInStock = unplaced & memory.seen;
    if (std::popcount(unplaced) != hiddenCount || std::popcount(backInStock) > talonHidden) return false;

    // Cards gone back into the stock take talon places first, each a place drawn
    // uniformly from those left; then the never-seen cards, shuffled, fill the rest.
    CardCode cards[CardCount];
    const int backCount = ListCards(backInStock, cards);
    for (int i = 0; i < backCount; ++i) {
        const int pick = i + int(SampleRandomBelow(random, uint32_t(talonHidden - i)));
        const uint8_t chosen = hiddenPlaces[pick];
        hiddenPlaces[pick] = hiddenPlaces[i];
        hiddenPlaces[i] = chosen;
        Fill(deal, chosen, cards[i]);
    }
    const int unseenCount = ListCards(unplaced & ~memory.seen, cards);
    for (int i = unseenCount - 1; i > 0; --i) {
        const int j = int(SampleRandomBelow(random, uint32_t(i + 1)));
        const CardCode swap = cards[i];
        cards[i] = cards[j];
        cards[j] = swap;
    }
    for (int i = 0; i < unseenCount; ++i) Fill(deal, hiddenPlaces[backCount + i], cards[i]);
    return true;
}

}  // namespace solitaire
