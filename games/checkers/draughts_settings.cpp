#include "games/checkers/draughts_settings.h"

namespace draughts {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "opponent, colour, first, pdn, " + standin::CommonKeys("games");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
    const std::string error = standin::ReadSettingsWords(
        words, KnownKeys, "games", s, [&](const std::string& word, const std::string& key, std::string_view value) {
            long long n = 0;
            if (key == "opponent") {
                if (value == "random")
                    s.opponentDepth = 0;
                else if (value.substr(0, 5) == "depth" && ParseNumber(value.substr(5), 1, MaxSettingDepth, n))
                    s.opponentDepth = int(n);
                else
                    return "\"" + word + "\": opponent must be random or depth1 to depth" +
                           std::to_string(MaxSettingDepth);
            } else if (key == "colour") {
                if (value != "light" && value != "red") return "\"" + word + "\": colour must be light or red";
                s.colour = value == "light" ? Colour::Light : Colour::Red;
            } else if (key == "first") {
                if (value == "player")
                    s.first = FirstMove::Player;
                else if (value == "opponent")
                    s.first = FirstMove::Opponent;
                else if (value == "alternate")
                    s.first = FirstMove::Alternate;
                else
                    return "\"" + word + "\": first must be player, opponent or alternate";
            } else if (key == "pdn") {
                if (value.empty()) return "\"" + word + "\": pdn needs a file path";
                s.pdnPath = std::string(value);
            } else {
                return standin::UnknownSetting(key, KnownKeys);
            }
            return std::string();
        });
    if (error.empty()) out = s;
    return error;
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
    return standin::ParseSettingsLine(line, out, ParseSettings);
}

}  // namespace draughts
