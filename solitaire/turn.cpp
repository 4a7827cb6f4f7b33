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

// Acting at once, the key that deals anew.
constexpr uint16_t NewDealKey = VK_F2;

void GestureSent(const SolitairePosition& read) {
    play.awaitingRedraw = true;
    play.gestureRead = read;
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

framework::TurnVerdict SolitaireTurn(const framework::WindowRect& game, const framework::ScreenFrame& frame,
                                     const framework::RunSettings& settings, framework::CursorGlide& glide) {
    // 1. The winning move has been made.
    if (play.gameComplete) return framework::TurnVerdict::EndNow;

    // 2. No table, no move.
    if (!ReadTable(game, frame, play.position, play.layout)) return framework::TurnVerdict::GoOn;
    play.read = play.position;
    if (play.awaitingRedraw) {
        const bool unchanged = std::memcmp(&play.read, &play.gestureRead, sizeof play.read) == 0;
        if (unchanged && GetTickCount() - play.gestureMs < RedrawWaitMs) return framework::TurnVerdict::GoOn;
        play.awaitingRedraw = false;
    }
    const framework::ScreenPoint origin = {play.layout.originX, play.layout.originY};

    // 3. The first move that leads to a position not yet met in this deal.
    const SolitaireMove move = ChooseUnvisitedMove(play.position);

    // 4. Nothing new to try: a new deal, and nothing of this one counts any more.
    if (move == NoMove) {
        if (settings.glideEnabled) {
            glide.targets[0] = {origin.x + NewDealPress.x, origin.y + NewDealPress.y};
            glide.targets[1] = {origin.x + NewDealRelease.x, origin.y + NewDealRelease.y};
            glide.leg = 0;
            framework::BeginGlide(glide, glide.targets[0], settings.glideFactor);
        } else {
            framework::TapKey(NewDealKey);
        }
        ClearVisited();
        GestureSent(play.read);
        return framework::TurnVerdict::GoOn;
    }

    // 5. The move's gesture.
    MovePointPair points = MovePoints(play.position, move, play.layout, settings.glideEnabled);
    const framework::ScreenPoint press = {origin.x + points.press.x, origin.y + points.press.y};
    const framework::ScreenPoint release = {origin.x + points.release.x, origin.y + points.release.y};
    ApplyMove(play.position, move);
    const bool won = IsWon(play.position);
    GestureSent(play.read);
    if (!settings.glideEnabled) {
        framework::MoveCursorTracked(press.x, press.y);
        framework::MouseLeftDown();
        framework::MoveCursorTracked(release.x, release.y);
        framework::MouseLeftUp();
        return won ? framework::TurnVerdict::EndNow : framework::TurnVerdict::GoOn;
    }
    glide.targets[0] = press;
    glide.targets[1] = release;
    glide.leg = 0;
    framework::BeginGlide(glide, press, settings.glideFactor);
    if (won) play.gameComplete = true;
    return framework::TurnVerdict::GoOn;
}

const SolitairePlay& TheSolitairePlay() { return play; }

}  // namespace solitaire
