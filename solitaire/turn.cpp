#include "solitaire/turn.h"

#include <cstring>

#include "framework/input.h"
#include "platform_api.h"
#include "solitaire/engine/visited.h"

namespace solitaire {

namespace {

SolitairePlay play;

// Row 48 below an anchor row is where a gesture takes hold of a card; 8 below it, a
// card covered by others.
constexpr int32_t TopRowHold = 96;
constexpr int32_t ColumnHold = 198;   // 48 below a column's first anchor row (150)
constexpr int32_t CoveredHold = 158;  // 8 below it

// A game redraws within a few milliseconds of a gesture, even under an emulator on a
// busy machine; a table unchanged for longer than this means the game refused it.
constexpr uint32_t RedrawWaitMs = 200;
// After the winning gesture, how long a table that shows neither the win nor the move
// still to make (one that cannot be read, say) is waited for.
constexpr uint32_t WinShownWaitMs = 1000;
// A winning gesture, or a new deal, that the table shows lost (a click lost on its way)
// is made again, up to this many times in all. A window whose new deals all change
// nothing is no game that answers.
constexpr uint8_t GestureAttempts = 5;

// Acting at once, the key that deals anew.
constexpr uint16_t NewDealKey = VK_F2;

bool Same(const SolitairePosition& a, const SolitairePosition& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void GestureSent(Gesture gesture, SolitaireMove move) {
    play.gesture = gesture;
    play.gestureMove = move;
    play.gestureRead = play.read;
    play.gestureMs = GetTickCount();
}

int32_t ColumnX(int32_t pitch, int32_t k) { return (k + 1) * pitch - 36; }

}  // namespace

MovePointPair MovePoints(const SolitairePosition& position, SolitaireMove move, const TableLayout& layout,
                         bool glideEnabled) {
    const int32_t c = layout.columnPitch;
    // The generator gives operands in range; the remainders only keep a stray code's
    // reads inside the record.
    const uint8_t b = MoveOperand1(move) % ColumnCount, cc = MoveOperand2(move), d = MoveOperand3(move) % ColumnCount;
    const auto& fd = position.faceDownCount;
    const auto& fu = position.faceUpCount;
    auto foundationX = [&](uint8_t card) { return (layout.pileOfSuit[CardSuit[card % CardCount]] % 4 + 4) * c - 36; };
    const framework::ScreenPoint wasteHold = {2 * c - 11, TopRowHold};
    const framework::ScreenPoint stockHold = {c - 36, TopRowHold};

    switch (MoveKind(move)) {
    case TurnUp: {
        const framework::ScreenPoint p = {ColumnX(c, b), ColumnHold + 3 * fd[b]};
        return {p, p};
    }
    case WasteToFoundation: {
        const uint8_t top = position.stockWaste[(StockWasteBytes - position.wasteCount) % StockWasteBytes];
        return {wasteHold, {foundationX(top), TopRowHold}};
    }
    case ColumnToFoundation: {
        const uint8_t top = position.faceUp[b][(fu[b] + SlotsPerColumn - 1) % SlotsPerColumn];
        return {{ColumnX(c, b), ColumnHold - 15 + 3 * fd[b] + 15 * fu[b]}, {foundationX(top), TopRowHold}};
    }
    case FoundationToColumn: {
        const uint8_t suit = MoveOperand1(move) % SuitCount, to = cc % ColumnCount;
        return {{(layout.pileOfSuit[suit] % 4 + 4) * c - 36, TopRowHold},
                {ColumnX(c, to), ColumnHold + 3 * fd[to] + 15 * fu[to]}};
    }
    case ColumnToColumn:
        if (cc + 1 == fu[b]) {
            return {{ColumnX(c, b), ColumnHold + 3 * fd[b] + 15 * cc},
                    {ColumnX(c, d), ColumnHold + 3 * fd[d] + 15 * fu[d]}};
        }
        return {{ColumnX(c, b), CoveredHold + 3 * fd[b] + 15 * cc},
                {ColumnX(c, d), CoveredHold + 3 * fd[d] + 15 * fu[d]}};
    case WasteToColumn: return {wasteHold, {ColumnX(c, b), ColumnHold - 15 + 3 * fd[b] + 15 * fu[b]}};
    case Draw:
    case TurnWasteOver:
        // Gliding, the release lands a little away from the press, as a hand's would.
        return {stockHold, glideEnabled ? framework::ScreenPoint{c - 24, TopRowHold + 4} : stockHold};
    default: return {stockHold, stockHold};
    }
}

void ResetSolitairePlay() { play = SolitairePlay{}; }

namespace {

// A gesture that never went out (the game was covered, moved or minimized under it):
// what it would have done is undone, and the turn waits for a table it can play on.
framework::TurnVerdict GivenUp() {
    if (play.gesture == Gesture::Move || play.gesture == Gesture::WinningMove) {
        SolitairePosition planned = play.gestureRead;
        ApplyMove(planned, play.gestureMove);
        ForgetLatestVisited(planned);  // the move may be chosen again
    }
    play.gesture = Gesture::None;
    play.clearOnceMade = false;
    play.glideUnderWay = false;
    play.lastReadValid = false;
    return framework::TurnVerdict::ReadNothing;
}

// The gesture of a move made from the table as read: at once, or handed to the glide.
// False when, acting at once, it was given up.
bool MakeGesture(SolitaireMove move, const framework::RunSettings& settings, framework::CursorGlide& glide) {
    const MovePointPair points = MovePoints(play.read, move, play.layout, settings.glideEnabled);
    const framework::ScreenPoint origin = {play.layout.originX, play.layout.originY};
    const framework::ScreenPoint press = {origin.x + points.press.x, origin.y + points.press.y};
    const framework::ScreenPoint release = {origin.x + points.release.x, origin.y + points.release.y};
    if (!settings.glideEnabled) return framework::DragTracked(press, release);
    glide.targets[0] = press;
    glide.targets[1] = release;
    glide.leg = 0;
    glide.givenUp = false;
    framework::BeginGlide(glide, press, settings.glideFactor);
    play.glideUnderWay = true;
    return true;
}

// The new-deal gesture: F2 at once, the game's menu while gliding. Once it has gone
// out, nothing of the old deal counts any more.
void AskForNewDeal(const framework::RunSettings& settings, framework::CursorGlide& glide) {
    if (settings.glideEnabled) {
        const framework::ScreenPoint origin = {play.layout.originX, play.layout.originY};
        glide.targets[0] = {origin.x + NewDealPress.x, origin.y + NewDealPress.y};
        glide.targets[1] = {origin.x + NewDealRelease.x, origin.y + NewDealRelease.y};
        glide.leg = 0;
        glide.givenUp = false;
        framework::BeginGlide(glide, glide.targets[0], settings.glideFactor);
        play.clearOnceMade = true;
        play.glideUnderWay = true;
    } else {
        framework::TapKey(NewDealKey);
        ClearVisited();
    }
    GestureSent(Gesture::NewDeal, NoMove);
}

}  // namespace

SolitaireMove QuorvinChoice(const SolitairePosition& read, const TableLayout&, const framework::ScreenFrame&) {
    return ChooseUnvisitedMove(read);
}

framework::TurnVerdict SolitaireTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                     const framework::RunSettings& settings, framework::CursorGlide& glide) {
    return SolitaireTurnWith(game, frame, settings, glide, QuorvinChoice);
}

framework::TurnVerdict SolitaireTurnWith(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                         const framework::RunSettings& settings, framework::CursorGlide& glide,
                                         MoveChoice choose) {
    using framework::TurnVerdict;
    const uint32_t now = GetTickCount();

    // 1. A drag the glide gave up never reached the game. One that went out did so
    // just now, at the release: the game's redraw is waited for from there.
    if (glide.givenUp && play.gesture != Gesture::None) {
        glide.givenUp = false;
        return GivenUp();
    }
    if (play.glideUnderWay) {
        play.glideUnderWay = false;
        play.gestureMs = now;
        if (play.gesture == Gesture::WinningMove) play.winMs = now;
    }
    // Gliding, the new deal's drag has gone out: nothing of the old deal counts now.
    if (play.clearOnceMade) {
        play.clearOnceMade = false;
        ClearVisited();
    }

    // 2. No table, no move. Right after a gesture the picture may be half redrawn: one
    // more look. After the winning gesture, a table that stays unreadable ends the run;
    // the wait counts only while the game is on the screen (a minimized window lies far
    // off its top-left corner).
    if (play.gesture == Gesture::WinningMove && (game.right <= 0 || game.bottom <= 0)) play.winMs = now;
    if (!ReadTable(game, frame, play.position, play.layout)) {
        const bool settling =
            play.lastReadValid && play.gesture != Gesture::None && now - play.gestureMs < RedrawWaitMs;
        play.lastReadValid = false;
        if (play.gesture == Gesture::WinningMove && now - play.winMs >= WinShownWaitMs) return TurnVerdict::EndNow;
        return settling ? TurnVerdict::LookAgain : TurnVerdict::ReadNothing;
    }
    play.read = play.position;
    const bool steady = play.lastReadValid && Same(play.read, play.lastRead);
    play.lastRead = play.read;
    play.lastReadValid = true;

    // 3. The winning move shows on the table: the deal is done.
    if (play.gesture == Gesture::WinningMove && IsWon(play.read)) return TurnVerdict::EndNow;

    // 4. After a gesture: the table as it was is the picture from before it, until the
    // game must have redrawn. Then the gesture counts as refused (or lost): a new deal
    // that changed nothing means the window is no game that answers; a winning move is
    // made again.
    if (play.gesture != Gesture::None && Same(play.read, play.gestureRead)) {
        if (now - play.gestureMs < RedrawWaitMs) return TurnVerdict::GoOn;
        if (play.gesture == Gesture::NewDeal || play.gesture == Gesture::WinningMove) {
            if (play.attempts >= GestureAttempts) return TurnVerdict::EndNow;
            if (!steady) return TurnVerdict::LookAgain;
            ++play.attempts;
            if (play.gesture == Gesture::NewDeal) {
                AskForNewDeal(settings, glide);
                return TurnVerdict::GoOn;
            }
            if (!MakeGesture(play.gestureMove, settings, glide)) return GivenUp();
            GestureSent(Gesture::WinningMove, play.gestureMove);
            play.winMs = play.gestureMs;
            return TurnVerdict::GoOn;
        }
    }
    if (play.gesture == Gesture::WinningMove) {
        if (now - play.winMs >= WinShownWaitMs) return TurnVerdict::EndNow;
        return steady ? TurnVerdict::GoOn : TurnVerdict::LookAgain;
    }

    // 5. Only a table that reads the same twice in a row is played on.
    if (!steady) return TurnVerdict::LookAgain;
    play.gesture = Gesture::None;

    // 6. The move: Quorvin's own choice is the first that leads to a position not yet
    // met in this deal.
    const SolitaireMove move = choose(play.position, play.layout, frame);

    // 7. Nothing new to try: a new deal, and nothing of this one counts any more.
    if (move == NoMove) {
        play.attempts = 1;
        AskForNewDeal(settings, glide);
        return TurnVerdict::GoOn;
    }

    // 8. The move's gesture; a move that completes the deal is watched until the table
    // shows it.
    ApplyMove(play.position, move);
    const Gesture gesture = IsWon(play.position) ? Gesture::WinningMove : Gesture::Move;
    GestureSent(gesture, move);
    if (!MakeGesture(move, settings, glide)) return GivenUp();
    if (gesture == Gesture::WinningMove) {
        play.attempts = 1;
        play.winMs = play.gestureMs;
    }
    return TurnVerdict::GoOn;
}

const SolitairePlay& TheSolitairePlay() { return play; }

}  // namespace solitaire
