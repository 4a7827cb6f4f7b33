// main() of every Linux player program: the desk is set up from the DESK settings, the
// stand-in game of the scene opens its window, and the player runs as it would on
// Windows, from its WinMain with the command line joined into one argument text.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desk.h"
#include "games/desk/mines_on_desk.h"
#include "games/desk/png_writer.h"
#include "games/desk/scene_settings.h"

namespace {

std::string ProgramName(const char* path) {
    std::string name = path;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

int RunWinMain(const char* arguments) {
    std::string text = arguments;
    return WinMain(nullptr, nullptr, text.data(), 0);
}

// The player against the stand-in mine-finding game, game after game. Lusmoor ends
// by itself after a won game; the desk's user then starts a new game and starts Lusmoor
// again, until the game has been played as often as the scene asks and closes.
int RunMinesScene(const SceneSettings& scene, const std::string& player, const std::string& arguments) {
    minesweeper::Settings settings;
    settings.games = 20;
    std::string error = minesweeper::ParseSettings(scene.gameWords, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "DESK: %s\n", error.c_str());
        return 2;
    }
    if (settings.games <= 0) settings.games = 20;  // a run on the desk needs an end
    if (!scene.pictures.empty()) std::filesystem::create_directories(scene.pictures);

    desk::Desk& d = desk::TheDesk();
    MinesOnDesk game(settings, 40, 30);
    if (game.Session().WindowWidth() + 40 > scene.screen.width ||
        game.Session().WindowHeight() + 30 > scene.screen.height) {
        std::fprintf(stderr, "DESK: the game's window does not fit a %dx%d screen\n", scene.screen.width,
                     scene.screen.height);
        return 2;
    }
    const int total = settings.games;
    int played = 0, won = 0;
    int every = total <= 50 ? 1 : total / 20;
    uint64_t lastProgressMs = 0;  // a game ended or a cell was opened
    int lastOpenCells = 0;
    bool stuck = false;
    int restartedWonBoards = 0;
    game.OnGameEnd([&](const std::string& line) {
        lastProgressMs = d.NowMs();
        ++played;
        if (line.rfind("won", 0) == 0) ++won;
        if (played % every == 0 || played == total)
            std::printf("game %d/%d: %s (%d won so far)\n", played, total, line.c_str(), won);
        if (!scene.pictures.empty()) {
            d.Compose();
            char name[64];
            std::snprintf(name, sizeof name, "/game-%04d-%s.png", played, line.rfind("won", 0) == 0 ? "won" : "lost");
            std::string why;
            if (!SaveScreenPng(d, scene.pictures + name, &why)) std::fprintf(stderr, "desk: %s\n", why.c_str());
        }
        std::fflush(stdout);
    });

    std::printf("desk: %dx%d at %d bits; %s plays %d %dx%d games with %d mines (seed %u)\n", scene.screen.width,
                scene.screen.height, scene.screen.depth, player.c_str(), total, settings.cols, settings.rows,
                settings.mines, settings.seed);
    // A won board shows its mines covered. A mine walled in by other mines touches no
    // number, so Lusmoor never proves it and goes on clicking a board that takes no more
    // clicks; after a while the desk's user starts a new game, which Lusmoor then plays.
    // A player that makes no progress otherwise (no cell opened, no game ended) is
    // closed, with a picture. An expert game played gliding takes longer than a minute,
    // so progress is counted in cells, not in games.
    const std::string stuckPicture = (scene.pictures.empty() ? std::string(".") : scene.pictures) + "/stuck.png";
    d.EverySleep([&] {
        if (stuck) return;
        const int openCells = game.Open() ? game.Session().GetBoard().OpenCells() : 0;
        if (openCells != lastOpenCells) {
            lastOpenCells = openCells;
            lastProgressMs = d.NowMs();
        }
        if (d.NowMs() - lastProgressMs < scene.stuckMs) return;
        if (game.Open() && game.Session().GetBoard().State() == minesweeper::BoardState::Won) {
            lastProgressMs = d.NowMs();
            ++restartedWonBoards;
            game.NewGame();
            return;
        }
        stuck = true;
        std::string why;
        if (!SaveScreenPng(d, stuckPicture, &why)) std::fprintf(stderr, "desk: %s\n", why.c_str());
        std::printf(
            "desk: no cell opened and no game ended in %llu ms of desk time; the user closes %s "
            "(picture: %s)\n",
            static_cast<unsigned long long>(scene.stuckMs), player.c_str(), stuckPicture.c_str());
        d.UserClose(player + " (Alt-Tab to quit)");
    });
    auto started = std::chrono::steady_clock::now();
    MinesDeskRun run = PlayUntilClosed(game, RunWinMain, arguments.c_str());
    std::string ending = stuck ? player + " made no progress and was closed"
                         : run.endedUnfinished
                             ? player + " ended with the board unfinished (it met a colour it does not know)"
                             : "the game closed its window after its last game";
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("desk: %s; %s ran %d times, %.1f s of desk time in %.2f s (%.0f games/s)\n", ending.c_str(),
                player.c_str(), run.runs, double(d.NowMs()) / 1000, seconds, seconds > 0 ? played / seconds : 0.0);
    if (restartedWonBoards > 0)
        std::printf("desk: %d won boards kept %s clicking at mines it could not prove; the user started a new game\n",
                    restartedWonBoards, player.c_str());
    if (!scene.pictures.empty())
        std::printf("desk: a picture of every finished game is in %s/\n", scene.pictures.c_str());
    std::printf("result: %d games, %d won, %d lost\n", played, won, played - won);
    d.EverySleep(nullptr);
    return played == total ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* deskText = std::getenv("DESK");
    SceneSettings scene;
    std::string error;
    if (!ParseSceneSettings(deskText ? deskText : "", &scene, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    desk::Desk& d = desk::TheDesk();
    d.Reset(scene.screen);
    std::string player = ProgramName(argv[0]);
    std::string ownWindow = player + " (Alt-Tab to quit)";

    std::string arguments = ArgumentText(argc, argv);
    if (scene.game == "mines") return RunMinesScene(scene, player, arguments);

    if (scene.game == "none") {
        std::printf("desk: %dx%d at %d bits, no game window on it.\n", scene.screen.width, scene.screen.height,
                    scene.screen.depth);
        std::printf("desk: %s waits for its game; after %llu ms of desk time the user closes its window.\n",
                    player.c_str(), static_cast<unsigned long long>(scene.waitLimitMs));
        d.At(scene.waitLimitMs, [ownWindow] { desk::TheDesk().UserClose(ownWindow); });
    }

    int exitCode = WinMain(nullptr, nullptr, arguments.data(), 0);
    std::printf("desk: %s ended with exit code %d after %llu ms of desk time, %llu screen locks.\n", player.c_str(),
                exitCode, static_cast<unsigned long long>(d.NowMs()), static_cast<unsigned long long>(d.LockCount()));
    return exitCode;
}
