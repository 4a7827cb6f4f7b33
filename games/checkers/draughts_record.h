#pragma once
// The games of the stand-in checkers game in Portable Draughts Notation, the text any
// checkers program loads and replays: each game's tag pairs, its moves by the standard
// square numbers and its result, appended to a file game after game.
//
// The standard numbers count the 32 dark squares row by row, four to a row, from the
// far side of the side that moves first (called Black, on 1 to 12; White starts on 21
// to 32). Our board shows the player at the bottom whoever begins, so a game the
// opponent begins is numbered from the top of the board and one the player begins from
// the bottom: either way the game reads as a standard one from the standard opening.
//   a step            11-15
//   a capture         15x22; a multiple jump is one move through every landing: 9x18x27
//   move numbers      before each of Black's moves: 1. 11-15 23-19 2. 8-11 22-17
//   the result        1-0 (White won), 0-1 (Black won) or 1/2-1/2, as a tag and last
// A game from any other position names it in a FEN tag (B:W21,K30:B1,2: Black to move,
// White's men on 21, a king on 30, and Black's pieces).

#include <ctime>
#include <string>
#include <vector>

#include "games/checkers/draughts_rules.h"

namespace draughts {

// The standard number, 1 to 32, of the dark square (row, col) counted from the top of
// the board, or from the bottom when `fromBottom`.
constexpr int SquareNumber(int row, int col, bool fromBottom) {
    return fromBottom ? (BoardSize - 1 - row) * 4 + (BoardSize - 1 - col) / 2 + 1 : row * 4 + col / 2 + 1;
}

// What a game's tags say besides its moves.
struct GameTags {
    std::string event;   // the game's name
    std::string date;    // YYYY.MM.DD
    int round = 0;       // the game's number in the session, as the result log counts it
    std::string player;  // how each side is named: "Player (light)"
    std::string opponent;
};

// The date as a tag writes it, YYYY.MM.DD, in local time.
std::string RecordDate(std::time_t when);

// One game's moves as they are played.
class GameRecord {
public:
    // A new game from `start`; its side to move is the one that moves first.
    void Begin(const Position& start);
    // One step or jump, as Position::Play played it; `turnPasses` as its effect says.
    void Played(Move move, bool turnPasses);
    int Moves() const { return int(moves_.size()); }  // turns completed, both sides

    // The whole game: tags, moves and the result. `outcome` is the player's (won,
    // drawn or lost); the player is the bottom side.
    std::string Pdn(const GameTags& tags, const std::string& outcome) const;

private:
    bool fromBottom_ = false;  // the bottom side began, so it is Black and numbers from its end
    std::string setUp_;        // the FEN of a start other than the opening, or empty
    std::vector<std::string> moves_;
    std::string turn_;  // the move under way: its squares so far
};

// The file the games go to: made anew (emptied) when opened, each game appended whole.
// A file that cannot be written is told by Error() and otherwise ignored.
class RecordFile {
public:
    explicit RecordFile(std::string path);
    void Append(const std::string& game);
    bool Open() const { return !path_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

}  // namespace draughts
