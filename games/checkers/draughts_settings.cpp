#include "games/checkers/draughts_settings.h"

#include "games/common/settings_words.h"

namespace draughts {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "opponent, colour, first, " + standin::CommonKeys("games");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
    std::vector<std::string> seen;

    for (const std::string& word : words) {
        std::string key;
        std::string_view value;
        const std::string error = standin::ReadSettingsWord(word, KnownKeys, "games", seen, s, key, value);
        if (!error.empty()) return error;
        if (key.empty()) continue;  // one of the keys every stand-in has

        long long n = 0;
        if (key == "opponent") {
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
        } else {
            return "unknown setting \"" + key + "\" (keys: " + KnownKeys + ")";
        }
    }
    out = s;
    return std::string();
}

std::string Describe(const Settings& settings) {
    const std::string opponent =
        settings.opponentDepth == 0 ? "random" : "depth" + std::to_string(settings.opponentDepth);
    const char* first = settings.first == FirstMove::Player     ? "the player first"
                        : settings.first == FirstMove::Opponent ? "the opponent first"
                                                                : "each first in turn";
    return std::string(settings.colour == Colour::Light ? "light" : "red") + " against " + opponent + ", " + first;
}

std::string ParseSettings(std::string_view line, Settings& out) {
    std::vector<std::string> words;
    const std::string error = standin::SplitSettingsLine(line, words);
    return error.empty() ? ParseSettings(words, out) : error;
}

}  // namespace draughts
