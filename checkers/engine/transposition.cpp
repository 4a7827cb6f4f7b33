#include "checkers/engine/transposition.h"

#include <bit>
#include <cstring>

#include "checkers/engine/engine_state.h"

namespace checkers {

namespace {

constexpr uint16_t TagCountBits = 0x1F;
constexpr uint16_t FilterOverflowed = 0x8000;
// The line holds an entry filed in another chain than its own bucket's. Its
// tags no longer tell which chain an entry is in, so its probes walk.
constexpr uint16_t FilterForeignChain = 0x4000;
constexpr uint16_t FilterWalked = FilterOverflowed | FilterForeignChain;
// In a slot's key, and an entry's beside the pool: the slot's bucket is not
// the position's own.
constexpr uint32_t ForeignKeyBit = 0x8000;
static_assert(FilterLineTags <= TagCountBits, "the tags in use fit the header's count");
static_assert((FilterMaxLines & (FilterMaxLines - 1)) == 0 && FilterMaxLines <= 0x8000,
              "a line number is the low 15 bits of a key");

// The filter covers the depths the last clear emptied. It tells whether a
// position was filed at a depth, in whatever chain.
bool Covered(const TableFilter& filter, int32_t depth) { return depth >= 1 && depth <= filter.filteredDepth; }

uint32_t LineNumber(const TableFilter& filter, uint32_t key) {
    return key & static_cast<uint32_t>(filter.lineCount - 1);
}

// Where the line holds the tag: the line read as eight words of four 16-bit
// places, each word tested for a place equal to the tag at once, with no
// branch. Bit 15 of place k of found[w] is set where tags[4w + k - 1] (k = 0:
// the header, which never equals a tag) holds it, and may also be set for a
// place one above such a place that differs from the tag in bit 0 only: the
// entry there is then looked at for nothing. No unused place is marked: it
// holds 0, and every tag has bit 6 set.
struct TagPlaces {
    uint64_t found[sizeof(TableFilterLine) / sizeof(uint64_t)];
};

TagPlaces FindTag(const TableFilterLine& line, uint32_t tag) {
    constexpr uint64_t Ones = 0x0001000100010001ull;
    constexpr uint64_t Highs = 0x8000800080008000ull;
    uint64_t words[sizeof(TableFilterLine) / sizeof(uint64_t)];
    std::memcpy(words, &line, sizeof words);
    const uint64_t tags = Ones * tag;
    TagPlaces places;
    for (size_t w = 0; w < sizeof words / sizeof words[0]; ++w) {
        const uint64_t x = words[w] ^ tags;  // a place that holds the tag is 0 here
        places.found[w] = (x - Ones) & ~x & Highs;
    }
    return places;
}

// Whether the line holds the tag: every place compared, the header too, which
// never equals a tag, with no branch. Written as four rows of eight places
// or-ed into one, the compiler takes a row per vector compare.
bool HoldsTag(const TableFilterLine& line, uint32_t tag) {
    constexpr int32_t Row = 8;
    uint16_t places[sizeof(TableFilterLine) / sizeof(uint16_t)];
    std::memcpy(places, &line, sizeof places);
    const uint16_t wanted = static_cast<uint16_t>(tag);
    uint16_t equal[Row] = {};
    for (size_t k = 0; k < sizeof places / sizeof places[0]; k += Row) {
        for (int32_t j = 0; j < Row; ++j) equal[j] |= static_cast<uint16_t>(-(places[k + j] == wanted));
    }
    uint64_t halves[2];
    static_assert(sizeof halves == sizeof equal, "the row is two 64-bit words");
    std::memcpy(halves, equal, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

void FileKey(TableFilter& filter, uint32_t key, int32_t index) {
    const uint32_t number = LineNumber(filter, key);
    TableFilterLine& line = filter.lines[number];
    if (line.header & FilterWalked) return;
    if (key & ForeignKeyBit) {
        line.header |= FilterForeignChain;
        return;
    }
    const int32_t used = line.header & TagCountBits;
    if (used == FilterLineTags) {
        line.header |= FilterOverflowed;
        return;
    }
    line.tags[used] = static_cast<uint16_t>(key >> 16);
    if (filter.lineCount >= FilterIndexedLines) filter.lineEntries[number].index[used] = index;
    ++line.header;
}

// Twice the lines, and every key of the pool filed again, in pool order.
void GrowFilter(TableFilter& filter, int32_t entryCount) {
    filter.lineCount *= 2;
    std::memset(filter.lines, 0, sizeof(TableFilterLine) * static_cast<size_t>(filter.lineCount));
    for (int32_t i = 0; i < entryCount; ++i) {
        if (filter.entryKeys[i] != 0) FileKey(filter, filter.entryKeys[i], i);
    }
}

// The slot of a position filed in, or probed from, the chain of any bucket.
TableSlot SlotIn(const CheckersPosition& position, int32_t depth, uint32_t bucket) {
    const uint32_t key = FilterKeyOf(position, depth);
    return {bucket, bucket == PositionBucket(position) ? key : key | ForeignKeyBit};
}

// The first match in the chain that begins at entry `head` (-1: an empty chain).
int32_t WalkFrom(const CheckersPosition& position, int32_t head) {
    const TranspositionTable& table = Engine.table;
    for (int32_t i = head; i >= 0; i = table.pool[i].next) {
        const TranspositionEntry& entry = table.pool[i];
        if (entry.position == position) return entry.value;
    }
    return TableMiss;
}

// The newest entry of the line's tag that holds the position, by the indices
// beside the tags. Not inlined: only the largest filter comes here, and out of
// ProbeTable it leaves the probe's common path, a miss the filter tells, with
// no registers to save.
[[gnu::noinline]] int32_t FindIndexed(const CheckersPosition& position, const TableSlot& slot, uint32_t number) {
    const TranspositionTable& table = Engine.table;
    const TagPlaces places = FindTag(table.filter.lines[number], slot.key >> 16);
    const int32_t* const indices = table.filter.lineEntries[number].index;
    for (int32_t w = static_cast<int32_t>(sizeof places.found / sizeof places.found[0]) - 1; w >= 0; --w) {
        for (uint64_t found = places.found[w]; found != 0;) {
            const int32_t bit = 63 - std::countl_zero(found);
            found ^= uint64_t{1} << bit;
            const TranspositionEntry& entry = table.pool[indices[4 * w + bit / 16 - 1]];
            if (entry.position == position) return (slot.key & ForeignKeyBit) ? TableMiss : entry.value;
        }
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
    return ProbeTable(position, depth, SlotIn(position, depth, bucket));
}

// The chain's head is read before the filter is asked: where the probe walks, the two
// reads wait for memory together, and the store that follows a miss finds the head at hand.
//
// A line that is not walked, in a filter that keeps indices, answers exactly what the
// walk would. Since the last clear emptied this depth's chains, every entry filed at it
// is in its line, in pool order, with its index and the tag of its key: FileKey appends,
// and GrowFilter files every entry again from the pool's start, indices included once
// the filter keeps them. A chain holds entries of this clear only, front-most the one
// filed last, so its first match is the match of highest pool index among the chain's
// entries. And without an entry filed in a foreign chain in the line, every entry of
// this position at this depth lies in the chain of its own bucket. So the newest place
// with an equal position gives the walk's answer when the probe asks the position's own
// chain, and no place with an equal position means the walk finds none; a probe of
// another chain finds none either.
int32_t ProbeTable(const CheckersPosition& position, int32_t depth, const TableSlot& slot) {
    const int32_t head = Engine.table.heads[depth - 1][slot.bucket];
    const TableFilter& filter = Engine.table.filter;
    if (!Covered(filter, depth)) return WalkFrom(position, head);
    const uint32_t number = LineNumber(filter, slot.key);
    const TableFilterLine& line = filter.lines[number];
    if (line.header & FilterWalked) return WalkFrom(position, head);
    if (!HoldsTag(line, slot.key >> 16)) return TableMiss;
    if (filter.lineCount < FilterIndexedLines) return WalkFrom(position, head);
    return FindIndexed(position, slot, number);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, int32_t value) {
    StoreEntry(position, depth, TableSlotOf(position, depth), value);
}

void StoreEntry(const CheckersPosition& position, int32_t depth, uint32_t bucket, int32_t value) {
    StoreEntry(position, depth, SlotIn(position, depth, bucket), value);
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
    const uint32_t key = slot.key;
    filter.entryKeys[index] = key;
    ++filter.filedCount;
    if (filter.lineCount < FilterMaxLines && filter.filedCount > FilterEntriesPerLine * filter.lineCount) {
        GrowFilter(filter, table.entryCount);  // files this entry too
    } else {
        FileKey(filter, key, index);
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
