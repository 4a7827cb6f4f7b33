// Dravelo against the stand-in "Internet Checkers" and its built-in opponent. Dravelo
// never ends by itself: it plays game after game, the game starting each next one,
// until the game has been played as often as the scene asks and closes its window.

#include <cstdio>
#include <filesystem>

#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"
#include "games/desk/scene.h"

namespace desk {

namespace {

const char* OpponentName(int depth) {
    static char name[16];
    if (depth == 0) return "random";
    std::snprintf(name, sizeof name, "depth%d", depth);
    return name;
}

int RunCheckers(const SceneSettings& scene, const ScenePlayer& player, RunSummary& summary) {
    draughts::Settings settings;
    std::string error = draughts::ParseSettings(scene.gameWords, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "DESK: %s\n", error.c_str());
        return 2;
    }
    settings.games = summary.Total();  // a run on the desk needs an end
    if (!scene.pictures.empty()) std::filesystem::create_directories(scene.pictures);

    Desk& d = TheDesk();
    draughts::Session session(settings);
    if (!WindowFits(session, scene)) return 2;
    GameOnDesk game(session, GameLeft, GameTop);
    uint64_t lastProgressMs = 0;  // a turn played or a game ended
    int lastTurns = 0;
    bool stuck = false;
    game.OnGameEnd([&](const std::string& line) {
        lastProgressMs = d.NowMs();
        summary.GameEnded(line);
        char name[64];
        std::snprintf(name, sizeof name, "game-%04d-%s", summary.Played(), line.substr(0, line.find(' ')).c_str());
        SavePicture(scene, name);
    });

    if (summary.Chatty())
        std::printf("desk: %dx%d at %d bits; %s plays %d games as %s against %s, %s first (seed %u)\n",
                    scene.screen.width, scene.screen.height, scene.screen.depth, player.name.c_str(), summary.Total(),
                    settings.colour == draughts::Colour::Light ? "light" : "red", OpponentName(settings.opponentDepth),
                    settings.first == draughts::FirstMove::Player     ? "the player"
                    : settings.first == draughts::FirstMove::Opponent ? "the opponent"
                                                                      : "each in turn",
                    settings.seed);
    // A player that lets the game stand (no turn played, no game ended) is closed, with
    // a picture.
    d.EverySleep([&] {
        if (stuck) return;
        if (session.Turns() != lastTurns) {
            lastTurns = session.Turns();
            lastProgressMs = d.NowMs();
        }
        if (d.NowMs() - lastProgressMs < scene.stuckMs) return;
        stuck = true;
        CloseStuckPlayer(scene, player, "no turn played");
    });
    // Dravelo ending while the game is still open is never a finished run.
    const DeskRun run = PlayUntilClosed(
        game, player.run, player.arguments.c_str(), [] { return false; }, summary.Total());
    d.EverySleep(nullptr);
    if (summary.Chatty()) {
        const std::string ending = stuck                 ? player.name + " let the game stand and was closed"
                                   : run.endedUnfinished ? player.name + " ended while the game went on"
                                                         : "the game closed its window after its last game";
        std::printf("desk: %s; %.1f s of desk time\n", ending.c_str(), double(d.NowMs()) / 1000);
    }
    return summary.Played() == summary.Total() ? 0 : 1;
}

}  // namespace

extern const Scene CheckersScene = {
    .name = "checkers",
    .about =
        "Dravelo against our Internet Checkers (opponent=random|depth1..8, colour=light|red, "
        "first=player|opponent|alternate, seed=, games=)",
    .player = "dravelo",
    .unit = "games",
    .outcomes = {"won", "drawn", "lost"},
    .defaultGames = 20,
    .summarised = true,
    .run = RunCheckers,
};

}  // namespace desk
