#include "checkers/engine/moves.h"

namespace checkers {

void SetScoreValues(uint32_t rootSide) {
    const int32_t sign = rootSide == 0 ? 1 : -1;
    Engine.manCaptureValue = 2 * sign;
    Engine.kingCaptureValue = 3 * sign;
    Engine.promotionValue = sign;
}

}  // namespace checkers
