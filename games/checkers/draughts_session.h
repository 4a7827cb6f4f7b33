#pragma once
// One run of the stand-in "Internet Checkers" as a front end drives it: the player (the
// user at the mouse, or a program acting as one) against the game's own opponent,
// game after game.
//
// The player's pieces are always at the bottom of the board. A game flows through
// these phases, on game time:
//   player to move      the indicator shows the player's colour; a press on one of the
//                       player's pieces and a release on a square play a legal step or
//                       jump, anything else puts the piece back
//   settling            the piece just played shows the moving colour for a moment; after
//                       a jump that must go on, the player is to move again with it
//   opponent thinking   a short pause, the indicator in its waiting colour
//   opponent moving     each step or jump shows both its squares in the moving colour
//                       for a moment before it lands
//   game over           the final board for a pause (NextGameMs, or new-game-after-ms),
//                       then the next game by itself
// A game is won by the side whose opponent has no move; it is drawn after 50 turns of
// each side with neither a capture nor a crowning.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "games/checkers/draughts_opponent.h"
#include "games/checkers/draughts_picture.h"
#include "games/checkers/draughts_record.h"
#include "games/checkers/draughts_rules.h"
#include "games/checkers/draughts_settings.h"
#include "games/common/stand_in.h"

namespace draughts {

constexpr const char* WindowTitle = "Internet Checkers";

// Game time of each phase that waits.
constexpr uint32_t SettleMs = 40;
constexpr uint32_t ThinkMs = 60;
constexpr uint32_t MoveMs = 50;
constexpr uint32_t NextGameMs = 1000;
// Turns of both sides together without a capture or a crowning that draw the game.
constexpr int QuietTurnsForDraw = 100;

enum class Phase : uint8_t { PlayerToMove, Settling, OpponentThinking, OpponentMoving, GameOver };

class Session final : public standin::Game {
public:
    // Starts the first game. With a log path the log is created anew (emptied), and so
    // is the game record with a pdn path, which gets every finished game; a file that
    // cannot be written is reported by LogError() and otherwise ignored.
    explicit Session(const Settings& settings);

    const char* Title() const override { return WindowTitle; }
    int WindowWidth() const override { return draughts::WindowWidth; }
    int WindowHeight() const override { return draughts::WindowHeight; }

    // The game under way is dropped without a result line.
    void NewGame() override;
    bool PictureChanged() const override;
    void Paint(standin::Canvas& canvas, bool everything, standin::ChangedRects& changed) override;
    void Mouse(int x, int y, standin::MouseButton button, bool down) override;
    // F2 starts a new game.
    void Key(int virtualKey) override;
    void Tick(uint32_t elapsedMs) override;
    const standin::ResultLog& Log() const override { return log_; }
    const std::string& LogError() const override { return log_.Error().empty() ? recordFile_.Error() : log_.Error(); }
    bool WantsClose() const override { return log_.WantsClose(clockMs_); }
    int Progress() const override { return turns_; }
    const std::vector<uint32_t>& PaletteColours() const override { return draughts::PaletteColours(); }

    // A new game from `position` (tests and fixed scenes); its side to move begins.
    void NewGameFrom(const Position& position);

    const Position& GetPosition() const { return position_; }
    const Settings& GetSettings() const { return settings_; }
    Phase CurrentPhase() const { return phase_; }
    int FinishedGames() const { return log_.Finished(); }
    int Turns() const { return turns_; }              // turns completed this game, both sides
    int PlayerMoves() const { return playerMoves_; }  // steps and jumps the player made, all games

    // What the picture shows, derived from the game's state.
    SquareLook LookOf(int row, int col) const;
    IndicatorLook Indicator() const;
    StatusLine Status() const;

private:
    void Begin();
    void StartPhase(Phase phase, uint32_t durationMs);
    void AfterPlay(Move move, const MoveEffect& effect);
    void EndTurn();
    void Finish(const char* outcome);
    void OpponentStep();

    Settings settings_;
    std::mt19937 rng_;
    Opponent opponent_;
    Position position_;
    Phase phase_ = Phase::PlayerToMove;
    uint64_t clockMs_ = 0;
    uint64_t phaseEndMs_ = 0;
    uint64_t gameStartMs_ = 0;
    int gamesStarted_ = 0;
    int turns_ = 0;
    int quietTurns_ = 0;
    bool turnChanged_ = false;  // a capture or a crowning in the turn under way
    Move lastMove_{};           // settling and opponent moving: the squares on the move
    bool holding_ = false;      // the user holds a piece
    int heldRow_ = 0;
    int heldCol_ = 0;
    int playerMoves_ = 0;
    bool painted_ = false;
    std::array<std::array<SquareLook, BoardSize>, BoardSize> shown_{};
    IndicatorLook shownIndicator_ = IndicatorLook::Waiting;
    StatusLine shownStatus_{};
    StatusLook lastOutcome_ = StatusLook::Won;  // how the latest finished game ended
    int won_ = 0, drawn_ = 0, lost_ = 0;
    GameRecord record_;  // the moves of the game under way
    RecordFile recordFile_;
    standin::ResultLog log_;
};

}  // namespace draughts
