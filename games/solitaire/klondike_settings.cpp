#include "games/solitaire/klondike_settings.h"

namespace klondike {

using standin::ParseNumber;
using standin::RangeError;

namespace {

const std::string KnownKeys = "width, deal, " + standin::CommonKeys("deals");

}  // namespace

std::string ParseSettings(const std::vector<std::string>& words, Settings& out) {
    Settings s;  // every setting not named keeps its default
    const std::string error = standin::ReadSettingsWords(
        words, KnownKeys, "deals", s, [&](const std::string& word, const std::string& key, std::string_view value) {
            long long n = 0;
            if (key == "width") {
                if (!ParseNumber(value, MinWidth, MaxWidth, n)) return RangeError(word, key, MinWidth, MaxWidth);
                s.width = int(n);
            } else if (key == "deal") {
                if (!ParseNumber(value, 1, MaxFirstDeal, n)) return RangeError(word, key, 1, MaxFirstDeal);
                s.firstDeal = int(n);
            } else {
                return standin::UnknownSetting(key, KnownKeys);
            }
            return std::string();
        });
    if (error.empty()) out = s;
    return error;
}

std::string Describe(const Settings& settings) {
    std::string about = "draw three, a " + std::to_string(settings.width) + "-wide table";
    if (settings.firstDeal > 1) about += ", from deal " + std::to_string(settings.firstDeal);
    return about;
}

std::string ParseSettings(std::string_view line, Settings& out) {
    return standin::ParseSettingsLine(line, out, ParseSettings);
}

}  // namespace klondike
