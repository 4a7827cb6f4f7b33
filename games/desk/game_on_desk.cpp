#include "games/desk/game_on_desk.h"

#include <algorithm>

namespace desk {

GameOnDesk::GameOnDesk(standin::Game& game, int32_t left, int32_t top) : game_(game) {
    RECT outer{left, top, left + game.WindowWidth(), top + game.WindowHeight()};
    window_ = TheDesk().OpenWindow(game.Title(), outer, this);
    if (!game.PaletteColours().empty()) TheDesk().SetWindowPalette(window_, game.PaletteColours());
}

GameOnDesk::~GameOnDesk() { Close(); }

void GameOnDesk::Close() {
    if (window_) TheDesk().CloseWindow(window_);
    window_ = nullptr;
}

void GameOnDesk::NewGame() {
    game_.NewGame();
    AfterEvent();
}

RECT GameOnDesk::TakePainted() {
    const RECT painted = painted_;
    painted_ = RECT{};
    return painted;
}

void GameOnDesk::Paint(uint32_t* canvas, int32_t width, int32_t height, bool everything, std::vector<RECT>& changed) {
    PaintInto(standin::Canvas{canvas, width, height, width}, everything, changed);
}

// A game paints at any pitch, and only 0xRRGGBB colours.
bool GameOnDesk::PaintOnScreen(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height,
                               std::vector<RECT>& changed) {
    PaintInto(standin::Canvas{pixels, width, height, pitch}, false, changed);
    return true;
}

void GameOnDesk::PaintInto(standin::Canvas target, bool everything, std::vector<RECT>& changed) {
    const int32_t width = target.width, height = target.height;
    changed_.Clear();
    game_.Paint(target, everything, changed_);
    const size_t first = changed.size();
    if (changed_.everything) {
        changed.push_back(RECT{0, 0, width, height});
    } else {
        for (int i = 0; i < changed_.count; ++i) {
            const standin::Rect& r = changed_.rects[i];
            changed.push_back(RECT{r.x, r.y, r.x + r.w, r.y + r.h});
        }
    }
    const desk::Window* shown = TheDesk().Find(window_);
    if (!shown) return;
    for (size_t i = first; i < changed.size(); ++i) {
        const RECT& r = changed[i];
        const RECT onScreen{shown->outer.left + r.left, shown->outer.top + r.top, shown->outer.left + r.right,
                            shown->outer.top + r.bottom};
        painted_ = painted_.right <= painted_.left
                       ? onScreen
                       : RECT{std::min(painted_.left, onScreen.left), std::min(painted_.top, onScreen.top),
                              std::max(painted_.right, onScreen.right), std::max(painted_.bottom, onScreen.bottom)};
    }
}

// Input comes in client coordinates; the game lays itself out from the outer corner.
void GameOnDesk::MouseButton(int32_t x, int32_t y, bool down) {
    POINT client = TheDesk().ClientOffset(window_);
    game_.Mouse(x + client.x, y + client.y, standin::MouseButton::Left, down);
    AfterEvent();
}

void GameOnDesk::Key(uint16_t virtualKey, bool down) {
    if (down) game_.Key(virtualKey);
    AfterEvent();
}

void GameOnDesk::Advance(uint32_t milliseconds) {
    if (!window_) return;
    game_.Tick(milliseconds);
    AfterEvent();
    if (window_ && game_.WantsClose()) Close();
}

void GameOnDesk::AfterEvent() {
    if (!window_) return;
    if (game_.PictureChanged()) TheDesk().Invalidate(window_);
    const auto& results = game_.Results();
    while (resultsSeen_ < results.size()) {
        const std::string& line = results[resultsSeen_++];
        if (onGameEnd_) onGameEnd_(line);
    }
}

DeskRun PlayUntilClosed(GameOnDesk& game, int (*runPlayer)(const char* arguments), const char* arguments,
                        const std::function<bool()>& finished, int gamesToPlay) {
    DeskRun run;
    Desk& d = TheDesk();
    while (game.Open()) {
        runPlayer(arguments);
        d.ProgramEnded();
        ++run.runs;
        if (!game.Open()) break;
        if (!finished()) {
            run.endedUnfinished = true;
            break;
        }
        if (gamesToPlay > 0 && int(game.Game().Results().size()) >= gamesToPlay) {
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

}  // namespace desk
