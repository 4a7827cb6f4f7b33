#include "games/mines/mines_settings.h"

#include "games/common/settings_words.h"

namespace minesweeper {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "level, cols, rows, mines, " + standin::CommonKeys("games");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
    bool levelGiven = false, colsGiven = false, rowsGiven = false, minesGiven = false;
    std::vector<std::string> seen;

    for (const std::string& word : words) {
        std::string key;
        std::string_view value;
        const std::string error = standin::ReadSettingsWord(word, KnownKeys, "games", seen, s, key, value);
        if (!error.empty()) return error;
        if (key.empty()) continue;  // one of the keys every stand-in has

        long long n = 0;
        if (key == "level") {
            levelGiven = true;
            if (value == "beginner")
                s.level = Level::Beginner;
            else if (value == "intermediate")
                s.level = Level::Intermediate;
            else if (value == "expert")
                s.level = Level::Expert;
            else if (value == "custom")
                s.level = Level::Custom;
            else
                return "\"" + word + "\": level must be beginner, intermediate, expert or custom";
        } else if (key == "cols") {
            if (!ParseNumber(value, MinCols, MaxCols, n)) return RangeError(word, key, MinCols, MaxCols);
            s.cols = int(n);
            colsGiven = true;
        } else if (key == "rows") {
            if (!ParseNumber(value, MinRows, MaxRows, n)) return RangeError(word, key, MinRows, MaxRows);
            s.rows = int(n);
            rowsGiven = true;
        } else if (key == "mines") {
            if (!ParseNumber(value, 1, MaxCols * MaxRows - 1, n))
                return RangeError(word, key, 1, MaxCols * MaxRows - 1);
            s.mines = int(n);
            minesGiven = true;
        } else {
            return "unknown setting \"" + key + "\" (keys: " + KnownKeys + ")";
        }
    }

    const bool sizeGiven = colsGiven || rowsGiven || minesGiven;
    if (!levelGiven && sizeGiven) s.level = Level::Custom;
    switch (s.level) {
    case Level::Beginner: s.cols = 9, s.rows = 9, s.mines = 10; break;
    case Level::Intermediate: s.cols = 16, s.rows = 16, s.mines = 40; break;
    case Level::Expert: s.cols = 30, s.rows = 16, s.mines = 99; break;
    case Level::Custom: break;
    }
    if (s.level != Level::Custom && sizeGiven) return "cols, rows and mines go only with level=custom";
    if (s.level == Level::Custom) {
        if (!colsGiven || !rowsGiven || !minesGiven) return "level=custom needs cols=, rows= and mines=";
        if (s.mines > s.cols * s.rows - 1)
            return "mines=" + std::to_string(s.mines) + " does not fit a " + std::to_string(s.cols) + "x" +
                   std::to_string(s.rows) + " field: at most " + std::to_string(s.cols * s.rows - 1);
    }
    out = s;
    return std::string();
}

std::string Describe(const Settings& settings) {
    static const char* const Names[] = {"beginner", "intermediate", "expert", "custom"};
    return std::string(Names[int(settings.level)]) + ", " + std::to_string(settings.cols) + "x" +
           std::to_string(settings.rows) + " with " + std::to_string(settings.mines) + " mines";
}

std::string ParseSettings(std::string_view line, Settings& out) {
    std::vector<std::string> words;
    const std::string error = standin::SplitSettingsLine(line, words);
    return error.empty() ? ParseSettings(words, out) : error;
}

}  // namespace minesweeper
