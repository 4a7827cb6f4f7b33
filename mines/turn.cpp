#include "mines/turn.h"

#include "framework/input.h"
#include "mines/deduction.h"
#include "mines/field_reader.h"
#include "platform_api.h"

namespace {

struct MinesPlay {
    PlayState state;
    ScreenPoint target;       // where the next click goes; the glide's targets[0] when gliding
    ScreenPoint lastClicked;  // gliding off: the same target is clicked only once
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
    switch (ReadBoard(game, frame, play.grid)) {
    case ReadOutcome::NoField:
        // Minimized, or a field larger than the grid: nothing to read, choose or click.
        play.fieldThisPass = false;
        return TurnVerdict::GoOn;
    case ReadOutcome::Exploded:
        // Lost: the face starts a new game.
        play.target = {(game.left + game.right) >> 1, game.top + 68};
        return TurnVerdict::GoOn;
    case ReadOutcome::UnrecognisedColour:
        return TurnVerdict::QuitAfterPass;
    case ReadOutcome::Complete:
        break;
    }
    ChooseResult choice =
        ChooseCell(play.grid, game.left, game.top, play.target, settings.glideEnabled, ReadCursor);
    if (!choice.finished) {
        play.target = choice.target;
        return TurnVerdict::GoOn;
    }
    play.state = PlayState::Finished;
    play.target = StartCursorPosition();
    return CursorPosition() == play.target ? TurnVerdict::QuitAfterPass : TurnVerdict::GoOn;
}

TurnVerdict MinesActStep(const RunSettings& settings, CursorGlide& glide) {
    if (!play.fieldThisPass) return TurnVerdict::GoOn;
    if (settings.glideEnabled) {
        // A new leg every pass, even toward the same target, from wherever the cursor is.
        glide.targets[0] = play.target;
        BeginGlide(glide, play.target, settings.glideFactor);
        return TurnVerdict::GoOn;
    }
    if (!(play.target == play.lastClicked) && play.state == PlayState::Playing) {
        play.lastClicked = play.target;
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
