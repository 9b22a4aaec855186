#include "controller/chess_game.h"

#include <string_view>

#include "chess/square_numbering.h"
#include "common/number_text.h"
#include "controller/game_record.h"

namespace qx {

namespace {

// The number of a "#" line; a value no turn can have gives 0.
int TurnNumber(std::string_view line) {
  const double value = ValueOf(line.substr(1));
  return value > -1.0 && value < 1e9 ? RoundIndex(value) : 0;
}

// Whether the tables hold exactly the pieces of the position, seen by the
// user playing `player`.
bool TablesShow(const GameState& game, const chess::Position& position,
                chess::Colour player) {
  for (int display = 1; display <= 64; ++display) {
    const chess::Square square = chess::SquareOfDisplay(display, player);
    const chess::Piece piece = position.PieceOn(square);
    const int code = static_cast<int>(piece);
    const bool own =
        piece != chess::Piece::kNone && position.ColourOn(square) == player;
    const bool opponent = piece != chess::Piece::kNone && !own;
    if (game.OwnPieces[display] != (own ? code : 0)) return false;
    if (game.OpponentPieces[display] != (opponent ? code : 0)) return false;
  }
  return true;
}

}  // namespace

std::vector<chess::RecordTurn> RecordTurnsOf(
    const std::vector<std::string>& move_lines) {
  std::vector<chess::RecordTurn> turns;
  for (size_t i = 0; i < move_lines.size(); ++i) {
    const std::string_view line = move_lines[i];
    if (!line.empty() && line[0] == '#') {
      turns.push_back({TurnNumber(line), {}});
      continue;
    }
    if (i + 1 == move_lines.size()) break;  // a from-line without its to-line
    if (turns.empty()) turns.push_back({0, {}});
    const bool black = line.substr(0, 2) == "**";
    chess::PieceRecord record;
    record.colour = black ? chess::Colour::kBlack : chess::Colour::kWhite;
    record.from = RecordSlot(line.substr(black ? 2 : 1));
    record.to = RecordSlot(move_lines[++i]);
    turns.back().records.push_back(record);
  }
  return turns;
}

std::optional<chess::Colour> PlayerColour(const GameState& game) {
  if (game.PlayerSide == 1) return chess::Colour::kWhite;
  if (game.PlayerSide == 2) return chess::Colour::kBlack;
  return std::nullopt;
}

std::optional<chess::Position> PositionForAdvice(const GameState& game) {
  const std::optional<chess::Colour> player = PlayerColour(game);
  if (!player) return std::nullopt;
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurnsOf(game.MoveLines));
  if (replay.illegal) return std::nullopt;
  if (replay.final.SideToMove() != *player) return std::nullopt;
  if (!TablesShow(game, replay.final, *player)) return std::nullopt;
  return replay.final;
}

std::optional<MoveRuling> RuleOnUserMove(const GameState& game, int from,
                                         int to) {
  const std::optional<chess::Position> position = PositionForAdvice(game);
  if (!position) return std::nullopt;
  const chess::Colour player = *PlayerColour(game);
  const chess::Judgement judgement =
      chess::Judge(*position, chess::SquareOfDisplay(from, player),
                   chess::SquareOfDisplay(to, player));
  if (judgement.verdict != chess::Verdict::kLegal) {
    return MoveRuling{judgement.verdict, std::nullopt};
  }
  return MoveRuling{chess::Verdict::kLegal,
                    chess::StatusAfter(*position, judgement.move)};
}

}  // namespace qx
