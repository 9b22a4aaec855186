#include "controller/reply_mail.h"

#include <cassert>
#include <vector>

#include "common/number_text.h"
#include "controller/game_record.h"
#include "controller/message_file.h"
#include "platform/dos_file.h"

namespace qx {

namespace {

std::string ReplyFileName(int number) {
  return "chess" + NumberTrimmed(number) + ".msd";
}

int ReplyNumberOf(const Controller& run) {
  if (run.game.ReplyNumber > 0) return run.game.ReplyNumber;
  int number = run.game.GameSerial;
  while (DosFileExists(AutoexecPath(run.config, ReplyFileName(number)))) {
    ++number;
  }
  return number;
}

}  // namespace

std::string ReplyPath(const Controller& run) {
  return AutoexecPath(run.config, ReplyFileName(ReplyNumberOf(run)));
}

std::string ReplySubject(const GameState& game) {
  const int turn = game.SendMode == 1 ? 1 : NextTurnNumber(game);
  return "Quorax 1.0 Datfile, Zug" + NumberText(turn);
}

void WriteReplyMail(Controller& run) {
  GameState& game = run.game;
  assert(game.SendMode == 1 || game.SendMode == 2);
  const int number = ReplyNumberOf(run);
  const std::vector<std::string> block =
      game.SendMode == 1
          ? OpeningRecordLines(game, run.config.own_address)
          : ContinuingRecordLines(game, run.config.own_address);
  WriteMessageFile(AutoexecPath(run.config, ReplyFileName(number)),
                   game.OpponentAddress, ReplySubject(game), block);
  game.ReplyNumber = number;
}

}  // namespace qx
