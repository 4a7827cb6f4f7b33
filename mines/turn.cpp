#include "mines/turn.h"

#include "framework/input.h"
#include "mines/engine/deduction.h"
#include "mines/engine/field_geometry.h"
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

// A won board can keep a covered cell Lusmoor never proves: a mine walled in by other
// mines and the frame touches no number. The game takes no more clicks, so the picture
// stays as it is. When clicks went on for this long after the first one that followed
// the last change of the field, and the field still reads the same, the game is taken
// as over and Lusmoor ends as after a win, but only when the field looks like such a
// board: cells opened, and every covered cell not proved a mine touching no number. In a
// game still running every click on a covered cell changes the field, so only lost
// clicks, several in a row, look alike; on a cell beside a number they never count.
constexpr uint32_t UnchangedFieldOverAfterMs = 2000;
constexpr int32_t UnchangedFieldOverAfterClicks = 3;

// The same watch serves a window that only looks like a field: a plain white window
// with the game's title reads as a fresh board whose every cell is covered. In a real
// game the first click always opens something, so a board with no cell open that clicks
// leave as it is for as long is no game of ours, and Lusmoor ends as on a picture it
// cannot read.

// While such a board is watched (clicks since the last change, and the field still as it
// was), a pass acting at once pauses this long instead of Sleep(0): the click again after
// half a second needs no pass in between, and two seconds of passes at full pace would
// cost some 400,000 readings of a board that no longer changes. In a game that goes on,
// every click changes the field before the next reading, so no other pass pauses.
constexpr uint32_t UnchangedFieldPauseMs = 20;

// A window that gives no field (minimized) is no game to play for now: the pass pauses,
// as the host's does while the game window is not there, instead of spinning.
constexpr uint32_t NoFieldPauseMs = 50;

MinesPlay play;

// The engine's pixels and the screen's are the same; only the types differ.
ScreenPoint OnScreen(PixelPoint p) { return ScreenPoint{p.x, p.y}; }
PixelPoint InPixels(ScreenPoint p) { return PixelPoint{p.x, p.y}; }

PixelPoint ReadCursor() { return InPixels(CursorPosition()); }

void Click(ScreenPoint at) {
    if (play.clicksSinceChange++ == 0) play.firstClickSinceChangeMs = GetTickCount();
    ClickAt(at.x, at.y);
}

void ForgetLastReading() {
    play.lastReading.rows = 0;
    play.lastReading.cols = 0;
    play.clicksSinceChange = 0;
}

bool SameField(const MineGrid& a, const MineGrid& b) {
    if (a.rows != b.rows || a.cols != b.cols) return false;
    for (int32_t r = 1; r <= a.rows; ++r)
        for (int32_t c = 1; c <= a.cols; ++c)
            if (a.cells[CellIndex(r, c)] != b.cells[CellIndex(r, c)]) return false;
    return true;
}

// True when the deduced grid could be a won board with walled-in mines: some cell open,
// and no covered cell left that is not proved a mine and touches anything but covered
// cells, proved mines and the frame.
bool OnlyWalledInCellsLeft(const MineGrid& deduced) {
    bool opened = false;
    for (int32_t r = 1; r <= deduced.rows; ++r)
        for (int32_t c = 1; c <= deduced.cols; ++c) {
            const MineCell cell = deduced.cells[CellIndex(r, c)];
            if (cell != CellCovered) {
                opened |= cell != CellMine;
                continue;
            }
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    const MineCell next = deduced.cells[CellIndex(r + dr, c + dc)];
                    if (next != CellCovered && next != CellMine && next != CellBorder) return false;
                }
        }
    return opened;
}

// True when no field cell is open: every cell covered (a fresh board, or a white window).
bool NoCellOpen(const MineGrid& deduced) {
    for (int32_t r = 1; r <= deduced.rows; ++r)
        for (int32_t c = 1; c <= deduced.cols; ++c) {
            const MineCell cell = deduced.cells[CellIndex(r, c)];
            if (cell != CellCovered && cell != CellMine) return false;
        }
    return true;
}

