// Dravelo against the stand-in "Internet Checkers" and its built-in opponent. Dravelo
// never ends by itself: it plays game after game, the game starting each next one,
// until the game has been played as often as the scene asks and closes its window.

#include "games/checkers/draughts_session.h"
#include "games/desk/scene_driver.h"

namespace desk {

namespace {

struct CheckersGame {
    using Settings = draughts::Settings;
    using Session = draughts::Session;
    static std::string Parse(const std::vector<std::string>& words, Settings& s) {
        return draughts::ParseSettings(words, s);
    }
    static GameShape Shape(const Settings& s) {
        return {draughts::Describe(s), draughts::WindowWidth, draughts::WindowHeight, s.logPath, s.pdnPath};
    }

    static ScenePolicy Policy(Session&, SceneDriver&, const ScenePlayer&) {
        ScenePolicy policy;
        // Dravelo ending while the game is still open is never a finished run.
        policy.afterEnd = [] { return PlayerEnd::Unfinished; };
        policy.unfinishedWhy = "ended while the game went on";
        policy.progressWhat = "no turn played";
        return policy;
    }
};

}  // namespace

extern const Scene CheckersScene = {
    .name = "checkers",
    .about = "Dravelo against our Internet Checkers and its opponent",
    .keys =
        "opponent=random|depth1..depth8  a random legal move, or a minimax that many turns deep [random]\n"
        "colour=light|red   the player's pieces, always at the bottom [light]\n"
        "first=player|opponent|alternate  who moves first in each game [player]\n"
        "log=PATH           a line per game: won turns=N time=S, drawn ... or lost ...\n"
        "pdn=PATH           every game in Portable Draughts Notation, for any checkers program\n"
        "close-delay-ms=N   game time from the last game to the close [500]\n"
        "new-game-after-ms=N  game time from a finished game to the next one [1000]",
    .player = "dravelo",
    .unit = "games",
    .outcomes = {"won", "drawn", "lost"},
    .defaultGames = 20,
    .benchmarkGames = 40,
    .summarised = true,
    .check = CheckGameScene<CheckersGame>,
    .run = RunGameScene<CheckersGame>,
};

}  // namespace desk
