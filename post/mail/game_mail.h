// SPDX-License-Identifier: GPL-3.0-or-later
// What a mail's text holds for QUORAX: a game data block, an invitation, or
// neither; and for a game, the turn it carries and whose move it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::post {

inline constexpr std::string_view kBlockBegin = "*** QUORAX DatFile Begin ***";
inline constexpr std::string_view kInvitationMarker =
    "*** Morvane Quorax: Call NewGame ***";

enum class MailKind { kPlain, kInvitation, kGame };
enum class Side { kNone, kWhite, kBlack };

// Classifies text lines (code page 437) as QUORAX dispatches a mail: the
// invitation marker as a comma-separated item anywhere comes first, then a
// line that is exactly the block's begin line.
MailKind ClassifyLines(const std::vector<std::string>& lines);

// True when a line is the begin line or one of the lines inside a block up
// to its end (any line starting with "***" after the begin line).
bool IsBlockBegin(std::string_view line);

struct GameSummary {
  int turn = 0;                // number of turns in the move list
  Side to_move = Side::kNone;  // the receiver: opposite of the sender's colour
  std::string address;         // the sender's address line, UTF-8, trimmed
  // The move list, one entry per turn: its "#" line and its records, each
  // line trimmed, joined by single blanks; control codes become blanks.
  // Two lists that QUORAX replays alike compare equal entry by entry.
  std::vector<std::string> turns;
};

// The summary of the first block in the lines; turn 0 without a block.
// Lines of the move list before its first "#" line belong to no turn.
GameSummary SummariseGame(const std::vector<std::string>& lines);

}  // namespace qx::post
