// Mouse gestures go onto the game and nowhere else: the input primitives with the game
// moved, covered or minimized since the gesture was planned, and every player's real
// main loop on the desk with its game upset in the middle of a gesture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checkers/dravelo.h"
#include "desk.h"
#include "framework/host.h"
#include "framework/input.h"
#include "games/checkers/draughts_session.h"
#include "games/desk/game_on_desk.h"
#include "games/mines/mines_session.h"
#include "games/solitaire/klondike_session.h"
#include "mines/lusmoor.h"
#include "solitaire/quorvin.h"

using namespace framework;

namespace {

enum class Upset { None, Moved, Covered, Minimized };

const char* Name(Upset u) {
    switch (u) {
    case Upset::None: return "nothing";
    case Upset::Moved: return "moved";
    case Upset::Covered: return "covered";
    case Upset::Minimized: return "minimized";
    }
    return "";
}

std::vector<desk::InputEvent> Buttons() {
    std::vector<desk::InputEvent> buttons;
    for (const desk::InputEvent& e : desk::TheDesk().Inputs())
        if (e.kind == desk::InputEvent::LeftDown || e.kind == desk::InputEvent::LeftUp) buttons.push_back(e);
    return buttons;
}

// What befalls the game, and takes it back: the user moves it, covers it with another
// window, or minimizes it.
class Upsetter {
public:
    explicit Upsetter(HWND game) : game_(game) {}
    void Strike(Upset upset) {
        desk::Desk& d = desk::TheDesk();
        desk::Window* w = d.Find(game_);
        upset_ = upset;
        struckMs_ = d.NowMs();
        switch (upset) {
        case Upset::None: break;
        case Upset::Moved: d.MoveWindowTo(game_, w->outer.left + 37, w->outer.top + 11); break;
        case Upset::Covered: cover_ = d.OpenWindow("Notepad", w->outer, &coverWindow_); break;
        case Upset::Minimized: d.Minimize(game_); break;
        }
    }
    void TakeBack() {
        desk::Desk& d = desk::TheDesk();
        if (upset_ == Upset::Covered) d.CloseWindow(cover_);
        if (upset_ == Upset::Minimized) d.RestoreWindow(game_);
        backMs_ = d.NowMs();
        upset_ = Upset::None;
    }
    bool Struck() const { return struckMs_ > 0; }
    uint64_t StruckMs() const { return struckMs_; }
    // A button that is down when the game is covered or goes to the task bar comes up
    // where the press was, whatever lies there now. Every other button event lands on
    // the game.
    bool MayLandElsewhere(const desk::InputEvent& up, const desk::InputEvent& press, Upset upset) const {
        return (upset == Upset::Covered || upset == Upset::Minimized) && up.kind == desk::InputEvent::LeftUp &&
               up.timeMs >= struckMs_ && (backMs_ == 0 || up.timeMs < backMs_) && up.x == press.x && up.y == press.y;
    }

private:
    HWND game_;
    HWND cover_ = nullptr;
    Upset upset_ = Upset::None;
    uint64_t struckMs_ = 0, backMs_ = 0;
    desk::SolidWindow coverWindow_{0x336699};
};

class GesturesOnTheDesk : public testing::Test {
protected:
    void SetUp() override {
        desk::TheDesk().Reset({});
        AimGesturesAt(nullptr, WindowRect{});
    }
    desk::SolidWindow gameWindow{0x008000};
};

// The primitives of Lusmoor and Dravelo: a click, a drag. Planned on the game at
// (100, 100)-(400, 400), then the game upset before they go out.
TEST_F(GesturesOnTheDesk, AClickOrADragGoesOutOnlyOntoTheGameWhereItWasPlanned) {
    struct Case {
        Upset upset;
        bool coverOnlyTheRelease;  // a window over the drag's release point alone
        ScreenPoint a, b;
        bool clicks, drags;  // what goes out whole
    } cases[] = {
        {Upset::None, false, {200, 200}, {300, 300}, true, true},
        {Upset::Moved, false, {200, 200}, {300, 300}, false, false},
        {Upset::Covered, false, {200, 200}, {300, 300}, false, false},
        {Upset::Minimized, false, {200, 200}, {300, 300}, false, false},
        {Upset::None, true, {200, 200}, {300, 300}, true, false},
        {Upset::None, false, {200, 200}, {450, 300}, true, false},  // released beside the game
        {Upset::None, false, {99, 200}, {300, 300}, false, false},  // pressed beside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.upset) << (c.coverOnlyTheRelease ? ", release covered" : "")
                                        << ", press " << c.a.x << " release " << c.b.x);
        for (bool drag : {false, true}) {
            SetUp();
            desk::Desk& d = desk::TheDesk();
            const HWND game = d.OpenWindow("Game", RECT{100, 100, 400, 400}, &gameWindow);
            AimGesturesAt(game, WindowRect{100, 100, 400, 400});
            desk::SolidWindow coverWindow(0x336699);
            if (c.coverOnlyTheRelease) d.OpenWindow("Notepad", RECT{290, 290, 320, 320}, &coverWindow);
            Upsetter upsetter(game);
            upsetter.Strike(c.upset);
            const bool made = drag ? DragAndRestore(c.a.x, c.a.y, c.b.x, c.b.y) : ClickAt(c.a.x, c.a.y);
            EXPECT_EQ(made, drag ? c.drags : c.clicks) << (drag ? "drag" : "click");
            const std::vector<desk::InputEvent> buttons = Buttons();
            const bool pressed = c.clicks;  // a drag presses where a click would
            ASSERT_EQ(buttons.size(), pressed ? 2u : 0u) << (drag ? "drag" : "click");
            for (const desk::InputEvent& e : buttons) EXPECT_EQ(e.under, game);
            // A drag given up after its press comes up where it went down.
            if (drag && pressed && !made) {
                EXPECT_EQ(buttons[1].x, c.a.x);
            }
        }
    }
}

