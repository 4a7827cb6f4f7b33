#include "games/desk/run_summary.h"

#include <unistd.h>

#include <cmath>

namespace desk {

Interval WilsonInterval(int wins, int games) {
    if (games <= 0) return {0, 1};
    const double z = 1.959963984540054, n = games, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {std::fmax(0.0, centre - half), std::fmin(1.0, centre + half)};
}

RunSummary::RunSummary(std::string unit, std::vector<std::string> outcomes, int total)
    : unit_(std::move(unit)),
      outcomes_(std::move(outcomes)),
      counts_(outcomes_.size(), 0),
      total_(total),
      every_(total <= 50 ? 1 : total / 20),
      style_(isatty(fileno(stdout)) ? Style::Bar : Style::Lines),
      started_(std::chrono::steady_clock::now()),
      lastBar_(started_) {}

int RunSummary::CountOf(const std::string& outcome) const {
    for (size_t i = 0; i < outcomes_.size(); ++i)
        if (outcomes_[i] == outcome) return counts_[i];
    return 0;
}

void RunSummary::Count(const std::string& line) {
    ++played_;
    const std::string word = line.substr(0, line.find(' '));
    for (size_t i = 0; i < outcomes_.size(); ++i)
        if (outcomes_[i] == word) ++counts_[i];
}

void RunSummary::GameEnded(const std::string& line) {
    Count(line);
    switch (style_) {
    case Style::Job: std::printf("job-game: %s\n", line.c_str()); break;
    case Style::Lines:
        if (played_ % every_ == 0 || played_ == total_)
            std::printf("%s %d/%d: %s (%d %s so far)\n", unit_ == "deals" ? "deal" : "game", played_, total_,
                        line.c_str(), counts_.empty() ? 0 : counts_[0], outcomes_.empty() ? "" : outcomes_[0].c_str());
        break;
    case Style::Bar: ShowProgress(played_ == total_); return;
    case Style::Quiet: return;
    }
    std::fflush(stdout);
}

// One line, rewritten in place at most ten times a second: games done, games per
// second, the running win rate.
void RunSummary::ShowProgress(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastBar_ < std::chrono::milliseconds(100)) return;
    lastBar_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    constexpr int Width = 30;
    const int filled = total_ > 0 ? int(int64_t(Width) * played_ / total_) : Width;
    char bar[Width + 1];
    for (int i = 0; i < Width; ++i) bar[i] = i < filled ? '#' : '.';
    bar[Width] = 0;
    const double rate = played_ > 0 && !counts_.empty() ? 100.0 * counts_[0] / played_ : 0.0;
    std::printf("\r[%s] %d/%d %s  %.0f %s/s  %s %.1f%%  ", bar, played_, total_, unit_.c_str(),
                seconds > 0 ? played_ / seconds : 0.0, unit_.c_str(), outcomes_.empty() ? "" : outcomes_[0].c_str(),
                rate);
    std::fflush(stdout);
    barShown_ = true;
}

void RunSummary::Finish() {
    if (!Chatty()) return;
    if (barShown_) std::printf("\n");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::printf("desk: %d %s in %.2f s of wall time (%.0f %s/s)\n", played_, unit_.c_str(), seconds,
                seconds > 0 ? played_ / seconds : 0.0, unit_.c_str());
    const int wins = counts_.empty() ? 0 : counts_[0];
    const Interval interval = WilsonInterval(wins, played_);
    std::printf("win rate: %.1f%% of %d %s (95%% interval %.1f%% to %.1f%%)\n",
                played_ > 0 ? 100.0 * wins / played_ : 0.0, played_, unit_.c_str(), 100 * interval.low,
                100 * interval.high);
    std::printf("result: %d %s", played_, unit_.c_str());
    for (size_t i = 0; i < outcomes_.size(); ++i) std::printf(", %d %s", counts_[i], outcomes_[i].c_str());
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace desk
