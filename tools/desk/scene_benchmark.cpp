// Games per second on the desk, for every scene that has a player: whole games of the
// real player against its stand-in, gliding and acting at once, one process, one core.
//   scene_benchmark [game=NAME] [games=N] [mode=glide|at-once] [any other desk setting]
// prints a line per scene and mode: games, wall time, games per second, win rate, and
// games per second of the process's own processor time (steadier on a busy machine);
// for a player whose decisions are timed, their median, 90th percentile and worst.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "games/desk/scene.h"
#include "mines/lusmoor.h"
#include "mines/lusmoor_strong.h"
#include "solitaire/quorvin.h"
#include "solitaire/quorvin_strong.h"
#include "tools/common/help.h"

namespace {

int RunLusmoor(const char* arguments) { return framework::RunPlayer(mines::LusmoorProfile(), arguments); }
int RunDravelo(const char* arguments) { return framework::RunPlayer(checkers::DraveloProfile(), arguments); }
int RunQuorvin(const char* arguments) { return framework::RunPlayer(solitaire::QuorvinProfile(), arguments); }
int RunLusmoorStrong(const char* arguments) { return framework::RunPlayer(mines::LusmoorStrongProfile(), arguments); }
int RunQuorvinStrong(const char* arguments) {
    return framework::RunPlayer(solitaire::QuorvinStrongProfile(), arguments);
}

// Quorvin-strong's decisions, in milliseconds, as it reports them.
std::vector<double> decisionMs;
void RecordDecision(double ms, solitaire::StrongReason) { decisionMs.push_back(ms); }

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

struct Player {
    const char* name;
    const char* scene;  // the scene it plays
    int (*run)(const char* arguments);
    int games;            // games per mode when none are asked for; 0: the scene's own
    bool timedDecisions;  // its decisions are timed (Quorvin-strong's)
};
const Player Players[] = {
    {"lusmoor", "mines", RunLusmoor, 0, false},
    {"lusmoor-strong", "mines", RunLusmoorStrong, 0, false},
    {"dravelo", "checkers", RunDravelo, 0, false},
    {"quorvin", "solitaire", RunQuorvin, 0, false},
    // A deal takes it a second or so of searching.
    {"quorvin-strong", "solitaire", RunQuorvinStrong, 20, true},
};

const char* const Help =
    "scene_benchmark: games per second of every scene on the desk, its player gliding and\n"
    "acting at once, one process, one core, the strong players too. Prints a line per scene,\n"
    "player and mode: games, wall time, games per second, win rate, and games per second of\n"
    "the process's own processor time (steadier on a busy machine).\n"
    "\n"
    "settings (key=value, desk settings; DESK=help lists them all):\n"
    "  game=NAME   only this scene (mines, checkers, solitaire) [every scene]\n"
    "  games=N     games per scene and mode [mines 5000, checkers 40, solitaire 300, and 20\n"
    "              for quorvin-strong: each well under a minute]\n"
    "  player=NAME only this player (lusmoor, lusmoor-strong, dravelo, quorvin,\n"
    "              quorvin-strong) [every player]\n"
    "  mode=M      only this mode: glide or at-once [both]\n"
    "  any other desk or game setting, given to every scene that takes it\n"
    "\n"
    "example: build/tools/desk/scene_benchmark game=mines games=20000 level=expert\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    std::string words, only, onlyPlayer, onlyMode;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("game=", 0) == 0)
            only = word.substr(5);
        else if (word.rfind("player=", 0) == 0)
            onlyPlayer = word.substr(7);
        else if (word.rfind("mode=", 0) == 0)
            onlyMode = word.substr(5);
        else
            words += " " + word;
    }
    if (!onlyMode.empty() && onlyMode != "glide" && onlyMode != "at-once") {
        std::fprintf(stderr, "scene_benchmark: mode=%s: the modes are glide and at-once\n", onlyMode.c_str());
        return 2;
    }
    if (!only.empty() && (!desk::FindScene(only) || !desk::FindScene(only)->check)) {
        std::fprintf(stderr, "scene_benchmark: game=%s: the scenes are mines, checkers and solitaire\n", only.c_str());
        return 2;
    }
    if (!onlyPlayer.empty() &&
        std::none_of(std::begin(Players), std::end(Players), [&](const Player& p) { return onlyPlayer == p.name; })) {
        std::fprintf(stderr, "scene_benchmark: player=%s: the players are", onlyPlayer.c_str());
        for (const Player& p : Players) std::fprintf(stderr, " %s", p.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::printf("%-10s %-15s %-7s %8s %9s %10s %9s %12s\n", "scene", "player", "mode", "games", "seconds", "games/s",
                "win rate", "games/cpu-s");
    for (const Player& player : Players) {
        const desk::Scene* scene = desk::FindScene(player.scene);
        if (!only.empty() && only != scene->name) continue;
        if (!onlyPlayer.empty() && onlyPlayer != player.name) continue;
        desk::SceneSettings settings;
        std::string error =
            desk::ParseSceneSettings(std::string("game=") + scene->name + words, desk::SceneNames(), settings);
        desk::GameShape shape;
        if (error.empty()) error = desk::CheckRun(*scene, settings, shape);
        if (!error.empty()) {
            std::fprintf(stderr, "scene_benchmark: %s\n", error.c_str());
            return 2;
        }
        if (settings.games == 0) settings.games = player.games > 0 ? player.games : scene->benchmarkGames;
        for (const char* mode : {"glide", "at-once"}) {
            if (!onlyMode.empty() && onlyMode != mode) continue;
            desk::TheDesk().Reset(settings.screen);
            desk::RunSummary summary(scene->unit, scene->outcomes, settings.games);
            summary.SetStyle(desk::RunSummary::Style::Quiet);
            const desk::ScenePlayer scenePlayer{player.name, std::strcmp(mode, "glide") == 0 ? "" : "0", player.run};
            const auto started = std::chrono::steady_clock::now();
            const std::clock_t startedCpu = std::clock();
            decisionMs.clear();
            solitaire::WatchStrongDecisions(player.timedDecisions ? RecordDecision : nullptr);
            scene->run(settings, scenePlayer, summary);
            solitaire::WatchStrongDecisions(nullptr);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const double cpuSeconds = double(std::clock() - startedCpu) / CLOCKS_PER_SEC;
            // Under ten games a second (a strong player's) with two decimals, else whole.
            const double rate = seconds > 0 ? summary.Played() / seconds : 0.0;
            const double cpuRate = cpuSeconds > 0 ? summary.Played() / cpuSeconds : 0.0;
            std::printf("%-10s %-15s %-7s %8d %9.2f %10.*f %8.1f%% %12.*f\n", scene->name, player.name, mode,
                        summary.Played(), seconds, rate < 10 ? 2 : 0, rate,
                        summary.Played() > 0 ? 100.0 * summary.CountOf(scene->outcomes[0]) / summary.Played() : 0.0,
                        cpuRate < 10 ? 2 : 0, cpuRate);
            if (player.timedDecisions) {
                std::printf("%-10s %-15s %-7s decisions %zu, ms median %.3f, 90th percentile %.3f, worst %.3f\n", "",
                            "", "", decisionMs.size(), Percentile(decisionMs, 0.5), Percentile(decisionMs, 0.9),
                            Percentile(decisionMs, 1));
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
