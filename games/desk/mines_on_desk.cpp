#include "games/desk/mines_on_desk.h"

MinesOnDesk::MinesOnDesk(const minesweeper::Settings& settings, int32_t left, int32_t top) : session_(settings) {
    RECT outer{left, top, left + session_.WindowWidth(), top + session_.WindowHeight()};
    window_ = desk::TheDesk().OpenWindow(minesweeper::WindowTitle, outer, this);
}

MinesOnDesk::~MinesOnDesk() {
    if (window_) desk::TheDesk().CloseWindow(window_);
}

void MinesOnDesk::NewGame() {
    session_.NewGame();
    AfterInput();
}

// The desk's canvas is the outer window; the game paints in the same coordinates.
void MinesOnDesk::Paint(uint32_t* canvas, int32_t width, int32_t height) {
    minesweeper::Canvas target{canvas, width, height, width};
    session_.Paint(target);
}

// Input comes in client coordinates; the game lays itself out from the outer corner.
void MinesOnDesk::MouseButton(int32_t x, int32_t y, bool down) {
    POINT client = desk::TheDesk().ClientOffset(window_);
    session_.Mouse(x + client.x, y + client.y, minesweeper::MouseButton::Left, down);
    AfterInput();
}

void MinesOnDesk::Key(uint16_t virtualKey, bool down) {
    if (down) session_.Key(virtualKey);
    AfterInput();
}

void MinesOnDesk::Advance(uint32_t milliseconds) {
    if (!window_) return;
    session_.Tick(milliseconds);
    AfterInput();
    if (session_.WantsClose()) {
        desk::TheDesk().CloseWindow(window_);
        window_ = nullptr;
    }
}

void MinesOnDesk::AfterInput() {
    if (!window_) return;
    if (session_.TakePictureChanged()) desk::TheDesk().Invalidate(window_);
    const auto& results = session_.Results();
    while (resultsSeen_ < results.size()) {
        const std::string& line = results[resultsSeen_++];
        if (onGameEnd_) onGameEnd_(line);
    }
}

MinesDeskRun PlayUntilClosed(MinesOnDesk& game, int (*runPlayer)(const char* arguments), const char* arguments) {
    MinesDeskRun run;
    desk::Desk& d = desk::TheDesk();
    while (game.Open()) {
        runPlayer(arguments);
        d.ProgramEnded();
        ++run.runs;
        if (!game.Open()) break;
        if (game.Session().GetBoard().State() != minesweeper::BoardState::Won) {
            run.endedUnfinished = true;
            break;
        }
        const minesweeper::Session& session = game.Session();
        if (session.FinishedGames() >= session.GetSettings().games && session.GetSettings().games > 0) {
            // That was the last game: the user waits for the game to close.
            while (game.Open()) Sleep(10);
            break;
        }
        // The user starts a new game, waits until it shows, and starts the player again.
        game.NewGame();
        while (!d.PictureCurrent(game.Window())) Sleep(10);
    }
    return run;
}
