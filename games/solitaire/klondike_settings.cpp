#include "games/solitaire/klondike_settings.h"

#include "games/common/settings_words.h"

namespace klondike {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "width, " + standin::CommonKeys("deals");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;
    std::vector<std::string> seen;
    for (const std::string& word : words) {
        std::string key;
        std::string_view value;
        const std::string error = standin::ReadSettingsWord(word, KnownKeys, "deals", seen, s, key, value);
        if (!error.empty()) return error;
        if (key.empty()) continue;  // one of the keys every stand-in has

        long long n = 0;
        if (key == "width") {
            if (!ParseNumber(value, MinWidth, MaxWidth, n)) return RangeError(word, key, MinWidth, MaxWidth);
            s.width = int(n);
        } else {
            return "unknown setting \"" + key + "\" (keys: " + KnownKeys + ")";
        }
    }
    out = s;
    return std::string();
}

std::string Describe(const Settings& settings) {
    return "draw three, a " + std::to_string(settings.width) + "-wide table";
}

std::string ParseSettings(std::string_view line, Settings& out) {
    std::vector<std::string> words;
    const std::string error = standin::SplitSettingsLine(line, words);
    if (!error.empty()) return error;
    return ParseSettings(words, out);
}

}  // namespace klondike
