#include "solitaire/engine/stock_memory.h"

#include <cstring>

namespace solitaire {

namespace {

constexpr uint64_t Bit(int card) { return uint64_t(1) << card; }

void ForgetOrder(StockMemory& memory, int32_t talonCount, int32_t wasteCount) {
    std::memset(memory.talon, UnknownCard, sizeof memory.talon);
    memory.talonCount = uint8_t(talonCount);
    memory.wasteCount = uint8_t(wasteCount);
}

// Follows the one change of the talon that lies between the memory and a view with
// this many talon and waste cards; false when no single change explains it.
bool FollowPlay(StockMemory& memory, int32_t talonCount, int32_t wasteCount) {
    const int32_t oldTalon = memory.talonCount, oldWaste = memory.wasteCount;
    if (talonCount == oldTalon && wasteCount == oldWaste) return true;
    if (talonCount == oldTalon - 1 && wasteCount == oldWaste - 1 && oldWaste > 0) {
        // The waste top was played: it leaves the order.
        std::memmove(memory.talon + wasteCount, memory.talon + oldWaste, size_t(oldTalon - oldWaste));
        memory.talon[oldTalon - 1] = UnknownCard;
        memory.talonCount = uint8_t(talonCount);
        memory.wasteCount = uint8_t(wasteCount);
        return true;
    }
    if (talonCount != oldTalon) return false;
    const int32_t drawn = oldWaste + CardsPerDraw < oldTalon ? oldWaste + CardsPerDraw : oldTalon;
    if (wasteCount == drawn && oldWaste < oldTalon) {
        memory.wasteCount = uint8_t(wasteCount);
        return true;
    }
    if (wasteCount == 0 && oldWaste == oldTalon && oldTalon > 0) {
        memory.wasteCount = 0;  // turned over: the order stays
        memory.turnedOver = 1;
        return true;
    }
    return false;
}

// Whether the fan agrees with the remembered order and no remembered talon card lies
// elsewhere on the table.
bool FanAgrees(const StockMemory& memory, const TableView& view, uint64_t onTable) {
    for (int i = 0; i < memory.talonCount; ++i) {
        const CardCode card = memory.talon[i];
        if (card != UnknownCard && (onTable & Bit(card))) return false;
    }
    for (int i = 0; i < view.fanCount; ++i) {
        const int place = memory.wasteCount - view.fanCount + i;
        const CardCode card = view.fan[i];
        if (memory.talon[place] == card) continue;
        if (memory.talon[place] != UnknownCard) return false;
        for (int j = 0; j < memory.talonCount; ++j) {
            if (memory.talon[j] == card) return false;
        }
    }
    return true;
}

uint64_t DealtTops(const TableView& view) {
    uint64_t tops = 0;
    for (int k = 0; k < ColumnCount; ++k) tops |= uint64_t(view.faceUp[k][0]) << (8 * k);
    return tops;
}

// The waste count of a view that shows no stock count, from the one move since the
// memory's view that explains it.
int32_t FollowedWasteCount(const StockMemory& memory, const TableView& view, int32_t talonCount) {
    if (view.fanCount == 0) return 0;  // an empty waste
    const int32_t oldTalon = memory.talonCount, oldWaste = memory.wasteCount;
    if (talonCount == oldTalon - 1 && oldWaste > 0) return oldWaste - 1;  // its top was played
    const bool sameFan =
        view.fanCount == memory.lastFanCount && std::memcmp(view.fan, memory.lastFan, size_t(view.fanCount)) == 0;
    if (talonCount == oldTalon && !sameFan) {
        // A draw; from an empty stock, the waste turned over and a draw.
        const int32_t from = oldWaste < oldTalon ? oldWaste : 0;
        return from + CardsPerDraw < talonCount ? from + CardsPerDraw : talonCount;
    }
    // No change, or none that one move explains: the count as it was, within reason.
    const int32_t kept = oldWaste < view.fanCount ? view.fanCount : oldWaste;
    return kept < talonCount ? kept : talonCount;
}

}  // namespace

void ForgetDeal(StockMemory& memory) {
    std::memset(&memory, 0, sizeof memory);
    ForgetOrder(memory, StockWasteBytes, 0);
}

bool IsDealAsDealt(const TableView& view) {
    if (view.stockCount != StockWasteBytes || view.fanCount != 0) return false;
    for (int s = 0; s < SuitCount; ++s) {
        if (view.foundationCount[s] != 0) return false;
    }
    for (int k = 0; k < ColumnCount; ++k) {
        if (view.faceDownCount[k] != k || view.faceUpCount[k] != 1) return false;
    }
    return true;
}

uint64_t CardsOnTable(const TableView& view) {
    uint64_t cards = 0;
    for (int s = 0; s < SuitCount; ++s) {
        for (int r = 0; r < view.foundationCount[s] && r < RanksPerSuit; ++r) cards |= Bit(s * RanksPerSuit + r);
    }
    for (int k = 0; k < ColumnCount; ++k) {
        for (int i = 0; i < view.faceUpCount[k] && i < SlotsPerColumn; ++i) {
            if (view.faceUp[k][i] < CardCount) cards |= Bit(view.faceUp[k][i]);
        }
    }
    return cards;
}

int32_t UnknownTalonCards(const StockMemory& memory) {
    int32_t unknown = 0;
    for (int i = 0; i < memory.talonCount; ++i) unknown += memory.talon[i] == UnknownCard;
    return unknown;
}

Observed ObserveTable(StockMemory& memory, const TableView& shown) {
    TableView view = shown;
    const int32_t talonCount = TalonCount(view);
    if (talonCount < 0 || talonCount > StockWasteBytes || view.fanCount > FanCapacity) return Observed::BadView;
    if (view.stockCount == StockCountUnknown) {
        view.stockCount = uint8_t(talonCount - FollowedWasteCount(memory, view, talonCount));
    }
    const int32_t wasteCount = talonCount - view.stockCount;
    if (wasteCount < 0 || view.fanCount > wasteCount || (wasteCount > 0 && view.fanCount == 0)) {
        return Observed::BadView;
    }
    for (int i = 0; i < view.fanCount; ++i) {
        if (view.fan[i] >= CardCount) return Observed::BadView;
    }

    // A deal as dealt is a new deal, unless this deal was dealt with the same face-up
    // cards: drawing through the whole stock and turning it over leads back to it.
    Observed observed = Observed::SameDeal;
    if (IsDealAsDealt(view) && !(memory.seenAsDealt && memory.dealtTops == DealtTops(view))) {
        ForgetDeal(memory);
        memory.seenAsDealt = 1;
        memory.dealtTops = DealtTops(view);
        observed = Observed::NewDeal;
    }

    const uint64_t onTable = CardsOnTable(view);
    if (!FollowPlay(memory, talonCount, wasteCount) || !FanAgrees(memory, view, onTable)) {
        ForgetOrder(memory, talonCount, wasteCount);
        if (observed == Observed::SameDeal) observed = Observed::Relearnt;
    }
    uint64_t seen = onTable;
    for (int i = 0; i < view.fanCount; ++i) {
        memory.talon[wasteCount - view.fanCount + i] = view.fan[i];
        seen |= Bit(view.fan[i]);
    }
    memory.seen |= seen;
    memory.lastFanCount = view.fanCount;
    std::memcpy(memory.lastFan, view.fan, sizeof memory.lastFan);
    return observed;
}

}  // namespace solitaire
