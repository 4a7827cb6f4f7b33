// Dravelo's engine on any four words: listing, playing and valuing every move stays
// inside the tables, a move's gain is what playing it gives, a well-formed position
// stays well formed with no piece created, and a shallow search picks a listed move.
#include <bit>

#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/search.h"
#include "fuzz_input.h"

using namespace checkers;

namespace {

// The form the engine documents: disjoint sides, kings among the pieces, and flags with
// no stray bits, a pending capture naming a square of the side to move.
bool WellFormed(const CheckersPosition& p) {
    if ((p.side0Pieces & p.side1Pieces) != 0 || (p.kings & ~(p.side0Pieces | p.side1Pieces)) != 0) return false;
    if (!(p.flags & CapturePendingBit)) return (p.flags & ~SideToMoveBit) == 0;
    const int32_t s = PendingSquare(p.flags);
    const uint32_t own = (p.flags & SideToMoveBit) ? p.side1Pieces : p.side0Pieces;
    return (p.flags & 0xFFFCu) == 0 && s >= 0 && s < SquareCount && (own & SquareBit[s]) != 0;
}

int Pieces(uint32_t mask) { return std::popcount(mask); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    CheckersPosition position{in.Take<uint32_t>(), in.Take<uint32_t>(), in.Take<uint32_t>(), in.Take<uint32_t>()};
    // Half the cases keep the documented form of the flags; the others keep any bits.
    if (in.Bit()) position.flags &= (position.flags & CapturePendingBit) ? 0x001F0003u : SideToMoveBit;
    Engine.random.Seed(in.Take<uint16_t>());
    SetScoreValues(in.Bit());

    MoveList list;
    const int32_t count = ListMoves(position, list);
    FUZZ_CHECK(count >= 0 && count <= MoveListCapacity);
    const bool wellFormed = WellFormed(position);
    const uint32_t mover = position.flags & SideToMoveBit;
    for (int32_t i = 0; i < count; ++i) {
        CheckersPosition after = position;
        const int32_t gain = MoveGain(position, list[i]);
        const int32_t made = MakeMove(after, list[i]);
        if (!wellFormed) continue;  // sides that overlap: only staying inside the tables counts
        FUZZ_CHECK(made == gain);
        FUZZ_CHECK(WellFormed(after));
        FUZZ_CHECK(Pieces(after.side0Pieces | after.side1Pieces) <=
                   Pieces(position.side0Pieces | position.side1Pieces));
        FUZZ_CHECK(Pieces(mover == 0 ? after.side0Pieces : after.side1Pieces) ==
                   Pieces(mover == 0 ? position.side0Pieces : position.side1Pieces));
        FUZZ_CHECK(Pieces(after.kings) >= Pieces(position.kings & (after.side0Pieces | after.side1Pieces)));
    }
    if (count == 0) return 0;

    const int32_t depth = in.InRange(-3, 3);
    MoveList shuffled = list;
    const CheckersMove chosen = ChooseMove(position, shuffled, count, depth);
    bool listed = false;
    for (int32_t i = 0; i < count; ++i) listed |= list[i] == chosen;
    FUZZ_CHECK(listed);
    return 0;
}
