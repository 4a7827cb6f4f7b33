#include "games/desk/scene_driver.h"

#include <algorithm>
#include <cstdio>

#include "games/desk/png_writer.h"
#include "games/desk/watch_window.h"

namespace desk {

namespace {

// Around the game's window in pictures and replays: room for the cursor just outside.
constexpr int32_t AreaMargin = 8;

void Report(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "desk: %s\n", error.c_str());
}

}  // namespace

SceneDriver::SceneDriver(standin::Game& game, const SceneSettings& settings, RunSummary& summary)
    : game_(game), settings_(settings), summary_(summary), window_(game, GameLeft, GameTop) {
    window_.OnGameEnd([this](const std::string& line) { GameEnded(line); });
    windowArea_ = RECT{GameLeft - AreaMargin, GameTop - AreaMargin, GameLeft + game.WindowWidth() + AreaMargin,
                       GameTop + game.WindowHeight() + AreaMargin};
}

RECT SceneDriver::Area(ScreenArea area) const {
    const ScreenConfig& screen = TheDesk().Screen();
    if (area == ScreenArea::Screen) return RECT{0, 0, screen.width, screen.height};
    return RECT{std::max<LONG>(windowArea_.left, 0), std::max<LONG>(windowArea_.top, 0),
                std::min<LONG>(windowArea_.right, screen.width), std::min<LONG>(windowArea_.bottom, screen.height)};
}

std::string SceneDriver::FileName(int number, const std::string& outcome) const {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%04d-%s", std::string(summary_.Unit()) == "deals" ? "deal" : "game", number,
                  outcome.c_str());
    return name;
}

void SceneDriver::GameEnded(const std::string& line) {
    lastProgressMs_ = TheDesk().NowMs(), lastProgressLock_ = TheDesk().LockCount();
    summary_.GameEnded(line);
    if (settings_.pictures.empty() && settings_.replay.empty()) return;
    const std::string name = FileName(summary_.Played(), line.substr(0, line.find(' ')));
    auto save = [&] {
        TheDesk().Compose();
        if (!settings_.pictures.empty())
            Report(SaveScreenPng(TheDesk(), settings_.pictures + "/" + name + ".png", Area(settings_.picturesArea)));
        if (!settings_.replay.empty()) Report(replay_.EndGame(settings_.replay + "/" + name + ".gif"));
    };
    if (policy_.showEnded)
        policy_.showEnded(save);
    else
        save();
}

// A player that makes no progress (the game's progress count stands still and no game
// ends) for stuck-ms is stuck: the user deals with it when the policy knows how, or
// closes it, keeping a picture of what it saw.
void SceneDriver::Watch() {
    Desk& d = TheDesk();
    if (run_.stuck || !player_) return;
    const int progress = window_.Open() ? game_.Progress() : 0;
    if (progress != lastProgress_)
        lastProgress_ = progress, lastProgressMs_ = d.NowMs(), lastProgressLock_ = d.LockCount();
    const bool stalled = d.NowMs() - lastProgressMs_ >= settings_.stuckMs ||
                         (stuckLocks_ > 0 && d.LockCount() - lastProgressLock_ >= stuckLocks_);
    if (!stalled) return;
    lastProgressMs_ = d.NowMs(), lastProgressLock_ = d.LockCount();
    if (policy_.onStall && window_.Open() && policy_.onStall()) {
        ++run_.stallsHandled;
        return;
    }
    run_.stuck = true;
    const std::string picture =
        !stuckPicture_.empty() ? stuckPicture_
                               : (settings_.pictures.empty() ? std::string(".") : settings_.pictures) + "/stuck.png";
    d.Compose();
    Report(SaveScreenPng(d, picture, Area(settings_.picturesArea)));
    summary_.EndProgressLine();
    if (summary_.Chatty())
        std::printf("desk: %s for %llu ms of desk time; the user closes %s (picture: %s)\n",
                    policy_.progressWhat.c_str(), static_cast<unsigned long long>(settings_.stuckMs),
                    player_->name.c_str(), picture.c_str());
    d.UserClosePlayer();
}

