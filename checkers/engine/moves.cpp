#include "checkers/engine/moves.h"

namespace checkers {

void SetScoreValues(uint32_t rootSide) {
    const int32_t sign = rootSide == 0 ? 1 : -1;
    Engine.manCaptureValue = 2 * sign;
    Engine.kingCaptureValue = 3 * sign;
    Engine.promotionValue = sign;
}

bool ListedGainRange(const CheckersPosition& position, int32_t& lowest, int32_t& highest) {
    MoveList list;
    const int32_t count = ListMoves(position, list);
    if (count == 0) return false;
    lowest = highest = MoveGain(position, list[0]);
    for (int32_t i = 1; i < count; ++i) {
        const int32_t g = MoveGain(position, list[i]);
        lowest = g < lowest ? g : lowest;
        highest = g > highest ? g : highest;
    }
    return true;
}

}  // namespace checkers
