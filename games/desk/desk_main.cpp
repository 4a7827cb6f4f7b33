// main() of every Linux player program: the desk is set up from the DESK settings, the
// scene of the chosen game opens its window, and the player runs as it would on
// Windows, from its WinMain with the command line joined into one argument text. A run
// split over jobs starts one process per job and merges what they report.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desk.h"
#include "games/desk/jobs.h"
#include "games/desk/scene.h"
#include "games/desk/watch_window.h"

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

// Every line of `text` indented by `indent` spaces.
void PrintIndented(const char* text, int indent) {
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        const int length = end ? int(end - line) : int(std::strlen(line));
        std::printf("%*s%.*s\n", indent, "", length, line);
        line += length + (end ? 1 : 0);
    }
}

// The desk's settings; with a game named, that game's own settings too.
void PrintHelp(const std::string& program, const desk::Scene* named) {
    std::printf(
        "%s on the desk: a simulated desktop on which the player plays our stand-in game.\n"
        "The desk's settings come from the DESK environment variable as key=value words\n"
        "[defaults in brackets]; the player's own command line is the one it has on Windows\n"
        "(a quoted window title, a glide number: 0 acts at once).\n"
        "  game=NAME          the scene [none]:\n",
        program.c_str());
    for (const desk::Scene* scene : desk::AllScenes()) std::printf("      %-10s %s\n", scene->name, scene->about);
    std::printf(
        "  games=N            games to play, 1 to %d (deals= for solitaire is the same key) [20]\n"
        "  seed=N             the stand-in's seed [1]\n"
        "  jobs=N|all         split the games over N processes [1]; job k plays with\n"
        "                     seed + k * 1000003 (mod 2^32), so a run repeats from its seed\n"
        "  job=K              with jobs=N: play only job K of the split run (its games, seed,\n"
        "                     log=PATH.K and pictures DIR/job-K), on any machine; merge_results\n"
        "                     adds the jobs' logs into the run's summary\n"
        "  screen-width=N screen-height=N   the screen, 64 to 8192 [800x600]\n"
        "  screen-depth=8|15|16|24|32 screen-pitch=N   bits per pixel [32], bytes per row [natural]\n"
        "  pictures=DIR       a PNG of the screen after every game, in DIR (made if need be)\n"
        "  pictures-area=window|screen   the game's window and a margin, or the screen [window]\n"
        "  replay=DIR         an animated GIF of every game, in DIR (made if need be)\n"
        "  replay-area=window|screen     as pictures-area= [window]\n"
        "  replay-speed=N     replays play N times as fast as the desk's clock ran [1]\n"
        "  watch=1            a window shows the desk as it plays (space pauses, + and -\n"
        "                     change the speed, q or closing it ends the run) [0]\n"
        "  speed=N|max        with watch=1: N desk seconds to the wall clock's one [1]\n"
        "  watch-frames=N     with watch=1, for tests: the window closes after N frames\n"
        "  stuck-ms=N         no progress for this long: the user steps in [60000]\n"
        "  wait-ms=N          with game=none: the user closes the player after this long [10000]\n"
        "Every other word is the game's own (DESK=\"help game=NAME\" lists them).\n",
        desk::MaxRunGames);
    if (named && named->keys && *named->keys) {
        std::printf(
            "\nThe settings of game=%s (log=, close-delay-ms= and new-game-after-ms= as every game has them):\n",
            named->name);
        PrintIndented(named->keys, 2);
    }
    std::printf("\nExample: DESK=\"game=mines level=expert games=50 jobs=all\" build/apps/lusmoor\n");
}

}  // namespace

int main(int argc, char** argv) {
    const char* deskText = std::getenv("DESK");
    desk::SceneSettings settings;
    const std::string parseError = desk::ParseSceneSettings(deskText ? deskText : "", desk::SceneNames(), settings);
    const std::string program = ProgramName(argv[0]);
    // The desk build answers --help; on Windows the player has no such word.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) settings.help = true;
    if (settings.help) {
        PrintHelp(program, parseError.empty() ? desk::FindScene(settings.game) : nullptr);
        return 0;
    }
    if (!parseError.empty()) {
        std::fprintf(stderr, "%s\n", parseError.c_str());
        return 2;
    }
    const desk::Scene& scene = *desk::FindScene(settings.game);
    const int runGames = settings.games > 0 ? settings.games : scene.defaultGames;
    std::string runError = settings.jobIndex >= 0 ? desk::TakeJobShare(settings, runGames) : "";
    desk::GameShape shape;
    if (runError.empty()) runError = desk::CheckRun(scene, settings, shape);
    if (!runError.empty()) {
        std::fprintf(stderr, "%s\n", runError.c_str());
        return 2;
    }
    if (settings.watch) {
        const std::string watchError =
            desk::OpenWatchWindow({program + " on the desk", settings.screen.width, settings.screen.height,
                                   settings.watchSpeed, settings.watchFrames});
        if (!watchError.empty()) {
            std::fprintf(stderr, "%s\n", watchError.c_str());
            return 2;
        }
    }
    desk::TheDesk().Reset(settings.screen);
    const desk::ScenePlayer player{program, ArgumentText(argc, argv), RunWinMain};
    const int total = settings.games > 0 ? settings.games : scene.defaultGames;
    desk::RunSummary summary(scene.unit, scene.outcomes, total);
    if (settings.jobReport) summary.SetStyle(desk::RunSummary::Style::Job);

    int exitCode = 0;
    if (scene.summarised && settings.jobs > 1 && settings.jobIndex < 0)
        exitCode = desk::RunJobs(settings, summary, program, shape.about, argv);
    else
        exitCode = scene.run(settings, player, summary);
    if (scene.summarised) summary.Finish();
    if (settings.watch) desk::CloseWatchWindow();
    return exitCode;
}
