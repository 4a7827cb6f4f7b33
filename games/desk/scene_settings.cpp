#include "games/desk/scene_settings.h"

#include <algorithm>
#include <sstream>
#include <thread>
#include <tuple>

#include "games/common/settings_words.h"

namespace desk {

namespace {

// Empty when `value` is a whole number from low to high (then in `out`).
std::string ReadNumber(const std::string& word, const std::string& value, long long low, long long high,
                       long long& out) {
    if (standin::ParseNumber(value, low, high, out)) return "";
    return "DESK: \"" + word + "\" needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// Empty when `value` names an area (then in `out`).
std::string ReadArea(const std::string& word, const std::string& value, ScreenArea& out) {
    if (value == "window" || value == "screen") {
        out = value == "window" ? ScreenArea::Window : ScreenArea::Screen;
        return "";
    }
    return "DESK: \"" + word + "\" must be window (the game's window and a margin) or screen";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// One desk word into the settings: empty when it is taken, or the message.
std::string TakeWord(const std::string& word, const std::string& key, const std::string& value,
                     const std::vector<std::string>& sceneNames, SceneSettings& s) {
    long long n = 0;
    std::string error;
    if (key == "screen-width" || key == "screen-height") {
        if (!(error = ReadNumber(word, value, 64, 8192, n)).empty()) return error;
        (key == "screen-width" ? s.screen.width : s.screen.height) = int32_t(n);
    } else if (key == "screen-depth") {
        if (value != "8" && value != "15" && value != "16" && value != "24" && value != "32")
            return "DESK: \"" + word + "\": screen-depth must be 8, 15, 16, 24 or 32";
        s.screen.depth = std::stoi(value);
    } else if (key == "screen-pitch") {
        if (!(error = ReadNumber(word, value, 0, 65536, n)).empty()) return error;
        s.screen.pitch = int32_t(n);
    } else if (key == "game") {
        for (const std::string& name : sceneNames)
            if (name == value) {
                s.game = value;
                return "";
            }
        return "DESK: \"" + word + "\": game must be " + Joined(sceneNames);
    } else if (key == "pictures") {
        if (value.empty()) return "DESK: \"" + word + "\": pictures needs a folder";
        s.pictures = value;
    } else if (key == "pictures-area") {
        return ReadArea(word, value, s.picturesArea);
    } else if (key == "replay") {
        if (value.empty()) return "DESK: \"" + word + "\": replay needs a folder";
        s.replay = value;
    } else if (key == "replay-area") {
        return ReadArea(word, value, s.replayArea);
    } else if (key == "replay-speed") {
        if (!(error = ReadNumber(word, value, 1, 1000, n)).empty()) return error;
        s.replaySpeed = int(n);
    } else if (key == "watch") {
        if (value != "0" && value != "1") return "DESK: \"" + word + "\": watch must be 0 or 1";
        s.watch = value == "1";
    } else if (key == "speed") {
        if (value == "max") {
            s.watchSpeed = 0;
        } else {
            if (!(error = ReadNumber(word, value, 1, 1000, n)).empty())
                return "DESK: \"" + word + "\": speed must be max or a whole number from 1 to 1000";
            s.watchSpeed = double(n);
        }
    } else if (key == "watch-frames") {
        if (!(error = ReadNumber(word, value, 1, 1LL << 30, n)).empty()) return error;
        s.watchFrames = int(n);
    } else if (key == "wait-ms") {
        if (!(error = ReadNumber(word, value, 0, 1LL << 40, n)).empty()) return error;
        s.waitLimitMs = uint64_t(n);
    } else if (key == "stuck-ms") {
        if (!(error = ReadNumber(word, value, 1, 1LL << 40, n)).empty()) return error;
        s.stuckMs = uint64_t(n);
    } else if (key == "jobs") {
        if (value == "all") {
            s.jobs = std::max(1, int(std::thread::hardware_concurrency()));
            s.jobsAll = true;
        } else {
            if (!(error = ReadNumber(word, value, 1, 256, n)).empty()) return error;
            s.jobs = int(n);
        }
    } else if (key == "job") {
        if (!(error = ReadNumber(word, value, 0, 255, n)).empty()) return error;
        s.jobIndex = int(n);
    } else if (key == "job-report") {  // set by a split run for its own processes
        if (value != "1") return "DESK: \"" + word + "\": job-report is 1 or not given";
        s.jobReport = true;
    } else if (key == "games") {  // deals is the same key: the Solitaire scene's word for games
        if (!(error = ReadNumber(word, value, 1, MaxRunGames, n)).empty()) return error;
        s.games = int(n);
    } else if (key == "seed") {
        if (!(error = ReadNumber(word, value, 0, 4294967295LL, n)).empty()) return error;
        s.seed = uint32_t(n);
    } else {
        s.gameWords.push_back(word);  // the stand-in's own word; the game checks it
    }
    return "";
}

}  // namespace

uint32_t JobSeed(uint32_t seed, int job) { return seed + uint32_t(job) * 1000003u; }

std::string TakeJobShare(SceneSettings& s, int totalGames) {
    const int jobs = std::min(s.jobs, totalGames), k = s.jobIndex;
    if (k >= jobs)
        return "DESK: job=" + std::to_string(k) + ": " + std::to_string(totalGames) + " games make only " +
               std::to_string(jobs) + " jobs";
    s.games = totalGames / jobs + (k < totalGames % jobs ? 1 : 0);
    s.seed = JobSeed(s.seed, k);
    for (std::string& word : s.gameWords)
        if (word.rfind("log=", 0) == 0 || word.rfind("pdn=", 0) == 0) word += "." + std::to_string(k);
    if (!s.pictures.empty()) s.pictures += "/job-" + std::to_string(k);
    if (!s.replay.empty()) s.replay += "/job-" + std::to_string(k);
    return "";
}

std::string ParseSceneSettings(const std::string& text, const std::vector<std::string>& sceneNames,
                               SceneSettings& settings) {
    std::istringstream words(text);
    std::vector<std::string> seen;
    for (std::string word; words >> word;) {
        if (word == "help" || word == "--help" || word == "-h") {
            settings.help = true;
            continue;
        }
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0)
            return "DESK: \"" + word + "\" is not of the form key=value (DESK=help lists the settings)";
        const std::string given = word.substr(0, eq), key = given == "deals" ? "games" : given;
        for (const std::string& k : seen)
            if (k == key)
                return "DESK: \"" + word + "\": " + (key == "games" ? "games (or deals)" : key) + " is given twice";
        seen.push_back(key);
        settings.words.push_back(word);
        const std::string error = TakeWord(word, key, word.substr(eq + 1), sceneNames, settings);
        if (!error.empty()) return error;
    }
    if (settings.jobIndex >= 0 && settings.jobs < 2)
        return "DESK: job=" + std::to_string(settings.jobIndex) + " goes with jobs=N, N of 2 or more";
    if (settings.jobIndex >= 0 && settings.jobsAll && !settings.jobReport)
        return "DESK: job= needs jobs=N with a number: jobs=all counts the cores of each machine anew";
    if (settings.jobIndex >= settings.jobs && settings.jobs > 1)
        return "DESK: job=" + std::to_string(settings.jobIndex) +
               ": the jobs of jobs=" + std::to_string(settings.jobs) + " are 0 to " + std::to_string(settings.jobs - 1);
    // A setting that only shapes something not asked for would be dropped without a word.
    const auto given = [&](const char* key) { return std::find(seen.begin(), seen.end(), key) != seen.end(); };
    for (const auto& [key, needs, what] :
         {std::tuple{"speed", "watch", "the live window"}, std::tuple{"watch-frames", "watch", "the live window"},
          std::tuple{"replay-speed", "replay", "replays"}, std::tuple{"replay-area", "replay", "replays"},
          std::tuple{"pictures-area", "pictures", "pictures"}})
        if (given(key) && !given(needs))
            return std::string("DESK: ") + key + "= shapes " + what + ", which " + needs + "= asks for";
    const int32_t bytesPerPixel = (settings.screen.depth + 7) / 8;
    if (settings.screen.pitch != 0 && settings.screen.pitch < settings.screen.width * bytesPerPixel)
        return "DESK: screen-pitch is smaller than a row of the screen";
    return "";
}

}  // namespace desk
