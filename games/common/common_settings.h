#pragma once
// The settings every stand-in game has, and the one parser of their keys:
//   seed=N             seeds the one generator of the whole session (default 1)
//   games=N            finished games after which the window closes (1 to 1,000,000;
//                      not given: never); our Solitaire calls it deals=
//   log=PATH           one line per finished game
//   close-delay-ms=N   game time between the last finished game and the close (500)
//   new-game-after-ms=N  game time from a finished game to the next one, which the game
//                      then starts by itself (not given: the game's own way; our
//                      Minesweeper and Solitaire wait for the user, our Internet Checkers
//                      starts the next game after a second)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/settings_words.h"

namespace standin {

constexpr int MaxGames = 1000000;
constexpr int MaxCloseDelayMs = 600000;
constexpr int MaxNewGameAfterMs = 600000;
// new-game-after-ms not given.
constexpr int NewGameOwnWay = -1;

struct CommonSettings {
    uint32_t seed = 1;
    int games = 0;  // 0: the window never closes by itself
    std::string logPath;
    int closeDelayMs = 500;
    int newGameAfterMs = NewGameOwnWay;
};

// The keys above, for a game's list of known keys; `gamesKey` is the game's word for
// games ("games" or "deals").
std::string CommonKeys(const char* gamesKey);

// Reads one word of a game's settings: splits it into its key and value, refuses a key
// given before (`seen` keeps the keys so far) and takes the keys above into `settings`.
// An empty message on success, otherwise what is wrong with `word` (the message lists
// `knownKeys`). `key` is left empty when the word was one of the keys above, so the
// game reads only its own.
std::string ReadSettingsWord(const std::string& word, const std::string& knownKeys, const char* gamesKey,
                             std::vector<std::string>& seen, CommonSettings& settings, std::string& key,
                             std::string_view& value);

// What a game's own reader says of a key it does not know.
std::string UnknownSetting(const std::string& key, const std::string& knownKeys);

// Reads key=value words into `settings`: the keys above, and every other one through
// `ownKey(word, key, value)`, which gives an empty message when it took the word (and
// UnknownSetting for a key it does not know). An empty message on success, otherwise
// what is wrong; a key may be given once.
template <typename Settings, typename OwnKey>
std::string ReadSettingsWords(const std::vector<std::string>& words, const std::string& knownKeys, const char* gamesKey,
                              Settings& settings, OwnKey ownKey) {
    std::vector<std::string> seen;
    for (const std::string& word : words) {
        std::string key;
        std::string_view value;
        std::string error = ReadSettingsWord(word, knownKeys, gamesKey, seen, settings, key, value);
        if (error.empty() && !key.empty()) error = ownKey(word, key, value);
        if (!error.empty()) return error;
    }
    return "";
}

// A game's parser over one line: words split at blanks, and a double-quoted stretch kept
// as part of one word without its quotes (log="C:\My logs\game.log").
template <typename Settings>
std::string ParseSettingsLine(std::string_view line, Settings& out,
                              std::string (*parse)(const std::vector<std::string>&, Settings&)) {
    std::vector<std::string> words;
    const std::string error = SplitSettingsLine(line, words);
    return error.empty() ? parse(words, out) : error;
}

}  // namespace standin
