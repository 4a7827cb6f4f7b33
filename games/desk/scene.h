#pragma once
// Scenes by name: each stand-in game has one (games/desk/scenes/), which sets its game
// on the desk beside the player, runs the player as a user would until the run is over,
// and reports every finished game to the run's summary. DESK="game=NAME ..." picks it.

#include <string>
#include <vector>

#include "games/common/stand_in.h"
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

struct Scene {
    const char* name;                   // DESK game=NAME
    const char* about;                  // one line for the help text
    const char* player;                 // the player program that plays it
    const char* unit;                   // what it plays: "games", "deals"
    std::vector<std::string> outcomes;  // first words of the result lines, a win first
    int defaultGames;                   // when the settings name no number
    bool summarised;                    // ends with the win rate and a result line
    // Runs the scene; the exit code of the player program on the desk.
    int (*run)(const SceneSettings& settings, const ScenePlayer& player, RunSummary& summary);
};

// Every scene, in the order the help text shows them.
const std::vector<const Scene*>& AllScenes();
// The scene of that name, or null.
const Scene* FindScene(const std::string& name);

// Where the game window goes on the desk's screen: its outer top-left corner.
constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

// True when the game's window fits the screen at (GameLeft, GameTop); otherwise says so
// on stderr.
bool WindowFits(const standin::Game& game, const SceneSettings& settings);

// The player made no progress for the scene's stuck-ms: the screen is saved as
// stuck.png (in the pictures folder, or here), the reason is told with `what` ("no turn
// played"), and the desk's user closes the player.
void CloseStuckPlayer(const SceneSettings& settings, const ScenePlayer& player, const char* what);

// Saves the screen as DIR/NAME.png when pictures are asked for; a failure is told on
// stderr and otherwise ignored.
void SavePicture(const SceneSettings& settings, const std::string& name);

}  // namespace desk
