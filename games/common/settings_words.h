#pragma once
// What every stand-in's settings parser shares: a line of text split into its key=value
// words (words end at blanks, and a double-quoted stretch stays part of one word without
// its quotes: log="C:\My logs\game.log"), whole numbers in a range, and the message
// for one out of range.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Empty on success; otherwise what is wrong with the line.
inline std::string SplitSettingsLine(std::string_view line, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false, quoted = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (quoted) return "a double quote is not closed";
    if (inWord) words.push_back(word);
    return "";
}

// Splits one word into its key and value. An error when the word is no key=value (the
// message lists `knownKeys`) or its key was given before (`seen` keeps the keys so far).
inline std::string SplitKeyValue(const std::string& word, const char* knownKeys, std::vector<std::string>& seen,
                                 std::string& key, std::string_view& value) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return "\"" + word + "\": expected key=value (keys: " + knownKeys + ")";
    key = word.substr(0, eq);
    value = std::string_view(word).substr(eq + 1);
    for (const std::string& k : seen)
        if (k == key) return "\"" + key + "\" is given twice";
    seen.push_back(key);
    return "";
}

// A whole decimal number in [low, high] and nothing else in the text.
inline bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < low || v > high) return false;
    value = v;
    return true;
}

// "WORD": KEY must be a whole number from LOW to HIGH
inline std::string RangeError(std::string_view word, std::string_view key, long long low, long long high) {
    std::string message = "\"";
    message.append(word).append("\": ").append(key).append(" must be a whole number from ");
    message.append(std::to_string(low)).append(" to ").append(std::to_string(high));
    return message;
}

}  // namespace standin
