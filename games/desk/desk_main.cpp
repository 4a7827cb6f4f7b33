// main() of every Linux player program: the desk is set up from the DESK settings, the
// stand-in game of the scene opens its window, and the player runs as it would on
// Windows, from its WinMain with the command line joined into one argument text.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desk.h"
#include "games/desk/scene_settings.h"

namespace {

std::string ProgramName(const char* path) {
    std::string name = path;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const char* deskText = std::getenv("DESK");
    SceneSettings scene;
    std::string error;
    if (!ParseSceneSettings(deskText ? deskText : "", &scene, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    desk::Desk& d = desk::TheDesk();
    d.Reset(scene.screen);
    std::string player = ProgramName(argv[0]);
    std::string ownWindow = player + " (Alt-Tab to quit)";

    if (scene.game == "none") {
        std::printf("desk: %dx%d at %d bits, no game window on it.\n", scene.screen.width, scene.screen.height,
                    scene.screen.depth);
        std::printf("desk: %s waits for its game; after %llu ms of desk time the user closes its window.\n",
                    player.c_str(), static_cast<unsigned long long>(scene.waitLimitMs));
        d.At(scene.waitLimitMs, [ownWindow] { desk::TheDesk().UserClose(ownWindow); });
    }

    std::string arguments = ArgumentText(argc, argv);
    int exitCode = WinMain(nullptr, nullptr, arguments.data(), 0);
    std::printf("desk: %s ended with exit code %d after %llu ms of desk time, %llu screen locks.\n",
                player.c_str(), exitCode, static_cast<unsigned long long>(d.NowMs()),
                static_cast<unsigned long long>(d.LockCount()));
    return exitCode;
}
