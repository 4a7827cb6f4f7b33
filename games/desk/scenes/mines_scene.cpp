// Lusmoor against the stand-in mine-finding game, game after game. Lusmoor ends by
// itself after a won game; the desk's user then starts a new game and starts Lusmoor
// again, until the game has been played as often as the scene asks and closes.

#include "games/desk/scene_driver.h"
#include "games/mines/mines_session.h"

namespace desk {

namespace {

struct MinesGame {
    using Settings = minesweeper::Settings;
    using Session = minesweeper::Session;
    static std::string Parse(const std::vector<std::string>& words, Settings& s) {
        return minesweeper::ParseSettings(words, s);
    }
    static GameShape Shape(const Settings& s) {
        return {minesweeper::Describe(s), minesweeper::WindowWidth(s.cols), minesweeper::WindowHeight(s.rows),
                s.logPath, ""};
    }

    static ScenePolicy Policy(Session& session, SceneDriver& driver, const ScenePlayer& player) {
        const auto won = [&session] { return session.GetBoard().State() == minesweeper::BoardState::Won; };
        ScenePolicy policy;
        policy.afterEnd = [won] { return won() ? PlayerEnd::NextGame : PlayerEnd::Unfinished; };
        policy.unfinishedWhy = "ended with the board unfinished (it met a colour it does not know)";
        // An expert game played gliding takes longer than a minute, so progress is
        // counted in cells opened, not in games.
        policy.progressWhat = "no cell opened and no game ended";
        // A won board shows its mines covered. A mine walled in by other mines touches no
        // number, so Lusmoor never proves it; it takes such a board for done once its
        // clicks have changed nothing for a while. Should it still go on clicking a won
        // board, the desk's user starts a new game, which Lusmoor then plays: a guard.
        policy.onStall = [won, &driver] {
            if (!won()) return false;
            driver.Window().NewGame();
            return true;
        };
        policy.stallRemark =
            "won boards kept " + player.name + " clicking at mines it could not prove; the user started a new game";
        return policy;
    }
};

}  // namespace

extern const Scene MinesScene = {
    .name = "mines",
    .about = "Lusmoor against our Minesweeper",
    .keys =
        "level=beginner|intermediate|expert|custom  the field: 9x9 with 10 mines, 16x16 with 40,\n"
        "                   30x16 with 99 [beginner]\n"
        "cols=N rows=N mines=N  a custom field, 9..30 columns, 9..24 rows (all three, level=custom)\n"
        "log=PATH           a line per game: won clicks=N time=S, or lost ...\n"
        "close-delay-ms=N   game time from the last game to the close [500]\n"
        "new-game-after-ms=N  the game starts the next game itself this long after one ended\n"
        "                   [not given: the user does]",
    .player = "lusmoor",
    .unit = "games",
    .outcomes = {"won", "lost"},
    .defaultGames = 20,
    .benchmarkGames = 5000,
    .summarised = true,
    .check = CheckGameScene<MinesGame>,
    .run = RunGameScene<MinesGame>,
};

}  // namespace desk
