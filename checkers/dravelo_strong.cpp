#include "checkers/dravelo_strong.h"

#include <bit>
#include <cstdlib>

#include "checkers/dravelo.h"
#include "checkers/engine/strong_move.h"
#include "checkers/turn.h"

namespace checkers {

using namespace framework;

namespace {

// Pieces on the board at the last choice: a game only loses pieces, so more of them
// means a new game, whose positions the engine must not take for repetitions.
int32_t piecesAtLastChoice = 0;

int32_t Pieces(const CheckersPosition& position) {
    return std::popcount(position.side0Pieces) + std::popcount(position.side1Pieces);
}

CheckersMove StrongMoveChoice(const CheckersPosition& position, MoveList& list, int32_t count) {
    if (Pieces(position) > piecesAtLastChoice) ForgetStrongGame();
    piecesAtLastChoice = Pieces(position);
    return ChooseStrongMove(position, list, count);
}

TurnVerdict StrongCheckersTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                               CursorGlide& glide) {
    return CheckersTurnWith(game, frame, settings, glide, StrongMoveChoice);
}

// The move's thinking time: DRAVELO_MOVE_MS when it is a whole number of 1 to 60000
// (tests and matches on the desk think less), else a second.
int32_t MoveMilliseconds() {
    const char* text = std::getenv("DRAVELO_MOVE_MS");
    if (!text || !*text) return StrongPlayerMoveMs;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    return *end == '\0' && ms >= 1 && ms <= 60000 ? int32_t(ms) : StrongPlayerMoveMs;
}

void StartUp() {
    DraveloProfile().startUp();
    InitStrongEngine();
    StrongLimits limits;
    limits.moveMilliseconds = MoveMilliseconds();
    SetStrongPlayerLimits(limits);
    piecesAtLastChoice = 0;
}

}  // namespace

const PlayerProfile& DraveloStrongProfile() {
    static const PlayerProfile strong = [] {
        PlayerProfile profile = DraveloProfile();
        profile.startUp = StartUp;
        profile.turn = StrongCheckersTurn;
        return profile;
    }();
    return strong;
}

}  // namespace checkers
