#include "games/checkers/draughts_rules.h"

#include <cstddef>

namespace draughts {

namespace {

// Row steps a piece may take: men forward only, kings both ways.
int RowSteps(Piece piece, int (&steps)[2]) {
    if (IsKing(piece)) {
        steps[0] = -1, steps[1] = 1;
        return 2;
    }
    steps[0] = BelongsTo(piece, Side::Bottom) ? -1 : 1;
    return 1;
}

}  // namespace

void Position::Clear(Side toMove) {
    for (auto& row : board_) row.fill(Piece::None);
    toMove_ = toMove;
    continuing_ = false;
    continueRow_ = continueCol_ = 0;
}

void Position::Start(Side first) {
    Clear(first);
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col) {
            if (!IsDark(row, col)) continue;
            if (row <= 2) board_[row][col] = Piece::TopMan;
            if (row >= 5) board_[row][col] = Piece::BottomMan;
        }
}

int Position::Count(Side side) const {
    int n = 0;
    for (const auto& row : board_)
        for (Piece p : row) n += BelongsTo(p, side);
    return n;
}

void Position::AddMoves(int row, int col, bool jumpsOnly, MoveSet& out) const {
    const Piece piece = board_[row][col];
    int steps[2];
    const int rowSteps = RowSteps(piece, steps);
    for (int i = 0; i < rowSteps; ++i)
        for (int dc : {-1, 1}) {
            const int dr = steps[i];
            const int r1 = row + dr, c1 = col + dc;
            if (!OnBoard(r1, c1)) continue;
            const Piece over = board_[r1][c1];
            Move move{int8_t(row), int8_t(col), int8_t(r1), int8_t(c1)};
            if (over == Piece::None) {
                if (jumpsOnly) continue;
            } else {
                const int r2 = r1 + dr, c2 = c1 + dc;
                if (!BelongsTo(over, Other(toMove_)) || !OnBoard(r2, c2) || board_[r2][c2] != Piece::None) continue;
                move.toRow = int8_t(r2), move.toCol = int8_t(c2);
            }
            if (out.count < MaxMoves) out.moves[size_t(out.count++)] = move;
        }
}

void Position::LegalMoves(MoveSet& out) const {
    out.count = 0;
    if (continuing_) {
        AddMoves(continueRow_, continueCol_, true, out);
        return;
    }
    // Jumps first; steps only when no piece can jump.
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (BelongsTo(board_[row][col], toMove_)) AddMoves(row, col, true, out);
    if (out.count > 0) return;
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (BelongsTo(board_[row][col], toMove_)) AddMoves(row, col, false, out);
}

bool Position::IsLegal(Move move) const {
    MoveSet set;
    LegalMoves(set);
    for (int i = 0; i < set.count; ++i)
        if (set.moves[size_t(i)] == move) return true;
    return false;
}

MoveEffect Position::Play(Move move) {
    MoveEffect effect;
    Piece piece = board_[move.fromRow][move.fromCol];
    board_[move.fromRow][move.fromCol] = Piece::None;
    if (move.IsJump()) {
        board_[(move.fromRow + move.toRow) / 2][(move.fromCol + move.toCol) / 2] = Piece::None;
        effect.captured = true;
    }
    const int farRow = toMove_ == Side::Bottom ? 0 : BoardSize - 1;
    if (!IsKing(piece) && move.toRow == farRow) {
        piece = toMove_ == Side::Bottom ? Piece::BottomKing : Piece::TopKing;
        effect.crowned = true;
    }
    board_[move.toRow][move.toCol] = piece;

    continuing_ = false;
    if (effect.captured && !effect.crowned) {
        MoveSet again;
        AddMoves(move.toRow, move.toCol, true, again);
        if (again.count > 0) {
            continuing_ = true;
            continueRow_ = move.toRow;
            continueCol_ = move.toCol;
            effect.turnPasses = false;
            return effect;
        }
    }
    toMove_ = Other(toMove_);
    return effect;
}

}  // namespace draughts