// Quorvin's drag at once, with the same upsets.
TEST_F(GesturesOnTheDesk, QuorvinsDragAtOnceIsGivenUpOffTheGame) {
    struct Case {
        Upset upset;
        ScreenPoint press, release;
        size_t buttons;
        bool made;
    } cases[] = {
        {Upset::None, {200, 200}, {300, 300}, 2, true},
        {Upset::Covered, {200, 200}, {300, 300}, 0, false},
        {Upset::Minimized, {200, 200}, {300, 300}, 0, false},
        {Upset::None, {200, 200}, {450, 300}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.upset));
        SetUp();
        const HWND game = desk::TheDesk().OpenWindow("Game", RECT{100, 100, 400, 400}, &gameWindow);
        AimGesturesAt(game, WindowRect{100, 100, 400, 400});
        ResetUserDisplacement(CursorPosition());
        Upsetter upsetter(game);
        upsetter.Strike(c.upset);
        EXPECT_EQ(DragTracked(c.press, c.release), c.made);
        const std::vector<desk::InputEvent> buttons = Buttons();
        ASSERT_EQ(buttons.size(), c.buttons);
        for (const desk::InputEvent& e : buttons) {
            EXPECT_EQ(e.under, game);
            EXPECT_EQ(e.x, c.made ? (e.kind == desk::InputEvent::LeftDown ? c.press.x : c.release.x) : c.press.x);
        }
        EXPECT_FALSE(UserMovedTooFar());
    }
}

// Another program moves, covers or minimizes the game while a drag's press is on its
// way: the press may have landed off the game, so the button comes up at once where it
// went down (not at the release point, nor where the press point lies on the moved
// game), and the drag is given up. Quorvin's drag at once and glided, Dravelo's drag.
TEST_F(GesturesOnTheDesk, AGameUpsetWhileThePressIsOnItsWayHasTheButtonUpThere) {
    enum class Drag { Tracked, Restored, Glided };
    for (Upset upset : {Upset::Moved, Upset::Covered, Upset::Minimized}) {
        for (Drag drag : {Drag::Tracked, Drag::Restored, Drag::Glided}) {
            SCOPED_TRACE(testing::Message() << Name(upset) << ", drag " << int(drag));
            SetUp();
            desk::Desk& d = desk::TheDesk();
            const HWND game = d.OpenWindow("Game", RECT{100, 100, 400, 400}, &gameWindow);
            AimGesturesAt(game, WindowRect{100, 100, 400, 400});
            ResetUserDisplacement(CursorPosition());
            Upsetter upsetter(game);
            d.WhileNextPressOnItsWay([&] { upsetter.Strike(upset); });
            const ScreenPoint press = {200, 200}, release = {300, 300};
            bool made = false;
            if (drag == Drag::Tracked) made = DragTracked(press, release);
            if (drag == Drag::Restored) made = DragAndRestore(press.x, press.y, release.x, release.y);
            if (drag == Drag::Glided) {
                CursorGlide glide = IdleGlide(CursorPosition());
                glide.targets[0] = press, glide.targets[1] = release;
                BeginGlide(glide, press, 4.0f);
                for (int step = 0; step < 1000 && glide.steps != GlideIdle; ++step)
                    StepGlide(glide, GlideKind::Drag, 4.0f, nullptr);
                made = glide.steps == GlideIdle && !glide.givenUp;
            }
            EXPECT_FALSE(made);
            const std::vector<desk::InputEvent> buttons = Buttons();
            ASSERT_EQ(buttons.size(), 2u);
            EXPECT_EQ(buttons[1].kind, desk::InputEvent::LeftUp);
            EXPECT_EQ((ScreenPoint{buttons[1].x, buttons[1].y}), press);
        }
    }
}

// --- the players on the desk ---

