// The table of scenes: one line per stand-in game.

#include "games/desk/png_writer.h"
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

bool WindowFits(const standin::Game& game, const SceneSettings& settings) {
    if (game.WindowWidth() + GameLeft <= settings.screen.width &&
        game.WindowHeight() + GameTop <= settings.screen.height)
        return true;
    std::fprintf(stderr, "DESK: the game's window does not fit a %dx%d screen\n", settings.screen.width,
                 settings.screen.height);
    return false;
}

void CloseStuckPlayer(const SceneSettings& settings, const ScenePlayer& player, const char* what) {
    const std::string picture = (settings.pictures.empty() ? std::string(".") : settings.pictures) + "/stuck.png";
    std::string why;
    if (!SaveScreenPng(TheDesk(), picture, &why)) std::fprintf(stderr, "desk: %s\n", why.c_str());
    std::printf("desk: %s in %llu ms of desk time; the user closes %s (picture: %s)\n", what,
                static_cast<unsigned long long>(settings.stuckMs), player.name.c_str(), picture.c_str());
    TheDesk().UserClosePlayer();
}

void SavePicture(const SceneSettings& settings, const std::string& name) {
    if (settings.pictures.empty()) return;
    TheDesk().Compose();
    std::string why;
    if (!SaveScreenPng(TheDesk(), settings.pictures + "/" + name + ".png", &why))
        std::fprintf(stderr, "desk: %s\n", why.c_str());
}

}  // namespace desk
