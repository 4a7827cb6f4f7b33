// Quorvin: plays Klondike, three cards per draw, in the window "Solitaire".
#include "framework/host.h"
#include "platform_api.h"

namespace {

const PlayerProfile Quorvin = {
    .defaultTitle = "Solitaire",
    .ownWindowTitle = "Quorvin (Alt-Tab to quit)",
    .glide = GlideKind::Drag,
    .glidePauseMs = 1,
    .endOfPassPauseMs = 0,
    .userMovementGuard = true,
    .cursorBackAtEnd = true,
    .colours = ColourNormalisation::LowBitsSet,
    .startUp = nullptr,
    .firstSight = nullptr,
    .turn = nullptr,
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) { return RunPlayer(Quorvin, arguments); }
