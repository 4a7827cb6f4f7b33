#pragma once
// Scenes by name: each stand-in game has one (games/desk/scenes/), which sets its game
// on the desk beside the player, runs the player as a user would until the run is over,
// and reports every finished game to the run's summary. DESK="game=NAME ..." picks it.
// The run itself, the same for every game, is the scene driver's (scene_driver.h).

#include <string>
#include <vector>

#include "games/desk/run_summary.h"
#include "games/desk/scene_settings.h"

namespace desk {

// The player program the scene runs: its name for messages, its own command line, and
// its entry point (the WinMain it has on Windows).
struct ScenePlayer {
    std::string name;
    std::string arguments;
    int (*run)(const char* arguments);
};

// What a scene's game words come to, known before anything runs.
struct GameShape {
    std::string about;  // the game's settings in words, for the run's first line
    int width = 0;      // the window's outer size
    int height = 0;
    std::string logPath;     // the result log the words ask for, or empty
    std::string recordPath;  // the record of the games they ask for (checkers' pdn=), or empty
};

struct Scene {
    const char* name;                   // DESK game=NAME
    const char* about;                  // one line for the help text
    const char* keys;                   // the game's own keys with their defaults, for help
    const char* player;                 // the player program that plays it
    const char* unit;                   // what it plays: "games", "deals"
    std::vector<std::string> outcomes;  // first words of the result lines, a win first
    int defaultGames;                   // when the settings name no number
    int benchmarkGames;                 // a benchmark's default: well under a minute a mode
    bool summarised;                    // ends with the win rate and a result line
    // Reads the game's own words: an empty message and the game's shape, or what is wrong.
    std::string (*check)(const std::vector<std::string>& words, GameShape& shape);
    // Runs the scene; the exit code of the player program on the desk.
    int (*run)(const SceneSettings& settings, const ScenePlayer& player, RunSummary& summary);
};

// Every scene, in the order the help text shows them.
const std::vector<const Scene*>& AllScenes();
// The scene of that name, or null.
const Scene* FindScene(const std::string& name);
// The names `game=` takes.
std::vector<std::string> SceneNames();

// Where the game window goes on the desk's screen: its outer top-left corner.
constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

// Everything the run needs that can be refused before it starts, so that a refused run
// prints nothing on stdout: the game's words, the window on the screen, the pictures
// folder and the replay folder (created), the result log and the game record (opened;
// PATH.k for job k of a split run), and a live window that has a game to show on one desk.
// An empty message, or what is wrong.
std::string CheckRun(const Scene& scene, const SceneSettings& settings, GameShape& shape);

}  // namespace desk
