// Quorvin against the stand-in Solitaire, deal after deal. Quorvin asks for a new deal
// itself when it has no move left, and ends by itself after a won deal; the desk's user
// then deals and starts Quorvin again, until the game has dealt as often as the scene
// asks and closes.

#include <cstdio>
#include <filesystem>

#include "games/desk/game_on_desk.h"
#include "games/desk/scene.h"
#include "games/solitaire/klondike_session.h"

namespace desk {

namespace {

int RunSolitaire(const SceneSettings& scene, const ScenePlayer& player, RunSummary& summary) {
    // The number of deals is the desk's (a split run shares them out); the rest is the
    // game's own.
    std::vector<std::string> words;
    for (const std::string& word : scene.gameWords)
        if (word.rfind("games=", 0) != 0 && word.rfind("deals=", 0) != 0) words.push_back(word);
    klondike::Settings settings;
    std::string error = klondike::ParseSettings(words, settings);
    if (!error.empty()) {
        std::fprintf(stderr, "DESK: %s\n", error.c_str());
        return 2;
    }
    settings.deals = summary.Total();
    if (!scene.pictures.empty()) std::filesystem::create_directories(scene.pictures);

    Desk& d = TheDesk();
    klondike::Session session(settings);
    if (!WindowFits(session, scene)) return 2;
    GameOnDesk game(session, GameLeft, GameTop);
    uint64_t lastProgressMs = 0;  // a move made or a deal ended
    int lastMoves = 0;
    bool stuck = false;
    game.OnGameEnd([&](const std::string& line) {
        lastProgressMs = d.NowMs();
        summary.GameEnded(line);
        if (scene.pictures.empty()) return;
        char name[64];
        const bool won = line.rfind("won", 0) == 0;
        std::snprintf(name, sizeof name, "deal-%04d-%s", summary.Played(), won ? "won" : "abandoned");
        // An abandoned deal is reported once the next one lies on the table: the picture
        // shows the table it was left at, and then the new deal again.
        const klondike::Table next = session.GetTable();
        session.EditTable() = session.FinishedTable();
        d.Invalidate(game.Window());
        SavePicture(scene, name);
        session.EditTable() = next;
        d.Invalidate(game.Window());
    });

    if (summary.Chatty())
        std::printf("desk: %dx%d at %d bits; %s plays %d deals of draw-three Klondike in a %dx%d window (seed %u)\n",
                    scene.screen.width, scene.screen.height, scene.screen.depth, player.name.c_str(), summary.Total(),
                    session.WindowWidth(), session.WindowHeight(), settings.seed);
    // A player that makes no move for this long, and ends no deal, is closed with a
    // picture of what it saw.
    d.EverySleep([&] {
        if (stuck) return;
        if (session.Moves() != lastMoves) {
            lastMoves = session.Moves();
            lastProgressMs = d.NowMs();
        }
        if (d.NowMs() - lastProgressMs < scene.stuckMs) return;
        stuck = true;
        CloseStuckPlayer(scene, player, "no move made and no deal ended");
    });
    const DeskRun run = PlayUntilClosed(
        game, player.run, player.arguments.c_str(), [&] { return session.GetTable().Won(); }, summary.Total());
    d.EverySleep(nullptr);
    if (summary.Chatty()) {
        const std::string ending = stuck                 ? player.name + " made no progress and was closed"
                                   : run.endedUnfinished ? player.name + " ended with the deal unfinished"
                                                         : "the game closed its window after its last deal";
        std::printf("desk: %s; %s ran %d times, %.1f s of desk time\n", ending.c_str(), player.name.c_str(), run.runs,
                    double(d.NowMs()) / 1000);
    }
    return summary.Played() == summary.Total() ? 0 : 1;
}

}  // namespace

extern const Scene SolitaireScene = {
    .name = "solitaire",
    .about = "Quorvin against our Solitaire, draw three (deals= or games=, seed=, width=600..1600)",
    .player = "quorvin",
    .unit = "deals",
    .outcomes = {"won", "abandoned"},
    .defaultGames = 20,
    .summarised = true,
    .run = RunSolitaire,
};

}  // namespace desk
