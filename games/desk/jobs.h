#pragma once
// A run split over processes: job k of N is this same program with the same settings,
// its share of the games and its own seed (JobSeed), on a desk of its own. Each job
// reports its finished games on a pipe; the run merges them into one summary and one
// progress bar.

#include <string>

#include "games/desk/run_summary.h"
#include "games/desk/scene_settings.h"

namespace desk {

// Runs the jobs, each with the command line `argv`, to their end; the largest exit code
// of any of them. The first line names the player and `about`, the game's settings.
int RunJobs(const SceneSettings& settings, RunSummary& summary, const std::string& player, const std::string& about,
            char** argv);

}  // namespace desk
