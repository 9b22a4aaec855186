// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/game_record.h"

#include "controller/board_model.h"
#include "formats/turn_list.h"

namespace qx {

namespace {

// The turn records in record squares: display squares mirrored for Black.
TurnRecords RecordSquares(const GameState& game) {
  // Any PlayerSide other than Black takes the unmirrored path.
  const bool black = game.PlayerSide == kBlackSide;
  auto record = [black](const Record& shown) {
    // For Black, a move shown as 12 to 28 is written as 53 to 37. MirrorSquare leaves 0 and 65
    // alone, so an empty record (0, 0) stays empty and the special slots keep their numbers.
    return black ? SlotRecord{MirrorSquare(shown.from), MirrorSquare(shown.to)}
                 : SlotRecord{shown.from, shown.to};
  };
  return {record(game.TurnCapture), record(game.TurnMove),
          record(game.TurnExtraMove)};
}

BlockHeader SentHeader(const GameState& game, const std::string& own_address,
                       int colour) {
  return {AnnouncementNumber(game.Announcement), game.ShortMessage, own_address,
          colour};
}

}  // namespace

void ReadRecordHeader(TextReader& reader, GameState& game) {
  BlockHeader header;
  ReadBlockHeader(reader, header);
  game.Announcement = AnnouncementOfNumber(header.announcement);
  game.ShortMessage = header.short_message;
  game.OpponentAddress = header.address;
  game.PlayerSide = header.colour;
  const Side sender = SideOf(header.colour);
  if (sender != Side::kNone) {
    // Must be set before SetUpStartPosition, which arranges the pieces by PlayerSide. ReadMoveList
    // depends on both, as it applies its records to this arrangement and mirrors them by the same
    // side.
    game.PlayerSide = SideNumber(Opposite(sender));
    SetUpStartPosition(game);
  }
}

void ReadMoveList(TextReader& reader, GameState& game) {
  // Records change the tables in file order, each building on the squares left by the one before.
  ReadMoveLines(reader, game.MoveLines, [&game](const FileRecord& record) {
    ApplyFileRecord(game, SideNumber(record.colour), record.from, record.to);
  });
}

int NextTurnNumber(const GameState& game) {
  // Picks the overload for a line list, so this is no recursion.
  return NextTurnNumber(game.MoveLines);
}

void AppendTurnLines(std::vector<std::string>& lines, const GameState& game,
                     int turn) {
  AppendTurnLines(lines, SideOf(game.PlayerSide), turn, RecordSquares(game));
}

std::vector<std::string> OpeningRecordLines(const GameState& game,
                                            const std::string& own_address) {
  // TurnMove goes out unmirrored because White's display squares are the record squares, and a
  // first move can capture nothing.
  return OpeningBlockLines(SentHeader(game, own_address, kWhiteSide),
                           {game.TurnMove.from, game.TurnMove.to});
}

std::vector<std::string> ContinuingRecordLines(const GameState& game,
                                               const std::string& own_address) {
  return ContinuingBlockLines(SentHeader(game, own_address, game.PlayerSide),
                              game.MoveLines, RecordSquares(game));
}

}  // namespace qx
