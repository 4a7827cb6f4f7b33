// The table of scenes, one line per stand-in game, and the checks every run passes
// before it starts.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "games/desk/scene.h"

namespace desk {

extern const Scene EmptyScene;
extern const Scene MinesScene;
extern const Scene CheckersScene;
extern const Scene SolitaireScene;

const std::vector<const Scene*>& AllScenes() {
    static const std::vector<const Scene*> scenes = {&EmptyScene, &MinesScene, &CheckersScene, &SolitaireScene};
    return scenes;
}

const Scene* FindScene(const std::string& name) {
    for (const Scene* scene : AllScenes())
        if (name == scene->name) return scene;
    return nullptr;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const Scene* scene : AllScenes()) names.push_back(scene->name);
    return names;
}

namespace {

// The folder exists (made now if need be) and takes files; `what` names it for the user.
std::string CheckFolder(const std::string& folder, const std::string& what) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "DESK: cannot make the " + what + " folder \"" + folder + "\": " + error.message();
    if (!std::filesystem::is_directory(folder, error))
        return "DESK: the " + what + " folder \"" + folder + "\" is not a folder";
    return "";
}

// A file the game writes can be written; it is made anew, as the game would make it.
// `what` names it: "the result log".
std::string CheckWritable(const std::string& path, const char* what) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return std::string("DESK: cannot write ") + what + " \"" + path + "\": " + std::strerror(errno);
    return "";
}

}  // namespace

std::string CheckRun(const Scene& scene, const SceneSettings& settings, GameShape& shape) {
    const int total = settings.games > 0 ? settings.games : scene.defaultGames;
    const int jobs = settings.jobIndex < 0 ? std::min(settings.jobs, total) : 1;
    if (settings.watch && !scene.check) return "DESK: watch=1 shows a game being played: name one with game=";
    if (settings.watch && jobs > 1) return "DESK: watch=1 shows one desk, and jobs= would play on several";
    if (!scene.check)
        return settings.gameWords.empty()
                   ? ""
                   : "DESK: \"" + settings.gameWords[0] + "\" is no desk setting, and game=" + scene.name +
                         " has none of its own (DESK=help lists the settings)";
    std::string error = scene.check(settings.gameWords, shape);
    if (!error.empty()) return "DESK: " + error;
    if (shape.width + GameLeft > settings.screen.width || shape.height + GameTop > settings.screen.height)
        return "DESK: the game's " + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
               " window does not fit a " + std::to_string(settings.screen.width) + "x" +
               std::to_string(settings.screen.height) + " screen at (" + std::to_string(GameLeft) + ", " +
               std::to_string(GameTop) + "); make it larger with screen-width= and screen-height=";
    if (!settings.pictures.empty() && !(error = CheckFolder(settings.pictures, "pictures")).empty()) return error;
    if (!settings.replay.empty() && !(error = CheckFolder(settings.replay, "replay")).empty()) return error;
    // A split run's jobs each write their own files, PATH.k.
    const std::pair<const std::string*, const char*> files[] = {{&shape.logPath, "the result log"},
                                                                {&shape.recordPath, "the game record"}};
    for (const auto& [path, what] : files) {
        if (path->empty()) continue;
        if (jobs <= 1) {
            if (!(error = CheckWritable(*path, what)).empty()) return error;
            continue;
        }
        for (int k = 0; k < jobs; ++k)
            if (!(error = CheckWritable(*path + "." + std::to_string(k), what)).empty()) return error;
    }
    return "";
}

}  // namespace desk
