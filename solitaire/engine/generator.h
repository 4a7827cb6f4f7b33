#pragma once
// The move generator. Its fixed order of preference is the whole playing
// strategy: the move choice takes the first listed move that leads somewhere new.

#include <cstdint>

#include "solitaire/engine/moves.h"
#include "solitaire/engine/position.h"

namespace solitaire {

// Room in a move list. A position that keeps the record's invariants and
// holds each card at most once gives fewer than 200 moves.
inline constexpr int MoveListCapacity = 598;

struct SolitaireMoveList {
    SolitaireMove moves[MoveListCapacity];
    int32_t count;
};

// Fills the list from its first entry in order of preference and returns the
// number of moves (0 when there is none); the position is only read.
// Appending stops once the list holds MoveListCapacity moves, so nothing is
// ever written beyond it, whatever the position. Counts beyond the record's
// room and bytes that are no card code are read as if clamped (a count to its
// room, a byte to 0), so no read leaves the record or a card table either.
int32_t GenerateMoves(const SolitairePosition& position, SolitaireMoveList& list);

}  // namespace solitaire
