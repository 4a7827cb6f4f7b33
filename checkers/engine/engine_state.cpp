#include "checkers/engine/engine_state.h"

namespace checkers {

EngineState Engine;

namespace {
// A zeroed chain head would point at entry 0, so the table is emptied before
// anything can probe it.
const bool engineResetAtStart = (ResetEngine(), true);
}  // namespace

void ResetEngine() {
    Engine.manCaptureValue = 0;
    Engine.kingCaptureValue = 0;
    Engine.promotionValue = 0;
    for (SideGains& gains : Engine.sideGains) gains = {0, 0, 0, true, true, 0, 0};
    for (int32_t i = 0; i <= MaxRootDepth; ++i) {
        Engine.winScore[i] = 0;
        Engine.lossScore[i] = 0;
    }
    Engine.tableDepthFloor = 0;
    Engine.searchNodeCount = 0;
    Engine.random = framework::Random15{};
    ClearTable(MaxRootDepth);
}

}  // namespace checkers
