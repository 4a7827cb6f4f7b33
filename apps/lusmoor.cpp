// Lusmoor: plays the mine-finding game in the window "Minesweeper".
#include "framework/host.h"
#include "platform_api.h"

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

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) { return RunPlayer(Lusmoor, arguments); }
