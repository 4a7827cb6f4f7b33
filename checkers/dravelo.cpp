#include "checkers/dravelo.h"

#include "checkers/engine/board.h"
#include "platform_api.h"

namespace checkers {

using namespace framework;

namespace {

// The board tables, the opening position, and the search's generator seeded from the
// clock so that games differ from run to run.
void StartUp() { InitBoard(GetTickCount()); }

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
    .turn = nullptr,  // the board reader and turn driver come with the screen side
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

const PlayerProfile& DraveloProfile() { return Dravelo; }

}  // namespace checkers
