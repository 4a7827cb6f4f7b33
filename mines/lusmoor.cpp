#include "mines/lusmoor.h"

#include "mines/turn.h"

namespace mines {

using namespace framework;

namespace {

const PlayerProfile Lusmoor = {
    .defaultTitle = GameWindowTitle,
    .ownWindowTitle = OwnWindowTitle,
    .glide = GlideKind::Click,
    .glidePauseMs = 15,
    .endOfPassPauseMs = 0,
    .userMovementGuard = false,
    .cursorBackAtEnd = true,
    .colours = ColourNormalisation::Raw,
    .startUp = ResetMinesPlay,
    .firstSight = StartMinesPlay,
    .turn = MinesTurn,
    .actStep = MinesActStep,
    .arrival = MinesArrival,
};

}  // namespace

const PlayerProfile& LusmoorProfile() { return Lusmoor; }

}  // namespace mines
