#include "games/checkers/draughts_settings.h"

#include "games/common/settings_words.h"

namespace draughts {

using standin::ParseNumber;
using standin::RangeError;

namespace {

constexpr const char* KnownKeys = "seed, games, opponent, colour, first, log, close-delay-ms";

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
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
        } else if (key == "games") {
            if (!ParseNumber(value, 0, MaxGames, n)) return RangeError(word, key, 0, MaxGames);
            s.games = int(n);
        } else if (key == "close-delay-ms") {
            if (!ParseNumber(value, 0, MaxCloseDelayMs, n)) return RangeError(word, key, 0, MaxCloseDelayMs);
            s.closeDelayMs = int(n);
        } else if (key == "opponent") {
            if (value == "random") {
                s.opponentDepth = 0;
            } else if (value.substr(0, 5) == "depth" && ParseNumber(value.substr(5), 1, MaxSettingDepth, n)) {
                s.opponentDepth = int(n);
            } else {
                return "\"" + word + "\": opponent must be random or depth1 to depth" + std::to_string(MaxSettingDepth);
            }
        } else if (key == "colour") {
            if (value == "light")
                s.colour = Colour::Light;
            else if (value == "red")
                s.colour = Colour::Red;
            else
                return "\"" + word + "\": colour must be light or red";
        } else if (key == "first") {
            if (value == "player")
                s.first = FirstMove::Player;
            else if (value == "opponent")
                s.first = FirstMove::Opponent;
            else if (value == "alternate")
                s.first = FirstMove::Alternate;
            else
                return "\"" + word + "\": first must be player, opponent or alternate";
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
    return error.empty() ? ParseSettings(words, out) : error;
}

}  // namespace draughts
