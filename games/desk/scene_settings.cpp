#include "games/desk/scene_settings.h"

#include <sstream>

namespace {

bool ReadNumber(const std::string& word, const std::string& value, int64_t low, int64_t high, int64_t* out,
                std::string* error) {
    try {
        size_t used = 0;
        long long n = std::stoll(value, &used);
        if (used == value.size() && n >= low && n <= high) {
            *out = n;
            return true;
        }
    } catch (...) {
    }
    *error = "DESK: '" + word + "' needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}

}  // namespace

bool ParseSceneSettings(const std::string& text, SceneSettings* settings, std::string* error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            *error = "DESK: '" + word + "' is not of the form key=value";
            return false;
        }
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        int64_t n = 0;
        if (key == "width") {
            if (!ReadNumber(word, value, 64, 8192, &n, error)) return false;
            settings->screen.width = int32_t(n);
        } else if (key == "height") {
            if (!ReadNumber(word, value, 64, 8192, &n, error)) return false;
            settings->screen.height = int32_t(n);
        } else if (key == "depth") {
            if (!ReadNumber(word, value, 8, 32, &n, error)) return false;
            if (n != 8 && n != 15 && n != 16 && n != 24 && n != 32) {
                *error = "DESK: depth must be 8, 15, 16, 24 or 32";
                return false;
            }
            settings->screen.depth = int32_t(n);
        } else if (key == "pitch") {
            if (!ReadNumber(word, value, 0, 65536, &n, error)) return false;
            settings->screen.pitch = int32_t(n);
        } else if (key == "game") {
            if (value != "none" && value != "mines") {
                *error = "DESK: game must be none or mines";
                return false;
            }
            settings->game = value;
        } else if (key == "pictures") {
            settings->pictures = value;
        } else if (key == "wait-ms") {
            if (!ReadNumber(word, value, 0, int64_t(1) << 40, &n, error)) return false;
            settings->waitLimitMs = uint64_t(n);
        } else if (key == "stuck-ms") {
            if (!ReadNumber(word, value, 1, int64_t(1) << 40, &n, error)) return false;
            settings->stuckMs = uint64_t(n);
        } else {
            settings->gameWords.push_back(word);
        }
    }
    int32_t bytesPerPixel = (settings->screen.depth + 7) / 8;
    if (settings->screen.pitch != 0 && settings->screen.pitch < settings->screen.width * bytesPerPixel) {
        *error = "DESK: pitch is smaller than a row of the screen";
        return false;
    }
    return true;
}
