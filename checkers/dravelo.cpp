#include "checkers/dravelo.h"

#include "checkers/engine/board.h"
#include "checkers/turn.h"
#include "platform_api.h"

namespace checkers {

using namespace framework;

namespace {

// The search's generator seeded from the clock so that games differ from run to run,
// and the player's game position at the opening.
void StartUp() {
    InitBoard(GetTickCount());
    ResetCheckersPlay();
}

const PlayerProfile Dravelo = {
    .defaultTitle = GameWindowTitle,
    .ownWindowTitle = OwnWindowTitle,
    .glide = GlideKind::None,
    .glidePauseMs = 0,
    .endOfPassPauseMs = 10,
    .userMovementGuard = false,
    .cursorBackAtEnd = false,
    .colours = ColourNormalisation::Raw,
    .startUp = StartUp,
    .firstSight = nullptr,
    .turn = CheckersTurn,
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

const PlayerProfile& DraveloProfile() { return Dravelo; }

}  // namespace checkers
