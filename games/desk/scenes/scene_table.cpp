// The table of scenes: one line per stand-in game.

#include "games/desk/png_writer.h"
#include "games/desk/scene.h"

namespace desk {

extern const Scene EmptyScene;
extern const Scene MinesScene;
extern const Scene CheckersScene;

const std::vector<const Scene*>& AllScenes() {
    static const std::vector<const Scene*> scenes = {&EmptyScene, &MinesScene, &CheckersScene};
    return scenes;
}

const Scene* FindScene(const std::string& name) {
    for (const Scene* scene : AllScenes())
        if (name == scene->name) return scene;
    return nullptr;
}

void SavePicture(const SceneSettings& settings, const std::string& name) {
    if (settings.pictures.empty()) return;
    TheDesk().Compose();
    std::string why;
    if (!SaveScreenPng(TheDesk(), settings.pictures + "/" + name + ".png", &why))
        std::fprintf(stderr, "desk: %s\n", why.c_str());
}

}  // namespace desk
