#include "games/desk/scene_driver.h"

#include <cstdio>

#include "games/desk/png_writer.h"

namespace desk {

SceneDriver::SceneDriver(standin::Game& game, const SceneSettings& settings, RunSummary& summary)
    : game_(game), settings_(settings), summary_(summary), window_(game, GameLeft, GameTop) {
    window_.OnGameEnd([this](const std::string& line) { GameEnded(line); });
}

void SceneDriver::GameEnded(const std::string& line) {
    lastProgressMs_ = TheDesk().NowMs(), lastProgressLock_ = TheDesk().LockCount();
    summary_.GameEnded(line);
    if (settings_.pictures.empty()) return;
    char name[96];
    std::snprintf(name, sizeof name, "%s/%s-%04d-%s.png", settings_.pictures.c_str(),
                  std::string(summary_.Unit()) == "deals" ? "deal" : "game", summary_.Played(),
                  line.substr(0, line.find(' ')).c_str());
    const std::string path = name;
    auto save = [&] {
        TheDesk().Compose();
        const std::string error = SaveScreenPng(TheDesk(), path);
        if (!error.empty()) std::fprintf(stderr, "desk: %s\n", error.c_str());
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
    const std::string error = SaveScreenPng(d, picture);
    if (!error.empty()) std::fprintf(stderr, "desk: %s\n", error.c_str());
    summary_.EndProgressLine();
    if (summary_.Chatty())
        std::printf("desk: %s for %llu ms of desk time; the user closes %s (picture: %s)\n",
                    policy_.progressWhat.c_str(), static_cast<unsigned long long>(settings_.stuckMs),
                    player_->name.c_str(), picture.c_str());
    d.UserClosePlayer();
}

int SceneDriver::Run(const ScenePlayer& player, const std::string& about) {
    Desk& d = TheDesk();
    if (summary_.Chatty())
        std::printf("desk: %dx%d at %d bits; %s plays %s: %s (seed %u)\n", settings_.screen.width,
                    settings_.screen.height, settings_.screen.depth, player.name.c_str(),
                    Counted(summary_.Total(), summary_.Unit()).c_str(), about.c_str(), settings_.seed);
    std::fflush(stdout);
    player_ = &player;
    d.EverySleep([&] {
        Watch();
        if (everySleep_) everySleep_();
    });
    if (everyLock_) d.EveryLock([&](uint64_t) { everyLock_(); });

    while (window_.Open()) {
        run_.startedAtMs = d.NowMs();
        player.run(player.arguments.c_str());
        d.ProgramEnded();
        ++run_.runs;
        if (!window_.Open() || run_.stuck) break;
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
            while (window_.Open()) Sleep(10);  // that was the last game: the game closes
            break;
        }
        // The user starts a new game, waits until it shows, and starts the player again.
        window_.NewGame();
        while (!d.PictureCurrent(window_.Window())) Sleep(10);
    }
    d.EverySleep(nullptr);
    d.EveryLock(nullptr);
    player_ = nullptr;

    summary_.EndProgressLine();
    if (summary_.Chatty()) {
        const std::string ending = run_.stuck ? player.name + " made no progress and was closed"
                                   : run_.endedUnfinished
                                       ? player.name + " " + policy_.unfinishedWhy
                                       : "the game closed its window after its last " + std::string(summary_.UnitOne());
        std::printf("desk: %s; %s ran %s, %.1f s of desk time\n", ending.c_str(), player.name.c_str(),
                    Times(run_.runs).c_str(), double(d.NowMs()) / 1000);
        if (run_.stallsHandled > 0) std::printf("desk: %d %s\n", run_.stallsHandled, policy_.stallRemark.c_str());
    }
    if (!game_.LogError().empty()) {
        std::fprintf(stderr, "DESK: %s\n", game_.LogError().c_str());
        return 1;
    }
    return summary_.Played() == summary_.Total() ? 0 : 1;
}

}  // namespace desk
