#pragma once
// The desk's own settings, from the DESK environment variable: words of key=value.
// They set the stage (screen, which game, how many games, pictures, how many
// processes); the player's command line stays the player's own. Every other word is the
// stand-in game's, and no desk key has the name of a game key: the screen's keys start
// with "screen-".

#include <cstdint>
#include <string>
#include <vector>

#include "desk.h"

namespace desk {

constexpr int MaxRunGames = 1000000;

// How much of the screen a picture or a replay shows: the game's window with a small
// margin around it, or the whole screen.
enum class ScreenArea : uint8_t { Window, Screen };

struct SceneSettings {
    ScreenConfig screen;
    std::string game = "none";  // which scene runs: none, or a stand-in game's name
    std::string pictures;       // folder for a PNG of the screen after every game
    ScreenArea picturesArea = ScreenArea::Window;
    std::string replay;  // folder for an animated GIF of every game
    ScreenArea replayArea = ScreenArea::Window;
    int replaySpeed = 1;                 // a replay plays this many times as fast as the desk's clock ran
    bool watch = false;                  // a live window shows the desk as it plays
    double watchSpeed = 1;               // the desk's clock against the wall clock; 0: as fast as it goes
    int watchFrames = 0;                 // for tests: the live window closes after this many frames
    uint64_t waitLimitMs = 10000;        // with no game: the user closes the player after this long
    uint64_t stuckMs = 60000;            // no progress for this long: the user steps in
    int games = 0;                       // games (or deals) to play, 1 and up; 0: the scene's default
    uint32_t seed = 1;                   // the stand-in's seed (job k of a split run derives its own)
    int jobs = 1;                        // processes the games are split over
    int jobIndex = -1;                   // job=K: this process plays job K of the split run only
    bool jobsAll = false;                // jobs=all: one per core of this machine
    bool jobReport = false;              // a split run's own process: reports its games to the run
    bool help = false;                   // "help": print what the settings are and stop
    std::vector<std::string> gameWords;  // the stand-in's own words (neither games= nor seed=)
    std::vector<std::string> words;      // every word as given, to pass on to the jobs
};

// Reads the words: an empty message on success, otherwise what is wrong, for the user.
// `sceneNames` lists the names `game=` takes. A key given twice is refused, and so are
// games= and deals= together (one is the other's alias).
std::string ParseSceneSettings(const std::string& text, const std::vector<std::string>& sceneNames,
                               SceneSettings& settings);

// Job K of a split run (`jobs=N job=K`) plays its share of the run's `totalGames`: a
// N-th (the first totalGames mod N jobs one more), with the seed JobSeed(seed, K), its
// own log PATH.K (and game record), and its own pictures folder DIR/job-K. Empty, or
// why it cannot.
std::string TakeJobShare(SceneSettings& settings, int totalGames);

// The seed of job k of a split run: the run's seed plus k times 1,000,003, modulo 2^32;
// job 0 keeps the run's seed.
uint32_t JobSeed(uint32_t seed, int job);

}  // namespace desk
