// SPDX-License-Identifier: GPL-3.0-or-later
// What the chess advice says: the warning for a move the rules of chess
// forbid, the hint on an announcement that does not fit the position, and
// the note on a received move that was illegal. Texts in code page 437.
#pragma once

#include <string>

#include "chess/game_replay.h"
#include "chess/game_status.h"
#include "chess/move_judgement.h"
#include "formats/verdict_text.h"

namespace qx {

// The warning row after the user's move; empty for a legal move.
std::string MoveWarning(chess::Verdict verdict);

// The announcement the position gives: 0 none (also stalemate), 1 check,
// 2 mate.
int FittingAnnouncement(chess::Status gives);

// The hint on the chosen announcement (0, 1, 2) after a move that gives
// `gives`; empty when the choice stands: it fits, or it is the one the user
// was already told about (`overruled`, -1 for none) and chose again.
std::string AnnouncementHint(int chosen, int overruled, chess::Status gives);

// The two rows on a received game whose last turn broke the rules.
struct IllegalTurnNote {
  std::string headline;
  std::string reason;
};
IllegalTurnNote NoteOnIllegalTurn(const chess::IllegalTurn& turn);

}  // namespace qx
