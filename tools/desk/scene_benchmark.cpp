// Games per second on the desk, for every scene that has a player: whole games of the
// real player against its stand-in, gliding and acting at once, one process, one core.
//   scene_benchmark [games=N] [any other desk setting]
// prints a line per scene and mode: games, wall time, games per second, win rate.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "desk.h"
#include "framework/host.h"
#include "games/desk/scene.h"
#include "mines/lusmoor.h"

namespace {

int RunLusmoor(const char* arguments) { return framework::RunPlayer(mines::LusmoorProfile(), arguments); }

struct Player {
    const char* name;  // as a scene names its player
    int (*run)(const char* arguments);
};
const Player Players[] = {
    {"lusmoor", RunLusmoor},
};

}  // namespace

int main(int argc, char** argv) {
    std::string extra;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "scene_benchmark: games per second of every scene on the desk, gliding and at once.\n"
                "Words are desk settings (DESK=help lists them); games=N sets the games per run\n"
                "(default 1000). Example: build/tools/desk/scene_benchmark games=2000 level=expert\n");
            return 0;
        }
        extra += std::string(" ") + argv[i];
    }
    std::vector<std::string> names;
    for (const desk::Scene* scene : desk::AllScenes()) names.push_back(scene->name);
    std::printf("%-10s %-7s %8s %9s %10s %9s\n", "scene", "mode", "games", "seconds", "games/s", "win rate");
    for (const desk::Scene* scene : desk::AllScenes()) {
        const Player* player = nullptr;
        for (const Player& p : Players)
            if (scene->player && std::strcmp(scene->player, p.name) == 0) player = &p;
        if (!player) continue;
        for (const char* mode : {"glide", "at-once"}) {
            desk::SceneSettings settings;
            settings.games = 1000;
            std::string error;
            if (!desk::ParseSceneSettings(std::string("game=") + scene->name + extra, names, &settings, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 2;
            }
            desk::TheDesk().Reset(settings.screen);
            desk::RunSummary summary(scene->unit, scene->outcomes, settings.games);
            summary.SetStyle(desk::RunSummary::Style::Quiet);
            const desk::ScenePlayer scenePlayer{player->name, std::strcmp(mode, "glide") == 0 ? "" : "0", player->run};
            const auto started = std::chrono::steady_clock::now();
            scene->run(settings, scenePlayer, summary);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("%-10s %-7s %8d %9.2f %10.0f %8.1f%%\n", scene->name, mode, summary.Played(), seconds,
                        seconds > 0 ? summary.Played() / seconds : 0.0,
                        summary.Played() > 0 ? 100.0 * summary.CountOf(scene->outcomes[0]) / summary.Played() : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
