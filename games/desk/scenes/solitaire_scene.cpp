// Quorvin against the stand-in Solitaire, deal after deal. Quorvin asks for a new deal
// itself when it has no move left, and ends by itself after a won deal; the desk's user
// then deals and starts Quorvin again, until the game has dealt as often as the scene
// asks and closes.

#include "games/desk/scene_driver.h"
#include "games/solitaire/klondike_session.h"

namespace desk {

namespace {

struct SolitaireGame {
    using Settings = klondike::Settings;
    using Session = klondike::Session;
    static std::string Parse(const std::vector<std::string>& words, Settings& s) {
        return klondike::ParseSettings(words, s);
    }
    static GameShape Shape(const Settings& s) {
        return {klondike::Describe(s), s.width, klondike::WindowHeightPixels, s.logPath, ""};
    }

    static ScenePolicy Policy(Session& session, SceneDriver& driver, const ScenePlayer&) {
        ScenePolicy policy;
        policy.afterEnd = [&session] { return session.GetTable().Won() ? PlayerEnd::NextGame : PlayerEnd::Unfinished; };
        policy.unfinishedWhy = "ended with the deal unfinished";
        policy.progressWhat = "no move made and no deal ended";
        // An abandoned deal is reported once the next one lies on the table: the picture
        // shows the table it was left at, and then the new deal again.
        policy.showEnded = [&session, &driver](const std::function<void()>& save) {
            const klondike::Table next = session.GetTable();
            session.EditTable() = session.FinishedTable();
            TheDesk().Invalidate(driver.Window().Window());
            save();
            session.EditTable() = next;
            TheDesk().Invalidate(driver.Window().Window());
        };
        return policy;
    }
};

}  // namespace

extern const Scene SolitaireScene = {
    .name = "solitaire",
    .about = "Quorvin against our Solitaire, draw three (deals= is games=)",
    .keys =
        "width=N            the window's width, 600 to 1600; the column pitch follows it [600]\n"
        "deal=N             start at deal N of the seed's stream: seed=S deal=N from a result line\n"
        "                   deals that deal again [1]\n"
        "log=PATH           a line per deal: won moves=N time=S seed=S deal=N, or abandoned ...\n"
        "close-delay-ms=N   game time from the last deal to the close [500]\n"
        "new-game-after-ms=N  the game deals anew itself this long after a won deal\n"
        "                   [not given: the user does]",
    .player = "quorvin",
    .unit = "deals",
    .outcomes = {"won", "abandoned"},
    .defaultGames = 20,
    .benchmarkGames = 300,
    .summarised = true,
    .check = CheckGameScene<SolitaireGame>,
    .run = RunGameScene<SolitaireGame>,
};

}  // namespace desk
