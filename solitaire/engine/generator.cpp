#include "solitaire/engine/generator.h"

#include "solitaire/engine/move_order.h"

namespace solitaire {

int32_t GenerateMoves(const SolitairePosition& position, SolitaireMoveList& list) {
    list.count = 0;
    // Appends while there is room; past MoveListCapacity further moves are dropped.
    move_order::OfferMoves(position, [&list](SolitaireMove move) {
        if (list.count < MoveListCapacity) {
            list.moves[list.count++] = move;
        }
        return false;
    });
    return list.count;
}

}  // namespace solitaire
