// SPDX-License-Identifier: GPL-3.0-or-later
// What the post office keeps of a game mail's block, read as QUORAX reads
// it: the turn it carries, whose move it is, the sender and the move list.
#pragma once

#include <string>
#include <vector>

#include "formats/mail_kind.h"
#include "formats/side.h"

namespace qx::post {

struct GameSummary {
  int turn = 0;                // number of turns in the move list
  Side to_move = Side::kNone;  // the receiver: opposite of the sender's colour
  std::string address;         // the sender's address line, UTF-8, trimmed
  // The move list, one entry per turn: its "#" line and its records, each
  // line as the reader keeps it, joined by single blanks; control codes
  // become blanks. Two lists that QUORAX replays alike compare equal entry
  // by entry.
  std::vector<std::string> turns;
};

// The summary of the first block in the lines of a text; turn 0 without a
// block. A block cut off gives what was read up to the cut. Lines of the
// move list before its first "#" line belong to no turn.
GameSummary SummariseGame(const std::vector<std::string>& lines);

}  // namespace qx::post
