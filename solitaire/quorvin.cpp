#include "solitaire/quorvin.h"

#include "solitaire/engine/visited.h"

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
    .startUp = nullptr,
    .firstSight = FirstSight,
    .turn = nullptr,  // the table reader and turn driver come with the screen side
    .actStep = nullptr,
    .arrival = nullptr,
};

}  // namespace

const PlayerProfile& QuorvinProfile() { return Quorvin; }

}  // namespace solitaire
