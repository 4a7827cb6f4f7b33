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

std::string Times(int n) { return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times"; }

std::string Counted(int n, const std::string& unit) {
    return std::to_string(n) + " " + (n == 1 ? unit.substr(0, unit.size() - 1) : unit);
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
            std::printf("%s %d/%d: %s (%d %s so far)\n", UnitOne().c_str(), played_, total_, line.c_str(),
                        counts_.empty() ? 0 : counts_[0], outcomes_.empty() ? "" : outcomes_[0].c_str());
        break;
    case Style::Bar: ShowProgress(played_ == total_); return;
    case Style::Quiet: return;
    }
    std::fflush(stdout);
}

namespace {

// "1:05" or "12 s".
std::string Duration(double seconds) {
    const long s = long(seconds + 0.5);
    char text[32];
    if (s < 60)
        std::snprintf(text, sizeof text, "%ld s", s);
    else if (s < 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// "0.3 games/s", "1.0 game/s", "250 games/s".
std::string Rate(double perSecond, const std::string& unit) {
    char number[32];
    std::snprintf(number, sizeof number, perSecond < 9.95 ? "%.1f" : "%.0f", perSecond);
    return std::string(number) + " " + (std::string(number) == "1.0" ? unit.substr(0, unit.size() - 1) : unit) + "/s";
}

}  // namespace

// One line, rewritten in place at most ten times a second: games done, games per
// second, the share of each outcome but the last (wins, and draws where a game has
// them), the time so far and an estimate of the time left.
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
    std::string shares;
    for (size_t i = 0; i + 1 < outcomes_.size(); ++i) {
        char share[48];
        std::snprintf(share, sizeof share, "  %s %.1f%%", outcomes_[i].c_str(),
                      played_ > 0 ? 100.0 * counts_[i] / played_ : 0.0);
        shares += share;
    }
    const std::string left =
        played_ > 0 && played_ < total_ ? ", " + Duration(seconds * (total_ - played_) / played_) + " left" : "";
    std::printf("\r[%s] %d/%d %s  %s%s  %s%s  ", bar, played_, total_, unit_.c_str(),
                Rate(seconds > 0 ? played_ / seconds : 0.0, unit_).c_str(), shares.c_str(), Duration(seconds).c_str(),
                left.c_str());
    std::fflush(stdout);
    barShown_ = true;
}

void RunSummary::EndProgressLine() {
    if (!barShown_) return;
    std::printf("\n");
    barShown_ = false;
}

void RunSummary::Finish() {
    if (!Chatty()) return;
    EndProgressLine();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::printf("desk: %s in %.2f s of wall time (%s)\n", Counted(played_, unit_).c_str(), seconds,
                Rate(seconds > 0 ? played_ / seconds : 0.0, unit_).c_str());
    PrintWinRateAndResult();
}

void RunSummary::PrintTotals(int logs) {
    std::printf("merged: %s from %d logs\n", Counted(played_, unit_).c_str(), logs);
    PrintWinRateAndResult();
}

void RunSummary::PrintWinRateAndResult() {
    const int wins = counts_.empty() ? 0 : counts_[0];
    const Interval interval = WilsonInterval(wins, played_);
    std::printf("win rate: %.1f%% of %s (95%% interval %.1f%% to %.1f%%)\n", played_ > 0 ? 100.0 * wins / played_ : 0.0,
                Counted(played_, unit_).c_str(), 100 * interval.low, 100 * interval.high);
    std::printf("result: %d %s", played_, unit_.c_str());
    for (size_t i = 0; i < outcomes_.size(); ++i) std::printf(", %d %s", counts_[i], outcomes_[i].c_str());
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace desk
