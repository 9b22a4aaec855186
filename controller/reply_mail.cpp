// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/reply_mail.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/text_reader.h"
#include "controller/game_record.h"
#include "formats/message_file.h"
#include "platform/dos_file.h"
#include "platform/run_error.h"

namespace qx {

namespace {

// The turn the reply adds: 1 for an opening move, else the turn after the
// loaded move list.
int ReplyTurn(const GameState& game) {
  return game.SendMode == SendMode::kOpening ? 1 : NextTurnNumber(game);
}

// The reply being sent: its file text below the header is the block.
struct Reply {
  std::string recipient;
  std::string subject;
  std::vector<std::string> block;
};

// Whether the file holds a reply of this game for this turn: the same
// recipient and subject (the subject names the turn), the same sender and
// colour, and a move list that is the game's list before this turn followed
// by one turn. Its announcement, message and move may differ.
bool HoldsThisTurn(const std::string& path, const GameState& game,
                   const Reply& reply) {
  std::vector<std::string> lines;
  try {
    TextReader reader(path);
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  } catch (const RunError&) {
    return false;  // unreadable or cut short: not ours to replace
  }
  const std::vector<std::string> header =
      MessageHeaderLines(reply.recipient, reply.subject);
  constexpr size_t kBlockHeader =
      5;  // begin line, announcement, message, sender, colour
  const size_t moves = header.size() + kBlockHeader;
  if (lines.size() <= moves) return false;
  if (!std::equal(header.begin(), header.end(), lines.begin())) return false;
  const auto block = lines.begin() + static_cast<std::ptrdiff_t>(header.size());
  if (block[0] != reply.block[0] || block[3] != reply.block[3] ||
      block[4] != reply.block[4]) {
    return false;
  }
  const LineList& before = game.MoveLines;
  if (lines.size() < moves + before.size() + 1) return false;
  const auto list = lines.begin() + static_cast<std::ptrdiff_t>(moves);
  if (!std::equal(before.begin(), before.end(), list)) return false;
  const auto turn = list + static_cast<std::ptrdiff_t>(before.size());
  if (*turn != "#" + NumberTrimmed(ReplyTurn(game))) return false;
  for (auto line = turn + 1; line != lines.end() && !line->starts_with("***");
       ++line) {
    if (line->starts_with("#")) return false;
  }
  return true;
}

bool WriteReply(const std::string& path, const Reply& reply, OutputMode mode) {
  return WriteMessageFile(path, reply.recipient, reply.subject, reply.block,
                          mode);
}

// Writes the reply as file N when N is free or holds this turn already;
// false, touching nothing, when something else stands there.
bool WriteAsNumber(const Controller& run, int number, const Reply& reply) {
  const std::string path = AutoexecPath(run.config, ReplyFileName(number));
  switch (DosEntryAt(path)) {
    case DosEntry::kNone:
      return WriteReply(path, reply, OutputMode::kCreateNew);
    case DosEntry::kFile:
      return HoldsThisTurn(path, run.game, reply) &&
             WriteReply(path, reply, OutputMode::kReplace);
    case DosEntry::kOther:
      break;
  }
  return false;
}

// N of a reply of this game's turn still waiting in Autoexec, or 0. Only a
// continued game is known by its moves; an opening move has none, and two
// openings to one recipient may well be two games.
int WaitingReplyOfThisTurn(const Controller& run, const Reply& reply) {
  if (run.game.SendMode != SendMode::kContinuing || run.game.MoveLines.empty())
    return 0;
  std::vector<int> numbers;
  for (const std::string& name :
       DosDirectoryNames(AutoexecPath(run.config, ""))) {
    if (const int number = ReplyNumberOfName(name); number > 0)
      numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  for (const int number : numbers) {
    const std::string path = AutoexecPath(run.config, ReplyFileName(number));
    if (DosEntryAt(path) == DosEntry::kFile &&
        HoldsThisTurn(path, run.game, reply)) {
      return number;
    }
  }
  return 0;
}

}  // namespace

std::string ReplySubject(const GameState& game) {
  return "Quorax 1.0 Datfile, Zug" + NumberText(ReplyTurn(game));
}

void WriteReplyMail(Controller& run) {
  GameState& game = run.game;
  assert(game.SendMode == SendMode::kOpening ||
         game.SendMode == SendMode::kContinuing);
  const Reply reply{game.OpponentAddress, ReplySubject(game),
                    game.SendMode == SendMode::kOpening
                        ? OpeningRecordLines(game, run.config.own_address)
                        : ContinuingRecordLines(game, run.config.own_address)};
  if (game.ReplyNumber > 0 && WriteAsNumber(run, game.ReplyNumber, reply))
    return;
  if (const int waiting = WaitingReplyOfThisTurn(run, reply); waiting > 0) {
    WriteReply(AutoexecPath(run.config, ReplyFileName(waiting)), reply,
               OutputMode::kReplace);
    game.ReplyNumber = waiting;
    return;
  }
  for (int number = std::max(game.GameSerial, 1); number < INT_MAX; ++number) {
    const std::string path = AutoexecPath(run.config, ReplyFileName(number));
    if (DosEntryAt(path) != DosEntry::kNone) continue;
    // Another run may take the name between the look and the claim.
    if (WriteReply(path, reply, OutputMode::kCreateNew)) {
      game.ReplyNumber = number;
      return;
    }
  }
  throw RunError(ErrorNo::kAccessDenied,
                 AutoexecPath(run.config, "chess*.msd"));
}

}  // namespace qx
