// main() of every Linux player program: the desk is set up from the DESK settings, the
// scene of the chosen game opens its window, and the player runs as it would on
// Windows, from its WinMain with the command line joined into one argument text. A run
// split over jobs starts one process per job and merges what they report.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desk.h"
#include "games/desk/jobs.h"
#include "games/desk/scene.h"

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

void PrintHelp() {
    std::printf(
        "The desk: a simulated desktop on which a player program plays our stand-in game.\n"
        "Its settings come from the DESK environment variable as key=value words:\n"
        "  game=NAME        the scene (default none):\n");
    for (const desk::Scene* scene : desk::AllScenes())
        std::printf("                     %-10s %s\n", scene->name, scene->about);
    std::printf(
        "  games=N          games to play (each scene has a default)\n"
        "  seed=N           the stand-in's seed (default 1)\n"
        "  jobs=N|all       split the games over N processes (default 1); job k plays with\n"
        "                   seed + k * 1000003 (mod 2^32), so a run repeats from its seed\n"
        "  width=N height=N depth=8|15|16|24|32 pitch=N   the screen (default 800x600x32)\n"
        "  pictures=DIR     a PNG of the screen after every game\n"
        "  stuck-ms=N       no progress for this long: the user steps in (default 60000)\n"
        "  wait-ms=N        with game=none: the user closes the player after this long (default 10000)\n"
        "Any other word goes to the stand-in game (level=, log=, ...).\n"
        "Example: DESK=\"game=mines level=expert games=50 jobs=all\" build/apps/lusmoor\n");
}

}  // namespace

int main(int argc, char** argv) {
    const char* deskText = std::getenv("DESK");
    std::vector<std::string> sceneNames;
    for (const desk::Scene* scene : desk::AllScenes()) sceneNames.push_back(scene->name);
    desk::SceneSettings settings;
    std::string error;
    if (!desk::ParseSceneSettings(deskText ? deskText : "", sceneNames, &settings, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (settings.help) {
        PrintHelp();
        return 0;
    }
    const desk::Scene& scene = *desk::FindScene(settings.game);
    desk::TheDesk().Reset(settings.screen);
    const desk::ScenePlayer player{ProgramName(argv[0]), ArgumentText(argc, argv), RunWinMain};
    const int total = settings.games > 0 ? settings.games : scene.defaultGames;
    desk::RunSummary summary(scene.unit, scene.outcomes, total);
    if (settings.jobIndex >= 0) summary.SetStyle(desk::RunSummary::Style::Job);

    int exitCode = 0;
    if (scene.summarised && settings.jobs > 1 && settings.jobIndex < 0)
        exitCode = desk::RunJobs(settings, summary, argv);
    else
        exitCode = scene.run(settings, player, summary);
    if (scene.summarised) summary.Finish();
    return exitCode;
}
