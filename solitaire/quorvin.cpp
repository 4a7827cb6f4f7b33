#include "solitaire/quorvin.h"

#include "solitaire/engine/visited.h"
#include "solitaire/turn.h"

namespace solitaire {

using namespace framework;

namespace {

// A new game window starts a new deal: nothing produced before counts.
void FirstSight() { ClearVisited(); }

const PlayerProfile Quorvin = {
    .defaultTitle = GameWindowTitle,
    .ownWindowTitle = OwnWindowTitle,
    .glide = GlideKind::Drag,
    .glidePauseMs = 1,
    .endOfPassPauseMs = 0,
    .userMovementGuard = true,
    .cursorBackAtEnd = true,
    .colours = ColourNormalisation::LowBitsSet,
    .startUp = ResetSolitairePlay,
    .firstSight = FirstSight,
    .turn = SolitaireTurn,
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

const PlayerProfile& QuorvinProfile() { return Quorvin; }

}  // namespace solitaire
