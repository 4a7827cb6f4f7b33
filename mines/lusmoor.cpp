#include "mines/lusmoor.h"

namespace {

const PlayerProfile Lusmoor = {
    .defaultTitle = "Minesweeper",
    .ownWindowTitle = "Lusmoor (Alt-Tab to quit)",
    .glide = GlideKind::Click,
    .glidePauseMs = 15,
    .endOfPassPauseMs = 0,
    .userMovementGuard = false,
    .cursorBackAtEnd = true,
    .colours = ColourNormalisation::Raw,
    .startUp = nullptr,
    .firstSight = nullptr,
    .turn = nullptr,
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

const PlayerProfile& LusmoorProfile() { return Lusmoor; }
