#include "games/common/result_log.h"

#include <fstream>

namespace standin {

ResultLog::ResultLog(const CommonSettings& settings)
    : path_(settings.logPath), games_(settings.games), closeDelayMs_(settings.closeDelayMs) {
    if (path_.empty()) return;
    std::ofstream log(path_, std::ios::binary | std::ios::trunc);
    if (!log) error_ = "cannot write the result log \"" + path_ + "\"";
}

void ResultLog::Record(const std::string& line, uint64_t nowMs) {
    lines_.push_back(line);
    if (!path_.empty()) {
        std::ofstream log(path_, std::ios::binary | std::ios::app);
        log << line << '\n';
        if (!log) error_ = "cannot write the result log \"" + path_ + "\"";
    }
    if (games_ > 0 && Finished() >= games_) {
        closing_ = true;
        closeAtMs_ = nowMs + uint64_t(closeDelayMs_);
    }
}

}  // namespace standin
