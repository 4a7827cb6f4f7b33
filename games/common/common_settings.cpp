#include "games/common/common_settings.h"

#include "games/common/settings_words.h"

namespace standin {

std::string CommonKeys(const char* gamesKey) {
    return std::string("seed, ") + gamesKey + ", log, close-delay-ms, new-game-after-ms";
}

std::string UnknownSetting(const std::string& key, const std::string& knownKeys) {
    return "unknown setting \"" + key + "\" (keys: " + knownKeys + ")";
}

std::string ReadSettingsWord(const std::string& word, const std::string& knownKeys, const char* gamesKey,
                             std::vector<std::string>& seen, CommonSettings& settings, std::string& key,
                             std::string_view& value) {
    const std::string error = SplitKeyValue(word, knownKeys.c_str(), seen, key, value);
    if (!error.empty()) return error;
    long long n = 0;
    if (key == "seed") {
        if (!ParseNumber(value, 0, 4294967295LL, n)) return RangeError(word, key, 0, 4294967295LL);
        settings.seed = uint32_t(n);
    } else if (key == gamesKey) {
        if (!ParseNumber(value, 1, MaxGames, n)) return RangeError(word, key, 1, MaxGames);
        settings.games = int(n);
    } else if (key == "close-delay-ms") {
        if (!ParseNumber(value, 0, MaxCloseDelayMs, n)) return RangeError(word, key, 0, MaxCloseDelayMs);
        settings.closeDelayMs = int(n);
    } else if (key == "new-game-after-ms") {
        if (!ParseNumber(value, 0, MaxNewGameAfterMs, n)) return RangeError(word, key, 0, MaxNewGameAfterMs);
        settings.newGameAfterMs = int(n);
    } else if (key == "log") {
        if (value.empty()) return "\"" + word + "\": log needs a file path";
        settings.logPath = std::string(value);
    } else {
        return "";  // the game's own key
    }
    key.clear();
    return "";
}

}  // namespace standin
