// A long desk run takes about the memory of a short one: whatever the desk, the game or
// the player keeps per game must stay bounded. Runs a player program twice, with a short
// and a long DESK setting, and compares the peak resident sizes the system reports.
//   peak_memory_test MAX_GROWTH_KB "SHORT DESK" "LONG DESK" PROGRAM [ARGUMENT...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the program with DESK set, its output discarded; returns its peak resident size
// in kB, or -1 when it could not run or failed.
long PeakKb(const std::string& deskSetting, char** command) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv("DESK", deskSetting.c_str(), 1);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        execv(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("DESK=\"%s\" %s: ended with status %d\n", deskSetting.c_str(), command[0], status);
        return -1;
    }
    return usage.ru_maxrss;  // kB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: peak_memory_test MAX_GROWTH_KB \"SHORT DESK\" \"LONG DESK\" PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const long maxGrowthKb = std::strtol(argv[1], nullptr, 10);
    const long shortKb = PeakKb(argv[2], argv + 4);
    const long longKb = PeakKb(argv[3], argv + 4);
    if (shortKb < 0 || longKb < 0) return 1;
    std::printf("peak resident size: %ld kB for DESK=\"%s\", %ld kB for DESK=\"%s\" (at most %ld kB more allowed)\n",
                shortKb, argv[2], longKb, argv[3], maxGrowthKb);
    if (longKb - shortKb > maxGrowthKb) {
        std::printf("FAIL: the long run took %ld kB more than the short one\n", longKb - shortKb);
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
