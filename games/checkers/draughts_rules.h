#pragma once
// The rules of the stand-in checkers game, written plainly over an 8 x 8 array:
//  - men step one square diagonally forward onto an empty square, kings in any of the
//    four diagonal directions;
//  - a capture jumps an enemy piece on a neighbouring square to the empty square
//    straight behind it; men capture forward only, kings in all four directions;
//  - captures are compulsory, and any capture may be chosen;
//  - a multiple jump is played one jump at a time with the same piece;
//  - a man ending its move on the far row is crowned, and that ends the turn;
//  - a side with no move loses.
// The bottom side (the player's, whichever colour it has) moves up the board; the top
// side moves down. No picture and no input here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace draughts {

constexpr int BoardSize = 8;

enum class Side : uint8_t { Bottom = 0, Top = 1 };
constexpr Side Other(Side side) { return side == Side::Bottom ? Side::Top : Side::Bottom; }

enum class Piece : uint8_t { None, BottomMan, BottomKing, TopMan, TopKing };

constexpr bool IsDark(int row, int col) { return ((row + col) & 1) == 1; }
constexpr bool OnBoard(int row, int col) { return row >= 0 && row < BoardSize && col >= 0 && col < BoardSize; }
constexpr bool IsKing(Piece p) { return p == Piece::BottomKing || p == Piece::TopKing; }
constexpr bool BelongsTo(Piece p, Side side) {
    return side == Side::Bottom ? (p == Piece::BottomMan || p == Piece::BottomKing)
                                : (p == Piece::TopMan || p == Piece::TopKing);
}

// One step or one jump of one piece.
struct Move {
    int8_t fromRow;
    int8_t fromCol;
    int8_t toRow;
    int8_t toCol;
    bool IsJump() const { return toRow - fromRow == 2 || fromRow - toRow == 2; }
};
static_assert(sizeof(Move) == 4);

constexpr bool operator==(Move a, Move b) {
    return a.fromRow == b.fromRow && a.fromCol == b.fromCol && a.toRow == b.toRow && a.toCol == b.toCol;
}

// Twelve pieces with four directions each is the most a side can have in play.
constexpr int MaxMoves = 48;
struct MoveSet {
    std::array<Move, MaxMoves> moves;
    int count = 0;
};

// What playing a move did.
struct MoveEffect {
    bool captured = false;
    bool crowned = false;
    bool turnPasses = true;  // false: the same piece must jump again
};

class Position {
public:
    // The opening: the top side on the dark squares of rows 0 to 2, the bottom side on
    // rows 5 to 7, `first` to move.
    void Start(Side first);
    // An empty board with `toMove` to move and nothing pending (tests build on it).
    void Clear(Side toMove);

    Piece At(int row, int col) const { return board_[row][col]; }
    void Put(int row, int col, Piece piece) { board_[row][col] = piece; }
    Side ToMove() const { return toMove_; }
    // During a multiple jump: the square of the piece that must jump again.
    bool Continuing() const { return continuing_; }
    int ContinueRow() const { return continueRow_; }
    int ContinueCol() const { return continueCol_; }

    // Every legal move of the side to move. During a multiple jump only that piece's
    // jumps; otherwise all jumps if there is any, else all steps.
    void LegalMoves(MoveSet& out) const;
    bool IsLegal(Move move) const;
    // Plays a legal move.
    MoveEffect Play(Move move);

    int Count(Side side) const;

private:
    void AddMoves(int row, int col, bool jumpsOnly, MoveSet& out) const;

    std::array<std::array<Piece, BoardSize>, BoardSize> board_{};
    Side toMove_ = Side::Bottom;
    bool continuing_ = false;
    int8_t continueRow_ = 0;
    int8_t continueCol_ = 0;
};

}  // namespace draughts
