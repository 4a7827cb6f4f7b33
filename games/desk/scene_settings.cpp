#include "games/desk/scene_settings.h"

#include <sstream>
#include <thread>

namespace desk {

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

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

}  // namespace

uint32_t JobSeed(uint32_t seed, int job) { return seed + uint32_t(job) * 1000003u; }

bool ParseSceneSettings(const std::string& text, const std::vector<std::string>& sceneNames, SceneSettings* settings,
                        std::string* error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "help" || word == "--help" || word == "-h") {
            settings->help = true;
            continue;
        }
        size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0) {
            *error = "DESK: '" + word + "' is not of the form key=value (DESK=help lists the settings)";
            return false;
        }
        settings->words.push_back(word);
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
            bool known = false;
            for (const std::string& name : sceneNames) known = known || name == value;
            if (!known) {
                *error = "DESK: game must be " + Joined(sceneNames);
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
        } else if (key == "jobs") {
            if (value == "all") {
                settings->jobs = int(std::thread::hardware_concurrency());
                if (settings->jobs < 1) settings->jobs = 1;
            } else {
                if (!ReadNumber(word, value, 1, 256, &n, error)) return false;
                settings->jobs = int(n);
            }
        } else if (key == "job") {  // set by a split run for its processes
            if (!ReadNumber(word, value, 0, 255, &n, error)) return false;
            settings->jobIndex = int(n);
        } else {
            // The stand-in's own word; games and seed are also the desk's business, since a
            // split run shares the games out and derives the seeds.
            if (key == "games") {
                if (!ReadNumber(word, value, 0, 1000000, &n, error)) return false;
                settings->games = int(n);
            } else if (key == "seed") {
                if (!ReadNumber(word, value, 0, 4294967295LL, &n, error)) return false;
                settings->seed = uint32_t(n);
            }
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

}  // namespace desk
