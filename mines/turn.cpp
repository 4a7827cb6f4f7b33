#include "mines/turn.h"

#include "framework/input.h"
#include "mines/deduction.h"
#include "mines/field_reader.h"
#include "platform_api.h"

namespace mines {

using namespace framework;

namespace {

// Gliding off, a target is clicked once and then only pointed at while the game has
// not yet redrawn. A click can still be lost on its way (seen now and then under Wine
// on a busy machine), and the board then asks for the same target for ever. When the readings have gone on asking
// for it this long after the click, it is clicked again: far longer than any redraw,
// and harmless if the first click did arrive (an open cell takes no click, the face
// just deals once more).
constexpr uint32_t ClickAgainAfterMs = 500;

struct MinesPlay {
    PlayState state;
    ScreenPoint target;       // where the next click goes; the glide's targets[0] when gliding
    ScreenPoint lastClicked;  // gliding off: the same target is clicked only once...
    uint32_t lastClickMs;     // ...unless the board still asks for it this long after
    bool readThisPass;        // a reading of this pass chose the target
    bool fieldThisPass;       // false when the window gave no field: the pass does nothing
    MineGrid grid;
};

MinesPlay play;

ScreenPoint ReadCursor() { return CursorPosition(); }

}  // namespace

void ResetMinesPlay() {
    play.state = PlayState::Waiting;
    play.target = StartCursorPosition();
    play.lastClicked = {-1, 0};
    play.lastClickMs = 0;
    play.readThisPass = false;
    play.fieldThisPass = true;
    ResetRandom15();
}

void StartMinesPlay() { play.state = PlayState::Playing; }

PlayState CurrentPlayState() { return play.state; }
ScreenPoint CurrentMinesTarget() { return play.target; }

TurnVerdict MinesTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                      CursorGlide& glide) {
    (void)glide;
    play.fieldThisPass = true;
    play.readThisPass = true;
    switch (ReadBoard(game, frame, play.grid)) {
    case ReadOutcome::NoField:
        // Minimized, or a field larger than the grid: nothing to read, choose or click.
        play.fieldThisPass = false;
        return TurnVerdict::GoOn;
    case ReadOutcome::Exploded:
        // Lost: the face starts a new game.
        play.target = {(game.left + game.right) >> 1, game.top + 68};
        return TurnVerdict::GoOn;
    case ReadOutcome::UnrecognisedColour: return TurnVerdict::QuitAfterPass;
    case ReadOutcome::Complete: break;
    }
    ChooseResult choice = ChooseCell(play.grid, game.left, game.top, play.target, settings.glideEnabled, ReadCursor);
    if (!choice.finished) {
        play.target = choice.target;
        return TurnVerdict::GoOn;
    }
    play.state = PlayState::Finished;
    play.target = StartCursorPosition();
    return CursorPosition() == play.target ? TurnVerdict::QuitAfterPass : TurnVerdict::GoOn;
}

TurnVerdict MinesActStep(const RunSettings& settings, CursorGlide& glide) {
    const bool read = play.readThisPass;
    play.readThisPass = false;
    if (!play.fieldThisPass) return TurnVerdict::GoOn;
    if (settings.glideEnabled) {
        // A new leg every pass, even toward the same target, from wherever the cursor is.
        glide.targets[0] = play.target;
        BeginGlide(glide, play.target, settings.glideFactor);
        return TurnVerdict::GoOn;
    }
    const bool newTarget = !(play.target == play.lastClicked);
    const bool clickLost = read && GetTickCount() - play.lastClickMs >= ClickAgainAfterMs;
    if (play.state == PlayState::Playing && (newTarget || clickLost)) {
        play.lastClicked = play.target;
        play.lastClickMs = GetTickCount();
        ClickAt(play.target.x, play.target.y);
    } else {
        SetCursorPos(play.target.x, play.target.y);
    }
    Sleep(0);
    return TurnVerdict::GoOn;
}

void MinesArrival(CursorGlide& glide) {
    if (play.state == PlayState::Playing)
        ClickAt(glide.targets[0].x, glide.targets[0].y);
    else
        SetCursorPos(glide.targets[0].x, glide.targets[0].y);
}

}  // namespace mines
