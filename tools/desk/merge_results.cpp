// merge_results: the one summary of a run whose jobs ran apart (jobs=N job=K, on this
// machine or others): it reads the jobs' result logs and prints what the run would have
// printed at its end, the win rate with its interval and the `result:` line.
//   merge_results game=NAME LOG...

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "games/desk/run_summary.h"
#include "games/desk/scene.h"
#include "tools/common/help.h"

namespace {

const char* const Help =
    "merge_results: adds the result logs of a split run's jobs into the run's one summary:\n"
    "the games, the win rate with its 95% interval and the result line, as the run prints\n"
    "them at its end. Every line of a log is one game (won ..., lost ..., drawn ...,\n"
    "abandoned ...); a line with another first word is refused.\n"
    "\n"
    "settings:\n"
    "  game=NAME   the scene the logs come from: mines, checkers or solitaire\n"
    "  LOG...      the jobs' logs (log=PATH gives job K the log PATH.K)\n"
    "\n"
    "example: for k in 0 1 2 3; do DESK=\"game=mines games=4000 jobs=4 job=$k log=run.log\" \\\n"
    "           build/apps/lusmoor 0 & done; wait; build/tools/desk/merge_results game=mines run.log.*\n";

}  // namespace

int main(int argc, char** argv) {
    if (tools::AsksForHelp(argc, argv)) return tools::PrintHelp(Help);
    const desk::Scene* scene = nullptr;
    std::vector<std::string> logs;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.rfind("game=", 0) == 0) {
            scene = desk::FindScene(word.substr(5));
            if (!scene || !scene->check) {
                std::fprintf(stderr, "merge_results: '%s': the games are mines, checkers and solitaire\n",
                             word.c_str());
                return 2;
            }
        } else {
            logs.push_back(word);
        }
    }
    if (!scene || logs.empty()) {
        std::fprintf(stderr, "merge_results: name the game (game=NAME) and one log or more (--help tells more)\n");
        return 2;
    }
    std::vector<std::string> lines;
    for (const std::string& path : logs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "merge_results: cannot read \"%s\"\n", path.c_str());
            return 2;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();  // a log written under Wine
            const std::string word = line.substr(0, line.find(' '));
            bool known = false;
            for (const std::string& outcome : scene->outcomes) known = known || outcome == word;
            if (!known) {
                std::fprintf(stderr, "merge_results: %s:%d: \"%s\" is no result of game=%s\n", path.c_str(), number,
                             line.c_str(), scene->name);
                return 2;
            }
            lines.push_back(line);
        }
    }
    desk::RunSummary summary(scene->unit, scene->outcomes, int(lines.size()));
    summary.SetStyle(desk::RunSummary::Style::Quiet);
    for (const std::string& line : lines) summary.GameEnded(line);
    summary.PrintTotals(int(logs.size()));
    return 0;
}
