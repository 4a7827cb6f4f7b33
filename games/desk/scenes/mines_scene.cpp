// Lusmoor against the stand-in mine-finding game, game after game. Lusmoor ends by
// itself after a won game; the desk's user then starts a new game and starts Lusmoor
// again, until the game has been played as often as the scene asks and closes.

#include <cstdio>
#include <filesystem>

#include "games/desk/game_on_desk.h"
#include "games/desk/scene.h"
#include "games/mines/mines_session.h"

namespace desk {

namespace {

int RunMines(const SceneSettings& scene, const ScenePlayer& player, RunSummary& summary) {
    minesweeper::Settings settings;
    std::string error = minesweeper::ParseSettings(scene.gameWords, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "DESK: %s\n", error.c_str());
        return 2;
    }
    settings.games = summary.Total();  // a run on the desk needs an end
    if (!scene.pictures.empty()) std::filesystem::create_directories(scene.pictures);

    Desk& d = TheDesk();
    minesweeper::Session session(settings);
    if (!WindowFits(session, scene)) return 2;
    GameOnDesk game(session, GameLeft, GameTop);
    uint64_t lastProgressMs = 0;  // a game ended or a cell was opened
    int lastOpenCells = 0;
    bool stuck = false;
    int restartedWonBoards = 0;
    game.OnGameEnd([&](const std::string& line) {
        lastProgressMs = d.NowMs();
        summary.GameEnded(line);
        char name[64];
        std::snprintf(name, sizeof name, "game-%04d-%s", summary.Played(), line.rfind("won", 0) == 0 ? "won" : "lost");
        SavePicture(scene, name);
    });

    if (summary.Chatty())
        std::printf("desk: %dx%d at %d bits; %s plays %d %dx%d games with %d mines (seed %u)\n", scene.screen.width,
                    scene.screen.height, scene.screen.depth, player.name.c_str(), summary.Total(), settings.cols,
                    settings.rows, settings.mines, settings.seed);
    // A won board shows its mines covered. A mine walled in by other mines touches no
    // number, so Lusmoor never proves it; it takes such a board for done once its clicks
    // have changed nothing for a while. Should it still go on clicking a won board, the
    // desk's user starts a new game after a while, which Lusmoor then plays: a guard.
    // A player that makes no progress otherwise (no cell opened, no game ended) is
    // closed, with a picture. An expert game played gliding takes longer than a minute,
    // so progress is counted in cells, not in games.
    d.EverySleep([&] {
        if (stuck) return;
        const int openCells = game.Open() ? session.GetBoard().OpenCells() : 0;
        if (openCells != lastOpenCells) {
            lastOpenCells = openCells;
            lastProgressMs = d.NowMs();
        }
        if (d.NowMs() - lastProgressMs < scene.stuckMs) return;
        if (game.Open() && session.GetBoard().State() == minesweeper::BoardState::Won) {
            lastProgressMs = d.NowMs();
            ++restartedWonBoards;
            game.NewGame();
            return;
        }
        stuck = true;
        CloseStuckPlayer(scene, player, "no cell opened and no game ended");
    });
    const DeskRun run = PlayUntilClosed(
        game, player.run, player.arguments.c_str(),
        [&] { return session.GetBoard().State() == minesweeper::BoardState::Won; }, summary.Total());
    d.EverySleep(nullptr);
    if (summary.Chatty()) {
        const std::string ending =
            stuck                 ? player.name + " made no progress and was closed"
            : run.endedUnfinished ? player.name + " ended with the board unfinished (it met a colour it does not know)"
                                  : "the game closed its window after its last game";
        std::printf("desk: %s; %s ran %d times, %.1f s of desk time\n", ending.c_str(), player.name.c_str(), run.runs,
                    double(d.NowMs()) / 1000);
        if (restartedWonBoards > 0)
            std::printf(
                "desk: %d won boards kept %s clicking at mines it could not prove; the user started a new game\n",
                restartedWonBoards, player.name.c_str());
    }
    return summary.Played() == summary.Total() ? 0 : 1;
}

}  // namespace

extern const Scene MinesScene = {
    .name = "mines",
    .about =
        "Lusmoor against our Minesweeper (level=beginner|intermediate|expert|custom cols= rows= mines=, seed=, games=)",
    .player = "lusmoor",
    .unit = "games",
    .outcomes = {"won", "lost"},
    .defaultGames = 20,
    .summarised = true,
    .run = RunMines,
};

}  // namespace desk
