// Dravelo's turn carried from pass to pass, as the host runs it: boards that arrive after
// its drags (with the opponent's reply or not), drags lost on their way (the board as it
// was), boards changing under a pending capture (a new game, any pieces at all), squares
// still moving, the indicator in the player's colour or not, and time passing between
// the passes. The turn's state is under test, not the search: the move is picked from
// the turn's own list by the input. After every pass:
//  - a drag was made exactly when a move was counted, and only from a square of the
//    player's to an empty one;
//  - a settled board in the player's colour that offers the player any move gets a drag
//    (the turn never waits for good), unless the turn asks to end;
//  - it asks to end only after five drags or more and two seconds;
//  - a capture left pending after a settled board names a square of the player's from
//    which a jump is listed.
#include <bit>

#include "checkers/board_reader.h"
#include "checkers/engine/board.h"
#include "checkers/engine/moves.h"
#include "checkers/engine/search.h"
#include "checkers/turn.h"
#include "desk.h"
#include "fuzz_input.h"
#include "tests/support/test_screen.h"

using namespace checkers;
using framework::PixelColour;

namespace {

FuzzInput* input = nullptr;

constexpr framework::WindowRect Game{3, 2, 3 + 500, 2 + 410};
constexpr uint32_t Opening0 = 0xFFF00000, Opening1 = 0x00000FFF;

// What the screen shows: the player's pieces (side 0) and the opponent's, the kings of
// both, whether a square is still moving, and the indicator.
struct Shown {
    uint32_t player, opponent, kings;
    int32_t moving;  // a square in the moving colour, or -1
    bool playersTurn;
};

void Paint(TestScreen& screen, const Shown& shown, bool playerLight) {
    const PixelColour man[2] = {LightManColour, RedManColour}, king[2] = {LightKingColour, RedKingColour};
    const int mine = playerLight ? 0 : 1;
    screen.Set(Game.left + IndicatorPoint.x, Game.top + IndicatorPoint.y,
               shown.playersTurn ? man[mine] : PixelColour{0x909090});
    for (int32_t s = 0; s < SquareCount; ++s) {
        const uint32_t bit = SquareBit[s];
        PixelColour colour = 0x2e5e34;  // an empty dark square
        if (shown.player & bit) colour = (shown.kings & bit) ? king[mine] : man[mine];
        if (shown.opponent & bit) colour = (shown.kings & bit) ? king[1 - mine] : man[1 - mine];
        if (s == shown.moving) colour = UnsettledColour;
        const framework::ScreenPoint p = SquarePoint(s);
        screen.Set(Game.left + p.x, Game.top + p.y, colour);
    }
}

// The opponent's reply on the position the player's move left: a random move, and its
// jumps on to their end.
void OpponentReplies(CheckersPosition& position) {
    MoveList list;
    for (int32_t jumps = 0; jumps < 12 && (position.flags & SideToMoveBit); ++jumps) {
        const int32_t count = ListMoves(position, list);
        if (count == 0) return;
        MakeMove(position, list[input->Byte() % count]);
    }
}

int32_t Buttons() {
    int32_t n = 0;
    for (const desk::InputEvent& e : desk::TheDesk().Inputs()) n += e.kind == desk::InputEvent::LeftUp;
    return n;
}

}  // namespace

namespace checkers {

// The search's place: any move of the list, as the input picks it.
CheckersMove ChooseMove(const CheckersPosition&, MoveList& list, int32_t count, int32_t) {
    return list[input->Byte() % count];
}

}  // namespace checkers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestScreen screens[2] = {TestScreen(520, 420, 16), TestScreen(520, 420, 32)};
    FuzzInput in(data, size);
    input = &in;
    TestScreen& screen = screens[in.Bit()];
    const bool playerLight = in.Bit();
    desk::TheDesk().Reset({16, 16, 32, 0});  // a small screen: the turn reads its own
    ResetCheckersPlay();

    Shown shown{Opening0, Opening1, 0, -1, true};
    uint32_t madeBefore = 0;
    int32_t dragsBefore = 0;
    for (int pass = 0; pass < 40 && in.Remaining() > 0; ++pass) {
        // What the game shows this pass.
        switch (in.Byte() % 8) {
        case 0:
        case 1:
        case 2: {  // the last drag arrived: the turn's own position, the opponent's reply or not
            CheckersPosition after = TheCheckersPlay().position;
            if (in.Bit()) OpponentReplies(after);
            shown = {after.side0Pieces, after.side1Pieces, after.kings, -1, true};
            break;
        }
        case 3:
        case 4: break;                                             // the drag was lost: the board as it was
        case 5: shown = {Opening0, Opening1, 0, -1, true}; break;  // a new game
        case 6: {                                                  // any pieces at all
            const uint32_t player = in.Take<uint32_t>() & in.Take<uint32_t>();
            const uint32_t opponent = in.Take<uint32_t>() & in.Take<uint32_t>() & ~player;
            shown = {player, opponent, in.Take<uint32_t>() & (player | opponent), -1, true};
            break;
        }
        case 7: shown.moving = in.Byte() % SquareCount; break;
        }
        if (in.Byte() % 8 == 0) shown.playersTurn = false;
        Paint(screen, shown, playerLight);

        framework::RunSettings settings{};
        framework::CursorGlide glide{};
        const framework::TurnVerdict verdict = CheckersTurn(Game, screen.Frame(), settings, glide);
        const CheckersPlay& play = TheCheckersPlay();
        const int32_t drags = Buttons();
        FUZZ_CHECK(drags - dragsBefore == int32_t(play.movesMade - madeBefore));
        FUZZ_CHECK(drags - dragsBefore <= 1);
        const bool dragged = drags > dragsBefore;

        const bool readable = shown.playersTurn && shown.moving < 0;
        if (dragged) {
            FUZZ_CHECK(readable);
            const CheckersPosition& from = play.beforeDrag;
            FUZZ_CHECK(from.side0Pieces == shown.player && from.side1Pieces == shown.opponent);
            const uint32_t left = from.side0Pieces & ~play.position.side0Pieces;
            const uint32_t reached = play.position.side0Pieces & ~from.side0Pieces;
            FUZZ_CHECK(std::has_single_bit(left) && std::has_single_bit(reached));
            FUZZ_CHECK((reached & (shown.player | shown.opponent)) == 0);
        }
        if (readable && !dragged && verdict == framework::TurnVerdict::GoOn) {
            MoveList list;
            const CheckersPosition board{shown.player, shown.opponent, shown.kings, 0};
            FUZZ_CHECK(ListMoves(board, list) == 0);
        }
        if (verdict != framework::TurnVerdict::GoOn) {
            FUZZ_CHECK(verdict == framework::TurnVerdict::QuitAfterPass);
            FUZZ_CHECK(play.movesMade >= 5 && desk::TheDesk().NowMs() >= 2000);
            break;
        }
        // (A board still moving leaves the masks it read in the position: the next settled
        // one is looked at anew.)
        if (readable && (play.position.flags & CapturePendingBit)) {
            FUZZ_CHECK((play.position.flags & SideToMoveBit) == 0);
            FUZZ_CHECK(play.position.side0Pieces & SquareBit[PendingSquare(play.position.flags)]);
            MoveList list;
            FUZZ_CHECK(ListMoves(play.position, list) > 0);
        }
        madeBefore = play.movesMade;
        dragsBefore = drags;
        Sleep(uint32_t(in.InRange(0, 700)));
    }
    return 0;
}
