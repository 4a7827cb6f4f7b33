#include "games/checkers/draughts_session.h"

namespace draughts {

Session::Session(const Settings& settings)
    : settings_(settings),
      rng_(settings.seed),
      opponent_{settings.opponentDepth},
      recordFile_(settings.pdnPath),
      log_(settings) {
    NewGame();
}

void Session::NewGame() {
    bool playerFirst = settings_.first == FirstMove::Player;
    if (settings_.first == FirstMove::Alternate) playerFirst = gamesStarted_ % 2 == 0;
    position_.Start(playerFirst ? Side::Bottom : Side::Top);
    Begin();
}

void Session::NewGameFrom(const Position& position) {
    position_ = position;
    Begin();
}

void Session::Begin() {
    ++gamesStarted_;
    gameStartMs_ = clockMs_;
    turns_ = 0;
    quietTurns_ = 0;
    turnChanged_ = false;
    holding_ = false;
    record_.Begin(position_);
    if (position_.ToMove() == Side::Bottom)
        StartPhase(Phase::PlayerToMove, 0);
    else
        StartPhase(Phase::OpponentThinking, ThinkMs);
}

void Session::StartPhase(Phase phase, uint32_t durationMs) {
    phase_ = phase;
    phaseEndMs_ = clockMs_ + durationMs;
}

void Session::Mouse(int x, int y, standin::MouseButton button, bool down) {
    if (log_.Closing() || button != standin::MouseButton::Left) return;
    int row = 0, col = 0;
    const bool onSquare = SquareAt(x, y, row, col);
    if (down) {
        holding_ = phase_ == Phase::PlayerToMove && onSquare && BelongsTo(position_.At(row, col), Side::Bottom);
        heldRow_ = row, heldCol_ = col;
        return;
    }
    if (!holding_) return;
    holding_ = false;
    const Move move{int8_t(heldRow_), int8_t(heldCol_), int8_t(row), int8_t(col)};
    if (phase_ != Phase::PlayerToMove || !onSquare || !position_.IsLegal(move)) return;  // the piece goes back
    AfterPlay(move, position_.Play(move));
}

// Bookkeeping of one step or jump of either side, then the moment it settles.
void Session::AfterPlay(Move move, const MoveEffect& effect) {
    lastMove_ = move;
    turnChanged_ = turnChanged_ || effect.captured || effect.crowned;
    record_.Played(move, effect.turnPasses);
    if (phase_ == Phase::PlayerToMove) {
        ++playerMoves_;
        StartPhase(Phase::Settling, SettleMs);
        return;
    }
    // The opponent's move has landed.
    if (effect.turnPasses)
        EndTurn();
    else
        OpponentStep();
}

void Session::OpponentStep() {
    lastMove_ = ChooseOpponentMove(position_, opponent_, rng_);
    StartPhase(Phase::OpponentMoving, MoveMs);
}

void Session::EndTurn() {
    ++turns_;
    quietTurns_ = turnChanged_ ? 0 : quietTurns_ + 1;
    turnChanged_ = false;
    MoveSet moves;
    position_.LegalMoves(moves);
    if (moves.count == 0) {
        Finish(position_.ToMove() == Side::Bottom ? "lost" : "won");
        return;
    }
    if (quietTurns_ >= QuietTurnsForDraw) {
        Finish("drawn");
        return;
    }
    if (position_.ToMove() == Side::Bottom)
        StartPhase(Phase::PlayerToMove, 0);
    else
        StartPhase(Phase::OpponentThinking, ThinkMs);
}

void Session::Finish(const char* outcome) {
    const int after = settings_.newGameAfterMs;
    StartPhase(Phase::GameOver, after == standin::NewGameOwnWay ? NextGameMs : uint32_t(after));
    const std::string word = outcome;
    lastOutcome_ = word == "won" ? StatusLook::Won : word == "drawn" ? StatusLook::Drawn : StatusLook::Lost;
    (word == "won" ? won_ : word == "drawn" ? drawn_ : lost_) += 1;
    // The game's record first: a line in the log means its game is in the record.
    if (recordFile_.Open()) {
        const char* colours[2] = {"light", "red"};
        const int player = settings_.colour == Colour::Light ? 0 : 1;
        GameTags tags;
        tags.event = WindowTitle;
        tags.date = RecordDate(std::time(nullptr));
        tags.round = log_.Finished() + 1;
        tags.player = std::string("Player (") + colours[player] + ")";
        tags.opponent = (settings_.opponentDepth == 0 ? std::string("Opponent, random moves")
                                                      : "Opponent, depth " + std::to_string(settings_.opponentDepth)) +
                        " (" + colours[1 - player] + ")";
        recordFile_.Append(record_.Pdn(tags, outcome));
    }
    const uint64_t seconds = (clockMs_ - gameStartMs_) / 1000;
    log_.Record(std::string(outcome) + " turns=" + std::to_string(turns_) + " time=" + std::to_string(seconds),
                clockMs_);
}

void Session::Key(int virtualKey) {
    if (log_.Closing()) return;
    if (virtualKey == standin::KeyF2) NewGame();
}

void Session::Tick(uint32_t elapsedMs) {
    clockMs_ += elapsedMs;
    // A long tick may end several phases in a row.
    while (clockMs_ >= phaseEndMs_) {
        switch (phase_) {
        case Phase::PlayerToMove: return;  // waits for the user
        case Phase::Settling:
            if (position_.ToMove() == Side::Bottom && position_.Continuing())
                StartPhase(Phase::PlayerToMove, 0);
            else
                EndTurn();
            break;
        case Phase::OpponentThinking: OpponentStep(); break;
        case Phase::OpponentMoving: AfterPlay(lastMove_, position_.Play(lastMove_)); break;
        case Phase::GameOver:
            if (log_.Closing()) return;
            NewGame();
            break;
        }
    }
}

SquareLook Session::LookOf(int row, int col) const {
    SquareLook look;
    const bool playerLight = settings_.colour == Colour::Light;
    switch (position_.At(row, col)) {
    case Piece::None: look.look = Look::Empty; break;
    case Piece::BottomMan: look.look = playerLight ? Look::LightMan : Look::RedMan; break;
    case Piece::BottomKing: look.look = playerLight ? Look::LightKing : Look::RedKing; break;
    case Piece::TopMan: look.look = playerLight ? Look::RedMan : Look::LightMan; break;
    case Piece::TopKing: look.look = playerLight ? Look::RedKing : Look::LightKing; break;
    }
    const bool atFrom = row == lastMove_.fromRow && col == lastMove_.fromCol;
    const bool atTo = row == lastMove_.toRow && col == lastMove_.toCol;
    if ((phase_ == Phase::Settling && atTo) || (phase_ == Phase::OpponentMoving && (atFrom || atTo)))
        look.look = Look::Moving;
    look.selected = holding_ && row == heldRow_ && col == heldCol_;
    return look;
}

IndicatorLook Session::Indicator() const {
    // The player is to move, including the moment a jump that must go on settles.
    const bool playerToMove =
        phase_ == Phase::PlayerToMove || (phase_ == Phase::Settling && position_.ToMove() == Side::Bottom);
    if (!playerToMove) return IndicatorLook::Waiting;
    return settings_.colour == Colour::Light ? IndicatorLook::Light : IndicatorLook::Red;
}

StatusLine Session::Status() const {
    StatusLine status{StatusLook::OpponentThinking, won_, drawn_, lost_};
    if (phase_ == Phase::GameOver)
        status.look = lastOutcome_;
    else if (Indicator() != IndicatorLook::Waiting)
        status.look = position_.Continuing() ? StatusLook::JumpAgain : StatusLook::YourTurn;
    return status;
}

bool Session::PictureChanged() const {
    if (!painted_ || Indicator() != shownIndicator_ || !(Status() == shownStatus_)) return true;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (IsDark(row, col) && !(LookOf(row, col) == shown_[row][col])) return true;
    return false;
}

void Session::Paint(standin::Canvas& canvas, bool everything, standin::ChangedRects& changed) {
    if (everything || !painted_) {
        PaintBackground(canvas);
        changed.AddEverything();
    }
    const bool all = everything || !painted_;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            if (!IsDark(row, col)) continue;
            const SquareLook look = LookOf(row, col);
            if (!all && look == shown_[row][col]) continue;
            PaintSquare(canvas, row, col, look);
            shown_[row][col] = look;
            changed.Add(SquareRect(row, col));
        }
    const StatusLine status = Status();
    if (all || !(status == shownStatus_)) {
        PaintStatus(canvas, status);
        shownStatus_ = status;
        changed.Add(StatusRect);
    }
    // The indicator last: a screen that shows the player's colour there already shows the
    // squares that go with it.
    const IndicatorLook indicator = Indicator();
    if (all || indicator != shownIndicator_) {
        PaintIndicator(canvas, indicator);
        shownIndicator_ = indicator;
        changed.Add(IndicatorRect());
    }
    painted_ = true;
}

}  // namespace draughts
