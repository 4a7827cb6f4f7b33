#include "checkers/turn.h"

#include "checkers/board_reader.h"
#include "checkers/engine/search.h"
#include "framework/input.h"
#include "platform_api.h"

namespace checkers {

using namespace framework;

namespace {

// A drag after which the board shows what it showed before never reached the game. One
// now and then is lost on its way and is simply made again; when every drag for this
// long, and this many in a row, changed nothing, the window only looks like the game (a
// picture of a board, a game that takes no input) and Dravelo ends, as on a picture it
// cannot read.
constexpr int32_t UnchangedDragsToEnd = 5;
constexpr uint32_t UnchangedDragsForMs = 2000;

// A drag lost on its way is made again with the same move. A move after which the board
// stayed as it was this many times running is one the game will not take (Dravelo began
// in the middle of a multiple jump and, not knowing which piece must go on, chose
// another; or the game's rules see the board otherwise): it is left out of the list
// until the board changes, and the next best move is tried.
constexpr int32_t RefusalsBeforeAnother = 3;

CheckersPlay play;

bool Refused(CheckersMove move) {
    return (play.refusedByDirection[MoveDirection(move)] & SquareBit[MoveSquare(move)]) != 0;
}

void ForgetRefusals() {
    for (uint32_t& squares : play.refusedByDirection) squares = 0;
    play.sameMoveRefusals = 0;
}

// Leaves the refused moves out of the list's first `count`; all of them, when every one
// was refused, are tried again from the start.
int32_t WithoutRefused(MoveList& list, int32_t count) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (!Refused(list[i])) list[kept++] = list[i];
    if (kept > 0) return kept;
    ForgetRefusals();
    return count;
}

}  // namespace

void ResetCheckersPlay() { play = CheckersPlay{}; }

const CheckersPlay& TheCheckersPlay() { return play; }

CheckersMove DraveloChoice(const CheckersPosition& position, MoveList& list, int32_t count) {
    return ChooseMove(position, list, count, PlayerSearchDepth);
}

TurnVerdict CheckersTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                         CursorGlide& glide) {
    return CheckersTurnWith(game, frame, settings, glide, DraveloChoice);
}

TurnVerdict CheckersTurnWith(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                             CursorGlide& glide, MoveChoice choose) {
    (void)settings;
    (void)glide;
    // 1. Only while the indicator shows one of the player's colours.
    const IndicatorReading indicator = ReadIndicator(game, frame);
    if (indicator == IndicatorReading::NoMove) return TurnVerdict::GoOn;

    // 2, 3, 4. Side 0 to move, a pending capture kept; the board as it shows, unless a
    // square is still moving.
    CheckersPosition& position = play.position;
    position.flags &= ~SideToMoveBit;
    if (!ReadSquares(game, frame, position)) return TurnVerdict::GoOn;

    // 5. The reader gives light as side 0; the player's own colour must be.
    if (indicator == IndicatorReading::PlayerRed) {
        const uint32_t light = position.side0Pieces;
        position.side0Pieces = position.side1Pieces;
        position.side1Pieces = light;
    }

    // A drag after which the board shows exactly what it showed before never arrived (it
    // was lost on its way): the turn is where it was, a pending capture included. Every
    // move that arrives changes the board, and the opponent cannot move while the
    // indicator shows the player's colour. Without this, a lost drag that was to go on
    // with a multiple jump would leave the turn passed in the game position, and a list of
    // every capture could choose another piece for good while the game waits for this one.
    if (play.dragPending) {
        const CheckersPosition& was = play.beforeDrag;
        const bool unchanged = position.side0Pieces == was.side0Pieces && position.side1Pieces == was.side1Pieces &&
                               position.kings == was.kings;
        play.dragPending = false;
        if (!unchanged) {
            play.unchangedDrags = 0;
            ForgetRefusals();
        } else {
            position.flags = was.flags & ~SideToMoveBit;
            if (play.unchangedDrags++ == 0) play.firstUnchangedDragMs = GetTickCount();
            if (play.unchangedDrags >= UnchangedDragsToEnd &&
                GetTickCount() - play.firstUnchangedDragMs >= UnchangedDragsForMs)
                return TurnVerdict::QuitAfterPass;
            if (++play.sameMoveRefusals >= RefusalsBeforeAnother) {
                play.refusedByDirection[MoveDirection(play.lastDragged)] |= SquareBit[MoveSquare(play.lastDragged)];
                play.sameMoveRefusals = 0;
            }
        }
    }

    // A jump that was to go on names the square it landed on. If the board shows no piece
    // of the player's there, the drag never arrived and the jump is still to be made.
    // Kept pending, the capture would offer only jumps from that empty square, and none
    // at all when a king was to go on backwards: the player would wait for good.
    if ((position.flags & CapturePendingBit) && !(position.side0Pieces & SquareBit[PendingSquare(position.flags)]))
        position.flags = 0;

    // 6, 7. The move. A board the screen shows may hold any number of pieces; the move
    // list has room for every move of 32 pieces.
    int32_t count = ListMoves(position, play.moves);
    // A capture pending from which no jump can be listed: the board changed under it (a
    // new game began in the middle of a multiple jump, and another of the player's pieces
    // stands on that square). Kept, it would offer nothing in every pass for good; the
    // whole board is listed instead.
    if (count == 0 && (position.flags & CapturePendingBit)) {
        position.flags = 0;
        count = ListMoves(position, play.moves);
    }
    if (count == 0) return TurnVerdict::GoOn;
    count = WithoutRefused(play.moves, count);
    const CheckersMove move = choose(position, play.moves, count);
    if (move != play.lastDragged) play.sameMoveRefusals = 0;
    play.lastDragged = move;

    // 8, 9. Drag from the piece to the square it ends on: the neighbour for a step, the
    // square behind it for a jump.
    const int32_t from = MoveSquare(move);
    const int32_t direction = MoveDirection(move);
    int32_t target = Neighbour[from][direction];
    if ((position.side0Pieces | position.side1Pieces) & SquareBit[target]) target = Neighbour[target][direction];
    const ScreenPoint a = SquarePoint(from), b = SquarePoint(target);
    play.beforeDrag = position;
    play.dragPending = true;
    DragAndRestore(game.left + a.x, game.top + a.y, game.left + b.x, game.top + b.y);

    // 10. The same move on the game position: the turn passes, or a capture stays
    // pending on the landing square for the next pass.
    MakeMove(position, move);
    ++play.movesMade;
    return TurnVerdict::GoOn;
}

}  // namespace checkers
