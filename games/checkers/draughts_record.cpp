#include "games/checkers/draughts_record.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace draughts {

namespace {

constexpr size_t LineLength = 79;  // movetext lines stay within 80 columns

// The pieces of one side as a FEN lists them: K before a king, numbers rising.
std::string FenSide(const Position& position, Side side, bool fromBottom) {
    std::string text;
    for (int n = 1; n <= 32; ++n) {
        // Square n lies in row (n - 1) / 4 from the numbering's end, on its dark squares.
        int row = (n - 1) / 4, col = 2 * ((n - 1) % 4) + (row % 2 == 0 ? 1 : 0);
        if (fromBottom) row = BoardSize - 1 - row, col = BoardSize - 1 - col;
        const Piece p = position.At(row, col);
        if (!BelongsTo(p, side)) continue;
        if (!text.empty()) text += ',';
        if (IsKing(p)) text += 'K';
        text += std::to_string(n);
    }
    return text;
}

bool IsOpening(const Position& position) {
    Position opening;
    opening.Start(position.ToMove());
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            if (position.At(row, col) != opening.At(row, col)) return false;
    return !position.Continuing();
}

void Tag(std::string& out, const char* name, const std::string& value) {
    out += '[';
    out += name;
    out += " \"";
    for (char ch : value)
        if (ch != '"' && ch != '\\') out += ch;  // neither may stand inside a tag's value
    out += "\"]\n";
}

}  // namespace

std::string RecordDate(std::time_t when) {
    const std::tm* local = std::localtime(&when);
    if (!local) return "????.??.??";
    char text[40];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
    return text;
}

void GameRecord::Begin(const Position& start) {
    fromBottom_ = start.ToMove() == Side::Bottom;
    moves_.clear();
    turn_.clear();
    setUp_.clear();
    if (IsOpening(start)) return;
    const Side black = start.ToMove(), white = Other(black);
    setUp_ = "B:W" + FenSide(start, white, fromBottom_) + ":B" + FenSide(start, black, fromBottom_);
}

void GameRecord::Played(Move move, bool turnPasses) {
    if (turn_.empty()) turn_ = std::to_string(SquareNumber(move.fromRow, move.fromCol, fromBottom_));
    turn_ += move.IsJump() ? 'x' : '-';
    turn_ += std::to_string(SquareNumber(move.toRow, move.toCol, fromBottom_));
    if (!turnPasses) return;
    moves_.push_back(std::move(turn_));
    turn_.clear();
}

std::string GameRecord::Pdn(const GameTags& tags, const std::string& outcome) const {
    // The player is the bottom side: White, unless the player began.
    const bool playerWhite = !fromBottom_;
    std::string result = "1/2-1/2";
    if (outcome == "won") result = playerWhite ? "1-0" : "0-1";
    if (outcome == "lost") result = playerWhite ? "0-1" : "1-0";

    std::string out;
    Tag(out, "Event", tags.event);
    Tag(out, "Site", "?");
    Tag(out, "Date", tags.date);
    Tag(out, "Round", std::to_string(tags.round));
    Tag(out, "White", playerWhite ? tags.player : tags.opponent);
    Tag(out, "Black", playerWhite ? tags.opponent : tags.player);
    Tag(out, "Result", result);
    Tag(out, "GameType", "21");  // English draughts
    if (!setUp_.empty()) {
        Tag(out, "SetUp", "1");
        Tag(out, "FEN", setUp_);
    }
    out += '\n';

    // Moves in pairs after their number, lines broken between moves (never after a
    // number), the result last.
    size_t lineStart = out.size();
    auto token = [&](const std::string& text) {
        if (out.size() > lineStart) {
            if (out.size() - lineStart + 1 + text.size() > LineLength) {
                out += '\n';
                lineStart = out.size();
            } else {
                out += ' ';
            }
        }
        out += text;
    };
    for (size_t i = 0; i < moves_.size(); ++i)
        token(i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " + moves_[i] : moves_[i]);
    token(result);
    out += "\n\n";
    return out;
}

RecordFile::RecordFile(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    if (!file) error_ = "cannot write the game record \"" + path_ + "\"";
}

void RecordFile::Append(const std::string& game) {
    if (path_.empty()) return;
    std::ofstream file(path_, std::ios::binary | std::ios::app);
    file << game;
    if (!file) error_ = "cannot write the game record \"" + path_ + "\"";
}

}  // namespace draughts
