#include "controller/reply_mail.h"

#include <cassert>
#include <vector>

#include "common/number_text.h"
#include "controller/game_record.h"
#include "controller/message_file.h"

namespace qx {

std::string ReplyPath(const Controller& run) {
  return AutoexecPath(run.config,
                      "chess" + NumberTrimmed(run.game.GameSerial) + ".msd");
}

std::string ReplySubject(const GameState& game) {
  const int turn = game.SendMode == 1 ? 1 : NextTurnNumber(game);
  return "Quorax 1.0 Datfile, Zug" + NumberText(turn);
}

void WriteReplyMail(const Controller& run) {
  const GameState& game = run.game;
  assert(game.SendMode == 1 || game.SendMode == 2);
  const std::vector<std::string> block =
      game.SendMode == 1
          ? OpeningRecordLines(game, run.config.own_address)
          : ContinuingRecordLines(game, run.config.own_address);
  WriteMessageFile(ReplyPath(run), game.OpponentAddress, ReplySubject(game),
                   block);
}

}  // namespace qx
