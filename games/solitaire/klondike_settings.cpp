#include "games/solitaire/klondike_settings.h"

#include "games/common/settings_words.h"

namespace klondike {

using standin::ParseNumber;
using standin::RangeError;

namespace {

constexpr const char* KnownKeys = "seed, deals, width, log, close-delay-ms";

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;
    std::vector<std::string> seen;
    for (const std::string& word : words) {
        std::string key;
        std::string_view value;
        const std::string error = standin::SplitKeyValue(word, KnownKeys, seen, key, value);
        if (!error.empty()) return error;

        long long n = 0;
        if (key == "seed") {
            if (!ParseNumber(value, 0, 4294967295LL, n)) return RangeError(word, key, 0, 4294967295LL);
            s.seed = uint32_t(n);
        } else if (key == "deals") {
            if (!ParseNumber(value, 0, MaxDeals, n)) return RangeError(word, key, 0, MaxDeals);
            s.deals = int(n);
        } else if (key == "width") {
            if (!ParseNumber(value, MinWidth, MaxWidth, n)) return RangeError(word, key, MinWidth, MaxWidth);
            s.width = int(n);
        } else if (key == "close-delay-ms") {
            if (!ParseNumber(value, 0, MaxCloseDelayMs, n)) return RangeError(word, key, 0, MaxCloseDelayMs);
            s.closeDelayMs = int(n);
        } else if (key == "log") {
            if (value.empty()) return "\"" + word + "\": log needs a file path";
            s.logPath = std::string(value);
        } else {
            return "unknown setting \"" + key + "\" (keys: " + KnownKeys + ")";
        }
    }
    out = s;
    return std::string();
}

std::string ParseSettings(std::string_view line, Settings& out) {
    std::vector<std::string> words;
    const std::string error = standin::SplitSettingsLine(line, words);
    if (!error.empty()) return error;
    return ParseSettings(words, out);
}

}  // namespace klondike