constexpr int32_t GameLeft = 40;
constexpr int32_t GameTop = 30;

int RunQuorvin(const char* arguments) { return RunPlayer(solitaire::QuorvinProfile(), arguments); }
int RunLusmoor(const char* arguments) { return RunPlayer(mines::LusmoorProfile(), arguments); }
int RunDravelo(const char* arguments) { return RunPlayer(checkers::DraveloProfile(), arguments); }

struct PlayerCase {
    const char* player;
    Upset upset;
    int leg;  // the glide's leg in whose middle the game is upset; -1: at a screen lock
};

// The player and its stand-in, for one case.
struct Stage {
    std::unique_ptr<standin::Game> session;
    std::unique_ptr<desk::GameOnDesk> front;
    int (*run)(const char*);
    const char* arguments;
};

Stage StageFor(const std::string& player) {
    Stage stage;
    if (player == "quorvin") {
        klondike::Settings s;
        s.seed = 3;
        stage.session = std::make_unique<klondike::Session>(s);
        stage.run = RunQuorvin, stage.arguments = "";
    } else if (player == "lusmoor") {
        minesweeper::Settings s;
        minesweeper::ParseSettings(std::vector<std::string>{"level=intermediate"}, s);
        stage.session = std::make_unique<minesweeper::Session>(s);
        stage.run = RunLusmoor, stage.arguments = "";
    } else {
        draughts::Settings s;
        s.opponentDepth = 0;
        stage.session = std::make_unique<draughts::Session>(s);
        stage.run = RunDravelo, stage.arguments = "";
    }
    stage.front = std::make_unique<desk::GameOnDesk>(*stage.session, GameLeft, GameTop);
    return stage;
}

// The game is upset once, in the middle of a gesture: halfway through a leg of the glide
// (the cursor on its way to the press, or with the button down on its way to the
// release), or for Dravelo, who never glides, at a screen lock between its drags. The
// upset is taken back 400 ms later. No button goes down anywhere but on the game, none
// comes up elsewhere but where its press was on a game covered or gone to the task bar,
// and the player goes on with its game afterwards.
TEST_F(GesturesOnTheDesk, EveryPlayersGesturesLandOnlyOnItsGame) {
    const PlayerCase cases[] = {
        {"quorvin", Upset::Moved, 0},   {"quorvin", Upset::Moved, 1},     {"quorvin", Upset::Covered, 0},
        {"quorvin", Upset::Covered, 1}, {"quorvin", Upset::Minimized, 0}, {"quorvin", Upset::Minimized, 1},
        {"lusmoor", Upset::Moved, 0},   {"lusmoor", Upset::Covered, 0},   {"lusmoor", Upset::Minimized, 0},
        {"dravelo", Upset::Moved, -1},  {"dravelo", Upset::Covered, -1},  {"dravelo", Upset::Minimized, -1},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << ", the game " << Name(c.upset) << ", leg " << c.leg);
        SetUp();
        desk::Desk& d = desk::TheDesk();
        Stage stage = StageFor(c.player);
        const HWND game = stage.front->Window();
        Upsetter upsetter(game);
        size_t buttonsAtStrike = 0;
        auto strikeNow = [&] {
            if (upsetter.Struck() || d.NowMs() < 3000) return;
            const CursorGlide& glide = TheHost().glide;
            const bool midLeg = c.leg < 0 || (glide.steps >= 4 && glide.leg == c.leg && glide.step == glide.steps / 2);
            if (!midLeg) return;
            buttonsAtStrike = Buttons().size();
            upsetter.Strike(c.upset);
            d.At(d.NowMs() + 400, [&] { upsetter.TakeBack(); });
        };
        if (c.leg < 0)
            d.EveryLock([&](uint64_t) { strikeNow(); });
        else
            d.EverySleep(strikeNow);
        d.At(12000, [] { desk::TheDesk().UserClosePlayer(); });
        stage.run(stage.arguments);
        d.EverySleep(nullptr);
        d.EveryLock(nullptr);
        ASSERT_TRUE(upsetter.Struck());
        const std::vector<desk::InputEvent> buttons = Buttons();
        desk::InputEvent press{};
        for (const desk::InputEvent& e : buttons) {
            if (e.kind == desk::InputEvent::LeftDown) press = e;
            if (!upsetter.MayLandElsewhere(e, press, c.upset)) {
                EXPECT_EQ(e.under, game) << (e.kind == desk::InputEvent::LeftDown ? "press" : "release") << " at "
                                         << e.x << "," << e.y << ", " << e.timeMs << " ms";
            }
        }
        // Lusmoor ends on a window over its field (a colour it does not know); the others
        // play on once the game is back.
        if (std::string(c.player) != "lusmoor" || c.upset != Upset::Covered) {
            EXPECT_GT(buttons.size(), buttonsAtStrike + 4) << "no play after the upset";
        }
    }
}

}  // namespace
