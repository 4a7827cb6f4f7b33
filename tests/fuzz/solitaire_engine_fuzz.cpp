// Quorvin's engine on any 160-byte record: the generator, every move it lists and any
// move code at all stay inside the record (each record lives alone on the heap, where
// AddressSanitizer sees a byte past it), a record whose counts are within their room
// keeps them there through every listed move, and the move choice only ever picks a
// listed move.
#include <cstring>
#include <memory>

#include "fuzz_input.h"
#include "solitaire/engine/generator.h"
#include "solitaire/engine/moves.h"
#include "solitaire/engine/visited.h"

using namespace solitaire;

namespace {

bool WithinRoom(const SolitairePosition& p) {
    if (p.stockCount + p.wasteCount > StockWasteBytes) return false;
    for (int k = 0; k < ColumnCount; ++k)
        if (p.faceUpCount[k] > SlotsPerColumn) return false;
    for (int s = 0; s < SuitCount; ++s)
        if (p.foundationCount[s] > RanksPerSuit) return false;
    return true;
}

bool Listed(const SolitaireMoveList& list, SolitaireMove move) {
    for (int32_t i = 0; i < list.count; ++i)
        if (list.moves[i] == move) return true;
    return false;
}

SolitaireMoveList list;  // large: kept off the stack

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    auto start = std::make_unique<SolitairePosition>();
    for (size_t i = 0; i < sizeof(SolitairePosition); ++i) reinterpret_cast<uint8_t*>(start.get())[i] = in.Byte();

    list.count = GenerateMoves(*start, list);
    FUZZ_CHECK(list.count >= 0 && list.count <= MoveListCapacity);
    const bool withinRoom = WithinRoom(*start);
    for (int32_t i = 0; i < list.count; ++i) {
        auto p = std::make_unique<SolitairePosition>(*start);
        ApplyMove(*p, list.moves[i]);
        if (withinRoom) FUZZ_CHECK(WithinRoom(*p));
    }
    // Any move codes at all.
    for (int i = 0; i < 8 && in.Remaining() >= 4; ++i) {
        auto p = std::make_unique<SolitairePosition>(*start);
        ApplyMove(*p, in.Take<SolitaireMove>());
    }

    // A short deal from here: every choice is a listed move, and the deal ends.
    ClearVisited();
    auto p = std::make_unique<SolitairePosition>(*start);
    for (int turn = 0; turn < 64; ++turn) {
        const SolitaireMove move = ChooseUnvisitedMove(*p);
        if (move == NoMove) break;
        list.count = GenerateMoves(*p, list);
        FUZZ_CHECK(Listed(list, move));
        ApplyMove(*p, move);
    }
    return 0;
}
