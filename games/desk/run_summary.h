#pragma once
// How a scene tells what happened: every finished game's result line, counted by its
// first word (won, lost, drawn, abandoned), shown as a line per game in a pipe or a
// file and as a one-line progress bar on a terminal, and at the end the win rate with
// its 95% interval and the `result:` line.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace desk {

// The 95% Wilson score interval of `wins` in `games`, as fractions.
struct Interval {
    double low;
    double high;
};
Interval WilsonInterval(int wins, int games);

// "once", "twice", "3 times".
std::string Times(int n);
// "1 game", "2 games" for the unit "games".
std::string Counted(int n, const std::string& unit);

class RunSummary {
public:
    // `unit` names what is played ("games", "deals"); `outcomes` are the first words of
    // the result lines in the order the result line names them, the first being a win
    // ({"won", "lost"}). `total` is how many are to be played.
    RunSummary(std::string unit, std::vector<std::string> outcomes, int total);

    // How lines come out: a progress bar (a terminal), a line per game (a pipe or a
    // file; thinned to about twenty on long runs), lines for a parent process (a job),
    // or nothing at all (a benchmark).
    enum class Style { Bar, Lines, Job, Quiet };
    void SetStyle(Style style) { style_ = style; }
    Style GetStyle() const { return style_; }
    // True when the scene's own remarks (its first and last lines) are wanted.
    bool Chatty() const { return style_ == Style::Bar || style_ == Style::Lines; }

    // A game ended with this result line.
    void GameEnded(const std::string& line);
    // Counts a line a job reported without printing it again as a job line.
    void Count(const std::string& line);

    // Ends the progress bar's line, so that what comes next starts on a line of its own.
    void EndProgressLine();

    int Played() const { return played_; }
    const char* Unit() const { return unit_.c_str(); }
    std::string UnitOne() const { return unit_.substr(0, unit_.size() - 1); }  // "game", "deal"
    int Total() const { return total_; }
    int CountOf(const std::string& outcome) const;

    // Ends the bar, then prints the win rate with its interval and the result line.
    void Finish();
    // What Finish prints but the wall time, for games merged from `logs` logs.
    void PrintTotals(int logs);

private:
    void ShowProgress(bool force);
    void PrintWinRateAndResult();

    std::string unit_;
    std::vector<std::string> outcomes_;
    std::vector<int> counts_;
    int total_;
    int played_ = 0;
    int every_;
    Style style_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastBar_;
    bool barShown_ = false;
};

}  // namespace desk
