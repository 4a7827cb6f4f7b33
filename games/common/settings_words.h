#pragma once
// A stand-in's settings as one line of text, split into its key=value words: words end
// at blanks, and a double-quoted stretch stays part of one word without its quotes
// (log="C:\My logs\game.log"). Every stand-in's ParseSettings(line) starts here.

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

}  // namespace standin
