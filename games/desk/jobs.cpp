#include "games/desk/jobs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace desk {

namespace {

struct Job {
    pid_t pid = -1;
    int output = -1;                // read end of the job's standard output
    std::string partial;            // a line not yet ended
    std::vector<std::string> said;  // what the job printed besides its games
};

// The settings text of job k: every word as given, but the games, seed, pictures,
// replays and log are the job's own.
std::string JobSettings(const SceneSettings& settings, int k, int games) {
    std::string text;
    for (const std::string& word : settings.words) {
        const std::string key = word.substr(0, word.find('='));
        if (key == "games" || key == "deals" || key == "seed" || key == "jobs" || key == "job" || key == "pictures" ||
            key == "replay" || key == "log")
            continue;
        text += word + " ";
    }
    for (const std::string& word : settings.words)
        if (word.rfind("log=", 0) == 0) text += word + "." + std::to_string(k) + " ";
    if (!settings.pictures.empty()) text += "pictures=" + settings.pictures + "/job-" + std::to_string(k) + " ";
    if (!settings.replay.empty()) text += "replay=" + settings.replay + "/job-" + std::to_string(k) + " ";
    text += "games=" + std::to_string(games) + " seed=" + std::to_string(JobSeed(settings.seed, k)) +
            " job=" + std::to_string(k);
    return text;
}

}  // namespace

int RunJobs(const SceneSettings& settings, RunSummary& summary, const std::string& player, const std::string& about,
            char** argv) {
    const int n = settings.jobs < summary.Total() ? settings.jobs : (summary.Total() > 0 ? summary.Total() : 1);
    std::printf(
        "desk: %dx%d at %d bits; %s plays %s: %s, split over %d jobs; job k plays with seed %u + k * "
        "1000003\n",
        settings.screen.width, settings.screen.height, settings.screen.depth, player.c_str(),
        Counted(summary.Total(), summary.Unit()).c_str(), about.c_str(), n, settings.seed);
    std::fflush(stdout);
    std::vector<Job> jobs(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int games = summary.Total() / n + (k < summary.Total() % n ? 1 : 0);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            std::perror("desk: pipe");
            return 1;
        }
        const std::string text = JobSettings(settings, k, games);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            setenv("DESK", text.c_str(), 1);
            execv("/proc/self/exe", argv);  // the same program with the same command line
            std::perror("desk: cannot start a job");
            _exit(1);
        }
        close(pipeEnds[1]);
        jobs[size_t(k)].pid = pid;
        jobs[size_t(k)].output = pipeEnds[0];
    }

    int open = n;
    std::vector<pollfd> fds(static_cast<size_t>(n));
    while (open > 0) {
        for (int k = 0; k < n; ++k) fds[size_t(k)] = pollfd{jobs[size_t(k)].output, POLLIN, 0};
        if (poll(fds.data(), nfds_t(n), -1) < 0) continue;
        for (int k = 0; k < n; ++k) {
            Job& job = jobs[size_t(k)];
            if (job.output < 0 || !(fds[size_t(k)].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t got = read(job.output, buffer, sizeof buffer);
            if (got <= 0) {
                close(job.output);
                job.output = -1;
                --open;
                continue;
            }
            job.partial.append(buffer, size_t(got));
            size_t end;
            while ((end = job.partial.find('\n')) != std::string::npos) {
                const std::string line = job.partial.substr(0, end);
                job.partial.erase(0, end + 1);
                if (line.rfind("job-game: ", 0) == 0)
                    summary.GameEnded(line.substr(10));
                else
                    job.said.push_back(line);
            }
        }
    }
    int worst = 0;
    for (int k = 0; k < n; ++k) {
        int status = 0;
        waitpid(jobs[size_t(k)].pid, &status, 0);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (code != 0) {
            std::printf("desk: job %d ended with exit code %d; it said:\n", k, code);
            for (const std::string& line : jobs[size_t(k)].said) std::printf("  %s\n", line.c_str());
        }
        if (code > worst) worst = code;
    }
    return worst;
}

}  // namespace desk
