#include "checkers/engine/transposition.h"

#include <bit>
#include <cstring>

#include "checkers/engine/engine_state.h"

namespace checkers {

namespace {

constexpr uint16_t TagCountBits = 0x1F;
constexpr uint16_t FilterOverflowed = 0x8000;
static_assert(FilterLineTags <= TagCountBits, "the tags in use fit the header's count");
static_assert((FilterMaxLines & (FilterMaxLines - 1)) == 0 && FilterMaxLines <= 0x10000,
              "a line number is the low 16 bits of a key");

// The filter covers the depths the last clear emptied. It tells whether a
// position was filed at a depth, in whatever chain: a probe that it lets
// through walks the chain it was given.
bool Covered(const TableFilter& filter, int32_t depth) { return depth >= 1 && depth <= filter.filteredDepth; }

TableFilterLine& LineOf(TableFilter& filter, uint32_t key) {
    return filter.lines[key & static_cast<uint32_t>(filter.lineCount - 1)];
}

// Whether the line holds the tag, header included, which never equals one:
// the line read as eight words of four 16-bit places, each word tested for a
// place equal to the tag at once, with no branch.
bool HoldsTag(const TableFilterLine& line, uint32_t tag) {
    constexpr uint64_t Ones = 0x0001000100010001ull;
    constexpr uint64_t Highs = 0x8000800080008000ull;
    uint64_t words[sizeof(TableFilterLine) / sizeof(uint64_t)];
    std::memcpy(words, &line, sizeof words);
    const uint64_t tags = Ones * tag;
    uint64_t found = 0;
    for (const uint64_t word : words) {
        const uint64_t x = word ^ tags;  // a place that holds the tag is 0 here
        found |= (x - Ones) & ~x & Highs;
    }
    return found != 0;
}

void FileKey(TableFilter& filter, uint32_t key) {
    TableFilterLine& line = LineOf(filter, key);
    if (line.header & FilterOverflowed) return;
    const int32_t used = line.header & TagCountBits;
    if (used == FilterLineTags) {
        line.header |= FilterOverflowed;
        return;
    }
    line.tags[used] = static_cast<uint16_t>(key >> 16);
    ++line.header;
}

// Twice the lines, and every key of the pool filed again.
void GrowFilter(TableFilter& filter, int32_t entryCount) {
    filter.lineCount *= 2;
    std::memset(filter.lines, 0, sizeof(TableFilterLine) * static_cast<size_t>(filter.lineCount));
    for (int32_t i = 0; i < entryCount; ++i) {
        if (filter.entryKeys[i] != 0) FileKey(filter, filter.entryKeys[i]);
    }
}

}  // namespace

uint32_t PositionHash(const CheckersPosition& position) {
    return position.kings - position.flags - std::rotl(position.side1Pieces, 12) + std::rotl(position.side0Pieces, 7);
}

uint32_t PositionBucket(const CheckersPosition& position) {
    const uint32_t h = PositionHash(position);
    return ((h >> 20) - (h >> 11) - h) & (TableBuckets - 1);
}

TableSlot TableSlotOf(const CheckersPosition& position, int32_t depth) {
    return {PositionBucket(position), FilterKeyOf(position, depth)};
}

namespace {

// The first match in the chain that begins at entry `head` (-1: an empty chain).
int32_t WalkFrom(const CheckersPosition& position, int32_t head) {
    const TranspositionTable& table = Engine.table;
    for (int32_t i = head; i >= 0; i = table.pool[i].next) {
        const TranspositionEntry& entry = table.pool[i];
        if (entry.position == position) return entry.value;
    }
    return TableMiss;
}

}  // namespace

int32_t WalkChain(const CheckersPosition& position, int32_t depth, uint32_t bucket) {
    return WalkFrom(position, Engine.table.heads[depth - 1][bucket]);
}

int32_t ProbeTable(const CheckersPosition& position, int32_t depth) {
    return ProbeTable(position, depth, TableSlotOf(position, depth));
}

int32_t ProbeTable(const CheckersPosition& position, int32_t depth, uint32_t bucket) {
    return ProbeTable(position, depth, TableSlot{bucket, FilterKeyOf(position, depth)});
}

// The chain's head is read before the filter is asked: where the filter lets the probe
// through, the two reads wait for memory together, and the store that follows a miss
// finds the head at hand.
int32_t ProbeTable(const CheckersPosition& position, int32_t depth, const TableSlot& slot) {
    const int32_t head = Engine.table.heads[depth - 1][slot.bucket];
    TableFilter& filter = Engine.table.filter;
    if (Covered(filter, depth)) {
        const TableFilterLine& line = LineOf(filter, slot.key);
        if (!(line.header & FilterOverflowed) && !HoldsTag(line, slot.key >> 16)) return TableMiss;
    }
    return WalkFrom(position, head);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value) {
    StoreEntry(position, depth, TableSlotOf(position, depth), value);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value) {
    StoreEntry(position, depth, TableSlot{bucket, FilterKeyOf(position, depth)}, value);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, const TableSlot& slot, int32_t value) {
    TranspositionTable& table = Engine.table;
    if (table.entryCount >= TablePoolSize) return;
    const int32_t index = table.entryCount++;
    int32_t& head = table.heads[depth - 1][slot.bucket];
    table.pool[index] = {head, value, position};
    head = index;

    TableFilter& filter = table.filter;
    if (!Covered(filter, depth)) {
        filter.entryKeys[index] = 0;
        return;
    }
    filter.entryKeys[index] = slot.key;
    ++filter.filedCount;
    if (filter.lineCount < FilterMaxLines && filter.filedCount > FilterEntriesPerLine * filter.lineCount) {
        GrowFilter(filter, table.entryCount);  // files this entry too
    } else {
        FileKey(filter, slot.key);
    }
}

void ClearTable(int32_t depth) {
    if (depth > MaxRootDepth) depth = MaxRootDepth;
    TranspositionTable& table = Engine.table;
    for (int32_t d = 1; d <= depth; ++d) {
        for (int32_t b = 0; b < TableBuckets; ++b) table.heads[d - 1][b] = -1;
    }
    table.entryCount = 0;

    TableFilter& filter = table.filter;
    std::memset(filter.lines, 0, sizeof(TableFilterLine) * static_cast<size_t>(filter.lineCount));
    filter.lineCount = FilterMinLines;
    filter.filedCount = 0;
    filter.filteredDepth = depth;
}

}  // namespace checkers
