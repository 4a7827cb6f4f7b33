#pragma once
// The one run of a scene, the same for every stand-in game: the game's window on the
// desk beside the player, the player started and, each time it ends by itself, started
// again as a user would; a picture and a replay of every game; a watch for a player that
// makes no progress; the live window; the first and last lines and every game into the
// run's summary. A scene hands it a session, the player and a policy: what the user
// makes of the player's ends.

#include <cstdint>
#include <functional>
#include <string>

#include "games/common/stand_in.h"
#include "games/desk/game_on_desk.h"
#include "games/desk/replay_recorder.h"
#include "games/desk/run_summary.h"
#include "games/desk/scene.h"
#include "games/desk/scene_settings.h"

namespace desk {

// What the desk's user does when the player ended by itself while its game is open.
enum class PlayerEnd : uint8_t {
    NextGame,    // the game is over: a new game (unless it was the last) and the player again
    StartAgain,  // the player had its reason: started again on the same game
    Unfinished,  // the player left a game it should have played: the run ends
};

struct ScenePolicy {
    // Asked when the player ended by itself with the game still open.
    std::function<PlayerEnd()> afterEnd;
    // The last line's words for an Unfinished end: "ended with the deal unfinished".
    std::string unfinishedWhy;
    // What the stuck watch missed, for its message: "no cell opened and no game ended".
    std::string progressWhat;
    // The player made no progress for stuck-ms: true when the user dealt with it and
    // play goes on (a new game on a won board); otherwise the user closes the player.
    std::function<bool()> onStall;
    std::string stallRemark;  // after the count of stalls dealt with, in the last lines
    // Runs `save` while the game that just ended is on show (a game that has already
    // dealt the next one puts the finished one back for the picture).
    std::function<void(const std::function<void()>& save)> showEnded;
};

// What a run came to.
struct SceneRun {
    int runs = 0;              // how often the player was started
    int startedAgain = 0;      // of them, after an end the policy let go (StartAgain)
    int stallsHandled = 0;     // stalls the user dealt with
    uint64_t startedAtMs = 0;  // desk time of the latest start
    bool stuck = false;        // the user closed a player that made no progress
    bool endedUnfinished = false;
    bool viewerClosed = false;  // the viewer closed the live window: the run ends early
};

class SceneDriver {
public:
    // Opens the game's window at (GameLeft, GameTop).
    SceneDriver(standin::Game& game, const SceneSettings& settings, RunSummary& summary);

    void SetPolicy(ScenePolicy policy) { policy_ = std::move(policy); }
    GameOnDesk& Window() { return window_; }

    // For tools that drive a scene with faults: called at every desk sleep after the
    // stuck watch, and at every screen lock; a player also counts as stuck after
    // `stuckLocks` screen locks without progress (0: never), which catches one acting at
    // once that takes almost no desk time.
    void EverySleep(std::function<void()> action) { everySleep_ = std::move(action); }
    void EveryLock(std::function<void()> action) { everyLock_ = std::move(action); }
    void SetStuckLocks(uint64_t locks) { stuckLocks_ = locks; }
    // Where the picture of a stuck player goes [the pictures folder, or here: stuck.png].
    void SetStuckPicture(std::string path) { stuckPicture_ = std::move(path); }
    // The stuck watch, which runs at every desk sleep; a hook may run it at a lock too.
    void Watch();

    // Plays until the game closes its window (or the run ends early), with the first
    // line naming `about`, the game's settings, and a last line: the exit code, 0 when
    // every game was played.
    int Run(const ScenePlayer& player, const std::string& about);
    const SceneRun& Result() const { return run_; }

private:
    void GameEnded(const std::string& line);
    // The live window's turn at a sleep or a lock; once the viewer closed it, the user
    // closes the player.
    void WatchTurn();
    // Where pictures and replays look: the game's window and a margin, or the screen.
    RECT Area(ScreenArea area) const;
    // "game-0003-won", "deal-0012-abandoned": the files of the `number`th game.
    std::string FileName(int number, const std::string& outcome) const;

    standin::Game& game_;
    const SceneSettings& settings_;
    RunSummary& summary_;
    ScenePolicy policy_;
    GameOnDesk window_;
    std::function<void()> everySleep_;
    std::function<void()> everyLock_;
    uint64_t stuckLocks_ = 0;
    std::string stuckPicture_;
    RECT windowArea_{};  // the game's window where it opened, with a margin
    ReplayRecorder replay_;
    bool playerClosed_ = false;  // the user has closed the player for the viewer
    const ScenePlayer* player_ = nullptr;
    SceneRun run_;
    int lastProgress_ = 0;
    uint64_t lastProgressMs_ = 0;
    uint64_t lastProgressLock_ = 0;
};

// A scene's two entry points for a stand-in game, written once. `Game` names the game's
// `Settings` and `Session` and gives
//   static std::string Parse(const std::vector<std::string>&, Settings&);
//   static GameShape Shape(const Settings&);
//   static ScenePolicy Policy(Session&, SceneDriver&, const ScenePlayer&);
template <typename Game>
std::string CheckGameScene(const std::vector<std::string>& words, GameShape& shape) {
    typename Game::Settings settings;
    const std::string error = Game::Parse(words, settings);
    if (error.empty()) shape = Game::Shape(settings);
    return error;
}

// The run: the game's own words (checked before), the run's seed and its number of
// games, which a run on the desk needs to end.
template <typename Game>
int RunGameScene(const SceneSettings& scene, const ScenePlayer& player, RunSummary& summary) {
    typename Game::Settings settings;
    Game::Parse(scene.gameWords, settings);
    settings.seed = scene.seed;
    settings.games = summary.Total();
    typename Game::Session session(settings);
    SceneDriver driver(session, scene, summary);
    driver.SetPolicy(Game::Policy(session, driver, player));
    return driver.Run(player, Game::Shape(settings).about);
}

}  // namespace desk
