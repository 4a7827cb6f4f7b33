#include "solitaire/quorvin_strong.h"

#include <chrono>
#include <cstring>

#include "solitaire/quorvin.h"
#include "solitaire/turn.h"

namespace solitaire {

using namespace framework;

namespace {

// About 9 MB, most of it the search's table of positions: made once, never allocated.
StrongEngine engine;
DecisionWatch watchDecisions = nullptr;

SolitaireMove StrongMoveChoice(const SolitairePosition& read, const TableLayout& layout, const ScreenFrame& frame) {
    // A fan that does not agree with the table (a picture half redrawn) leaves the
    // waste top alone: the engine then learns less from this view, nothing false.
    WasteFan fan;
    ReadWasteFan(frame, read, layout, fan);
    const TableView view = ViewOfRead(read, fan);
    const auto started = std::chrono::steady_clock::now();
    const StrongDecision decision = ChooseStrongMove(engine, view);
    if (watchDecisions) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        watchDecisions(took.count(), engine.report.reason);
    }
    return decision.answer == StrongAnswer::Play ? decision.move : NoMove;
}

TurnVerdict StrongSolitaireTurn(const WindowRect& game, const ScreenFrame& frame, const RunSettings& settings,
                                CursorGlide& glide) {
    return SolitaireTurnWith(game, frame, settings, glide, StrongMoveChoice);
}

void StartUp() {
    QuorvinProfile().startUp();
    StartStrongEngine(engine, DefaultStrongSettings);
}

}  // namespace

TableView ViewOfRead(const SolitairePosition& read, const WasteFan& fan) {
    TableView view;
    std::memset(&view, 0, sizeof view);
    view.stockCount = read.stockCount > 0 ? StockCountUnknown : 0;
    view.fanCount = fan.count <= FanCapacity ? fan.count : 0;
    for (int i = 0; i < view.fanCount; ++i) view.fan[i] = fan.cards[i];
    std::memcpy(view.foundationCount, read.foundationCount, sizeof view.foundationCount);
    std::memcpy(view.faceDownCount, read.faceDownCount, sizeof view.faceDownCount);
    std::memcpy(view.faceUpCount, read.faceUpCount, sizeof view.faceUpCount);
    std::memcpy(view.faceUp, read.faceUp, sizeof view.faceUp);
    return view;
}

void WatchStrongDecisions(DecisionWatch watch) { watchDecisions = watch; }

const StrongEngine& TheStrongEngine() { return engine; }

const PlayerProfile& QuorvinStrongProfile() {
    static const PlayerProfile strong = [] {
        PlayerProfile profile = QuorvinProfile();
        profile.startUp = StartUp;
        profile.turn = StrongSolitaireTurn;
        return profile;
    }();
    return strong;
}

}  // namespace solitaire
