#pragma once
// What every stand-in does when a game ends: one line for the result, kept for the front
// ends and appended to the log file; the count of finished games; and, once the last
// game is over, the close after a delay. Each session owns one.

#include <cstdint>
#include <string>
#include <vector>

#include "games/common/common_settings.h"

namespace standin {

class ResultLog {
public:
    // Creates the log file anew (emptied) when the settings name one; a log that cannot
    // be written is told by Error() and otherwise ignored.
    explicit ResultLog(const CommonSettings& settings);

    // A game ended at game time `nowMs` with this line (its first word the outcome).
    // After the last game of the run the window closes closeDelayMs later.
    void Record(const std::string& line, uint64_t nowMs);

    // Lines end in a bare newline on every platform (the file is written in binary).
    const std::vector<std::string>& Lines() const { return lines_; }
    int Finished() const { return int(lines_.size()); }
    // The last game is over: input is ignored from now on so the final picture stays.
    bool Closing() const { return closing_; }
    bool WantsClose(uint64_t nowMs) const { return closing_ && nowMs >= closeAtMs_; }
    // Empty, or why the log file cannot be written.
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    int games_;
    int closeDelayMs_;
    std::vector<std::string> lines_;
    bool closing_ = false;
    uint64_t closeAtMs_ = 0;
    std::string error_;
};

}  // namespace standin
