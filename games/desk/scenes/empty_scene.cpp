// No game at all: the player waits for a window that never comes, until the desk's
// user closes the player's own window.

#include <cstdio>

#include "games/desk/scene.h"

namespace desk {

namespace {

int RunEmpty(const SceneSettings& scene, const ScenePlayer& player, RunSummary&) {
    Desk& d = TheDesk();
    std::printf("desk: %dx%d at %d bits, no game window on it.\n", scene.screen.width, scene.screen.height,
                scene.screen.depth);
    std::printf("desk: %s waits for its game; after %llu ms of desk time the user closes its window.\n",
                player.name.c_str(), static_cast<unsigned long long>(scene.waitLimitMs));
    d.At(scene.waitLimitMs, [] { TheDesk().UserClosePlayer(); });
    const int exitCode = player.run(player.arguments.c_str());
    std::printf("desk: %s ended with exit code %d after %llu ms of desk time, %llu screen locks.\n",
                player.name.c_str(), exitCode, static_cast<unsigned long long>(d.NowMs()),
                static_cast<unsigned long long>(d.LockCount()));
    return exitCode;
}

}  // namespace

extern const Scene EmptyScene = {
    .name = "none",
    .about = "no game window: the player waits until the user closes it (wait-ms=)",
    .keys = "",
    .player = nullptr,
    .unit = "games",
    .outcomes = {},
    .defaultGames = 0,
    .benchmarkGames = 0,
    .summarised = false,
    .check = nullptr,
    .run = RunEmpty,
};

}  // namespace desk