// Notes a complete reading; true when it shows the field of the last one, in a window
// that has not moved since. Otherwise it becomes the last reading, with no click since.
bool FieldAsBefore(const WindowRect& game) {
    const WindowRect& was = play.lastReadingRect;
    const bool moved =
        game.left != was.left || game.top != was.top || game.right != was.right || game.bottom != was.bottom;
    // A moved window can have taken clicks aimed where it was: they prove nothing.
    if (moved || !SameField(play.grid, play.lastReading)) {
        play.lastReading = play.grid;
        play.lastReadingRect = game;
        play.clicksSinceChange = 0;
        return false;
    }
    return true;
}

// True when the field has stayed as it is through enough clicks for long enough that
// the game no longer takes them.
bool ClicksChangedNothingForLong() {
    return play.clicksSinceChange >= UnchangedFieldOverAfterClicks &&
           GetTickCount() - play.firstClickSinceChangeMs >= UnchangedFieldOverAfterMs;
}

}  // namespace

void ResetMinesPlay() { play = MinesPlay{.target = TheHost().startCursor}; }

void StartMinesPlay() { play.state = PlayState::Playing; }

const MinesPlay& TheMinesPlay() { return play; }

ChooseResult LusmoorChoice(MineGrid& grid, const WindowRect& game, const RunSettings& settings) {
    return ChooseCell(grid, game.left, game.top, InPixels(play.target), settings.glideEnabled, ReadCursor, play.random);
}

TurnVerdict MinesTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                      CursorGlide& glide) {
    return MinesTurnWith(game, frame, settings, glide, LusmoorChoice);
}

TurnVerdict MinesTurnWith(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                          CursorGlide& glide, CellChoice choose) {
    (void)glide;
    play.actThisPass = true;
    play.noFieldThisPass = false;
    play.readThisPass = true;
    switch (ReadBoard(game, frame, play.grid)) {
    case ReadOutcome::NoField:
        // Minimized, or a field larger than the grid: nothing to read, choose or click.
        play.actThisPass = false;
        play.noFieldThisPass = true;
        ForgetLastReading();
        return TurnVerdict::GoOn;
    case ReadOutcome::Exploded:
        // Lost: the face starts a new game.
        play.target = OnScreen(FacePoint(game.left, game.top, game.right));
        ForgetLastReading();
        return TurnVerdict::GoOn;
    case ReadOutcome::UnrecognisedColour:
        // Not a field we can read: whatever lies under the target is no cell of ours, so
        // the last pass sends nothing.
        play.actThisPass = false;
        return TurnVerdict::QuitAfterPass;
    case ReadOutcome::Complete: break;
    }
    const bool asBefore = play.state == PlayState::Playing && FieldAsBefore(game);
    const ChooseResult choice = choose(play.grid, game, settings);
    const bool noCellOpen = NoCellOpen(play.grid);
    const bool looksOver = noCellOpen || OnlyWalledInCellsLeft(play.grid);
    play.pauseThisPass = asBefore && play.clicksSinceChange > 0 && looksOver;
    if (asBefore && looksOver && ClicksChangedNothingForLong()) {
        if (noCellOpen) {
            // No game: nothing is clicked any more.
            play.actThisPass = false;
            return TurnVerdict::QuitAfterPass;
        }
        play.takenAsOver = true;
    }
    if (!choice.finished && !play.takenAsOver) {
        play.target = OnScreen(CellPoint(game.left, game.top, choice.row, choice.col));
        return TurnVerdict::GoOn;
    }
    play.state = PlayState::Finished;
    play.target = TheHost().startCursor;
    return CursorPosition() == play.target ? TurnVerdict::QuitAfterPass : TurnVerdict::GoOn;
}

TurnVerdict MinesActStep(const RunSettings& settings, CursorGlide& glide) {
    const bool read = play.readThisPass;
    const bool pause = play.pauseThisPass;
    play.readThisPass = false;
    play.pauseThisPass = false;
    if (!play.actThisPass) {
        if (play.noFieldThisPass) Sleep(NoFieldPauseMs);
        return TurnVerdict::GoOn;
    }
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
        Click(play.target);
    } else {
        SetCursorPos(play.target.x, play.target.y);
    }
    Sleep(pause ? UnchangedFieldPauseMs : 0);
    return TurnVerdict::GoOn;
}

void MinesArrival(CursorGlide& glide) {
    if (play.state == PlayState::Playing)
        Click(glide.targets[0]);
    else
        SetCursorPos(glide.targets[0].x, glide.targets[0].y);
}

}  // namespace mines
