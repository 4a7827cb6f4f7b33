#include "games/mines/mines_settings.h"

namespace minesweeper {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "level, cols, rows, mines, " + standin::CommonKeys("games");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
    bool levelGiven = false, colsGiven = false, rowsGiven = false, minesGiven = false;
    // A field size, in [low, high], and that it was given.
    auto size = [](const std::string& word, const std::string& key, std::string_view value, long long low,
                   long long high, int& out, bool& given) -> std::string {
        long long n = 0;
        if (!ParseNumber(value, low, high, n)) return RangeError(word, key, low, high);
        out = int(n), given = true;
        return "";
    };
    const std::string error = standin::ReadSettingsWords(
        words, KnownKeys, "games", s, [&](const std::string& word, const std::string& key, std::string_view value) {
            if (key == "cols") return size(word, key, value, MinCols, MaxCols, s.cols, colsGiven);
            if (key == "rows") return size(word, key, value, MinRows, MaxRows, s.rows, rowsGiven);
            if (key == "mines") return size(word, key, value, 1, MaxCols * MaxRows - 1, s.mines, minesGiven);
            if (key != "level") return standin::UnknownSetting(key, KnownKeys);
            levelGiven = true;
            static const char* const Names[] = {"beginner", "intermediate", "expert", "custom"};
            for (int level = 0; level < 4; ++level)
                if (value == Names[level]) {
                    s.level = Level(level);
                    return std::string();
                }
            return "\"" + word + "\": level must be beginner, intermediate, expert or custom";
        });
    if (!error.empty()) return error;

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
    return standin::ParseSettingsLine(line, out, ParseSettings);
}

}  // namespace minesweeper
