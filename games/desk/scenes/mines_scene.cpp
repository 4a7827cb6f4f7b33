// Lusmoor against the stand-in mine-finding game, game after game. Lusmoor ends by
// itself after a won game; the desk's user then starts a new game and starts Lusmoor
// again, until the game has been played as often as the scene asks and closes.

#include "games/desk/scene_driver.h"
#include "games/mines/mines_session.h"

namespace desk {

namespace {

std::string CheckMines(const std::vector<std::string>& words, GameShape& shape) {
    minesweeper::Settings settings;
    const std::string error = minesweeper::ParseSettings(words, settings);
    if (!error.empty()) return error;
    shape = {minesweeper::Describe(settings), minesweeper::WindowWidth(settings.cols),
             minesweeper::WindowHeight(settings.rows), settings.logPath};
    return "";
}

int RunMines(const SceneSettings& scene, const ScenePlayer& player, RunSummary& summary) {
    const auto settings = SceneGameSettings<minesweeper::Settings>(scene, summary, minesweeper::ParseSettings);
    minesweeper::Session session(settings);
    const auto won = [&] { return session.GetBoard().State() == minesweeper::BoardState::Won; };
    SceneDriver* driver = nullptr;
    ScenePolicy policy;
    policy.afterEnd = [&] { return won() ? PlayerEnd::NextGame : PlayerEnd::Unfinished; };
    policy.unfinishedWhy = "ended with the board unfinished (it met a colour it does not know)";
    // An expert game played gliding takes longer than a minute, so progress is counted
    // in cells opened, not in games.
    policy.progressWhat = "no cell opened and no game ended";
    // A won board shows its mines covered. A mine walled in by other mines touches no
    // number, so Lusmoor never proves it; it takes such a board for done once its clicks
    // have changed nothing for a while. Should it still go on clicking a won board, the
    // desk's user starts a new game, which Lusmoor then plays: a guard.
    policy.onStall = [&] {
        if (!won()) return false;
        driver->Window().NewGame();
        return true;
    };
    policy.stallRemark =
        "won boards kept " + player.name + " clicking at mines it could not prove; the user started a new game";
    SceneDriver run(session, scene, summary, policy);
    driver = &run;
    return run.Run(player, minesweeper::Describe(settings));
}

}  // namespace

extern const Scene MinesScene = {
    .name = "mines",
    .about = "Lusmoor against our Minesweeper",
    .keys =
        "level=beginner|intermediate|expert|custom  the field: 9x9 with 10 mines, 16x16 with 40,\n"
        "                   30x16 with 99 [beginner]\n"
        "cols=N rows=N mines=N  a custom field, 9..30 columns, 9..24 rows (all three, level=custom)\n"
        "log=PATH           a line per game: won clicks=N time=S, or lost ...\n"
        "close-delay-ms=N   game time from the last game to the close [500]",
    .player = "lusmoor",
    .unit = "games",
    .outcomes = {"won", "lost"},
    .defaultGames = 20,
    .benchmarkGames = 5000,
    .summarised = true,
    .check = CheckMines,
    .run = RunMines,
};

}  // namespace desk