void SceneDriver::WatchTurn() {
    if (!run_.viewerClosed && !WatchWindowTick()) run_.viewerClosed = true;
    if (run_.viewerClosed && !playerClosed_) playerClosed_ = TheDesk().UserClosePlayer();
}

int SceneDriver::Run(const ScenePlayer& player, const std::string& about) {
    Desk& d = TheDesk();
    if (summary_.Chatty())
        std::printf("desk: %dx%d at %d bits; %s plays %s: %s (seed %u)\n", settings_.screen.width,
                    settings_.screen.height, settings_.screen.depth, player.name.c_str(),
                    Counted(summary_.Total(), summary_.Unit()).c_str(), about.c_str(), settings_.seed);
    std::fflush(stdout);
    player_ = &player;
    // Replays and the live window look at the screen at every sleep and every lock, after
    // the faults of a tool have struck; without them nothing more is done.
    const bool replaying = !settings_.replay.empty(), watching = settings_.watch;
    if (replaying) replay_.Start(Area(settings_.replayArea), settings_.replaySpeed);
    d.EverySleep([&] {
        Watch();
        if (everySleep_) everySleep_();
        if (replaying) replay_.Look(window_.TakePainted());
        if (watching) WatchTurn();
    });
    if (everyLock_ || replaying || watching)
        d.EveryLock([&](uint64_t) {
            if (everyLock_) everyLock_();
            if (replaying) replay_.Look(window_.TakePainted());
            if (watching) WatchTurn();
        });

    while (window_.Open()) {
        run_.startedAtMs = d.NowMs();
        player.run(player.arguments.c_str());
        d.ProgramEnded();
        ++run_.runs;
        if (!window_.Open() || run_.stuck || run_.viewerClosed) break;
        const PlayerEnd end = policy_.afterEnd ? policy_.afterEnd() : PlayerEnd::Unfinished;
        if (end == PlayerEnd::Unfinished) {
            run_.endedUnfinished = true;
            break;
        }
        if (end == PlayerEnd::StartAgain) {
            ++run_.startedAgain;
            continue;
        }
        if (int(game_.Results().size()) >= summary_.Total()) {
            while (window_.Open() && !run_.viewerClosed) Sleep(10);  // that was the last game: the game closes
            break;
        }
        // The user starts a new game, waits until it shows, and starts the player again.
        window_.NewGame();
        while (!d.PictureCurrent(window_.Window()) && !run_.viewerClosed) Sleep(10);
        if (run_.viewerClosed) break;
    }
    d.EverySleep(nullptr);
    d.EveryLock(nullptr);
    player_ = nullptr;
    // A game the run left in the middle is kept too: how it got there is worth a look.
    const bool leftEarly = run_.stuck || run_.endedUnfinished || run_.viewerClosed;
    if (replaying && leftEarly && replay_.Recording() && summary_.Played() < summary_.Total())
        Report(replay_.EndGame(settings_.replay + "/" + FileName(summary_.Played() + 1, "unfinished") + ".gif"));

    summary_.EndProgressLine();
    if (summary_.Chatty()) {
        const std::string ending = run_.stuck          ? player.name + " made no progress and was closed"
                                   : run_.viewerClosed ? "the viewer closed the window; the user closed " + player.name
                                   : run_.endedUnfinished
                                       ? player.name + " " + policy_.unfinishedWhy
                                       : "the game closed its window after its last " + std::string(summary_.UnitOne());
        std::printf("desk: %s; %s ran %s, %.1f s of desk time\n", ending.c_str(), player.name.c_str(),
                    Times(run_.runs).c_str(), double(d.NowMs()) / 1000);
        if (run_.stallsHandled > 0) std::printf("desk: %d %s\n", run_.stallsHandled, policy_.stallRemark.c_str());
        if (watching) std::printf("desk: the window showed %d frames\n", WatchWindowFrames());
    }
    if (!game_.LogError().empty()) {
        std::fprintf(stderr, "DESK: %s\n", game_.LogError().c_str());
        return 1;
    }
    return summary_.Played() == summary_.Total() || run_.viewerClosed ? 0 : 1;
}

}  // namespace desk
