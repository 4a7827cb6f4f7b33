// Dravelo: plays checkers in the window "Internet Checkers". It never glides.
#include "framework/host.h"
#include "platform_api.h"

namespace {

const PlayerProfile Dravelo = {
    .defaultTitle = "Internet Checkers",
    .ownWindowTitle = "Dravelo (Alt-Tab to quit)",
    .glide = GlideKind::None,
    .glidePauseMs = 0,
    .endOfPassPauseMs = 10,
    .userMovementGuard = false,
    .cursorBackAtEnd = false,
    .colours = ColourNormalisation::Raw,
    .startUp = nullptr,
    .firstSight = nullptr,
    .turn = nullptr,
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) { return RunPlayer(Dravelo, arguments); }
