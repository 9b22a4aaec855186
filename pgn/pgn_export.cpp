// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/pgn_export.h"

#include "chess/game_replay.h"
#include "chess/san.h"
#include "chess/square_numbering.h"
#include "formats/turn_list.h"
#include "formats/verdict_text.h"
#include "pgn/line_wrap.h"

namespace qx::pgn {
namespace {

using chess::Colour;

// Replays a move list through the chess rules library and writes the game as PGN lines. PgnLines
// takes the result from the replay, for the tag as well as the end of the move text, and gathers
// numbers, moves and comments as single words that WrapWords then breaks into lines.
// MoveListOutcome and FinalFen run the same replay for the outcome or the final position alone.
// Each call replays the list anew, so no state is kept between them.
std::string TagLine(const char* name, const std::string& value) {
  std::string escaped;
  for (char c : value) {
    if (c == '"' || c == '\\') escaped += '\\';
    if (static_cast<unsigned char>(c) >= ' ') escaped += c;
  }
  return std::string("[") + name + " \"" + escaped + "\"]";
}

// A comment as words, "{" on the first and "}" on the last. A "}" inside
// would end it early and becomes ")"; a "{" may stand in a comment.
void AddComment(std::vector<std::string>& words, const std::string& text) {
  std::string clean = text;
  for (char& c : clean) {
    if (c == '}') c = ')';
  }
  std::vector<std::string> comment = WordsOf(clean);
  // Text of nothing but blanks adds no empty braces.
  if (comment.empty()) return;
  // In a one-word comment front and back are the same word: "gut" becomes "{gut}".
  comment.front().insert(0, "{");
  comment.back() += "}";
  words.insert(words.end(), comment.begin(), comment.end());
}

std::string SquareName(int record_square) {
  const chess::Square square = chess::SquareOfRecord(record_square);
  if (square == chess::kNoSquare) return "?";
  // File and rank count from 0: file 4 and rank 3 give "e4".
  return {static_cast<char>('a' + chess::FileOf(square)),
          static_cast<char>('1' + chess::RankOf(square))};
}

std::string ColourName(Colour colour) {
  return colour == Colour::kWhite ? "Wei\xE1" : "Schwarz";
}

std::string IllegalText(const chess::IllegalTurn& turn) {
  std::string where =
      "Zug " + std::to_string(turn.turn) + " (" + ColourName(turn.colour);
  // With both squares 0 there is no move to name, and only turn number and colour are given.
  if (turn.from != 0 || turn.to != 0) {
    where += ", " + SquareName(turn.from) + "-" + SquareName(turn.to);
  }
  return where + ") ist nach den Schachregeln nicht erlaubt: " +
         TurnFaultReason(turn, Mover::kNamedSide) + ". Die Partie endet hier.";
}

std::string ResultOf(const chess::GameReplay& replay) {
  switch (chess::OutcomeOf(replay)) {
    case chess::Outcome::kWhiteWins:
      return "1-0";
    case chess::Outcome::kBlackWins:
      return "0-1";
    case chess::Outcome::kStalemate:
      return "1/2-1/2";
    case chess::Outcome::kOpen:
      break;
  }
  return "*";
}

}  // namespace

std::vector<std::string> PgnLines(const PgnGame& game) {
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurns(game.move_lines));
  const std::string result = ResultOf(replay);
  std::vector<std::string> lines = {
      TagLine("Event", "Fernschach per Post"),
      TagLine("Site", game.site),
      TagLine("Date", game.date),
      TagLine("Round", "-"),
      TagLine("White", game.white),
      TagLine("Black", game.black),
      TagLine("Result", result),
      TagLine("Mode", "EM"),  // played by electronic mail
      "",
  };
  std::vector<std::string> words;
  // White's moves are numbered regardless; Black's only at the start of the text or after a
  // comment, as in "1. e4 {gut} 1... e5". Without a comment it stays "1. e4 e5".
  bool number_due = true;
  for (const chess::ReplayedMove& played : replay.moves) {
    const chess::Position& before = played.before;
    const int number = before.FullmoveNumber();
    if (before.SideToMove() == Colour::kWhite) {
      words.push_back(std::to_string(number) + ".");
    } else if (number_due) {
      words.push_back(std::to_string(number) + "...");
    }
    words.push_back(chess::San(before, played.move));
    number_due = false;
    // Messages are keyed by the number of the "#" line, which is a different count from the
    // full-move number printed above.
    const auto message = game.messages.find(played.turn);
    // Checks for words as AddComment does, so that a blank message does not make Black's number
    // due.
    if (message != game.messages.end() && !WordsOf(message->second).empty()) {
      AddComment(words, message->second);
      number_due = true;
    }
  }
  // The replay's illegal turn is not among its moves; it appears only as this comment, just before
  // the result.
  if (replay.illegal) AddComment(words, IllegalText(*replay.illegal));
  words.push_back(result);
  for (std::string& line : WrapWords(words)) lines.push_back(std::move(line));
  lines.push_back("");
  return lines;
}

chess::Outcome MoveListOutcome(const LineList& move_lines) {
  return chess::OutcomeOf(chess::ReplayGame(RecordTurns(move_lines)));
}

std::string FinalFen(const PgnGame& game) {
  return chess::ReplayGame(RecordTurns(game.move_lines)).final.Fen();
}

}  // namespace qx::pgn
