// SPDX-License-Identifier: GPL-3.0-or-later
// The chess advice of the move entry and of a received game: shown, never
// enforced. A move the movement rules accept but chess forbids is named and
// may be taken back or kept; an announcement that does not fit the position
// gets a hint; a received illegal last move is pointed out. Legal play sees
// none of it.
#pragma once

#include <optional>

#include "chess/game_status.h"
#include "controller/controller.h"

namespace qx {

enum class MoveChoice { kKeep, kTakeBack };

struct MoveAdvice {
  MoveChoice choice = MoveChoice::kKeep;
  // What the move gives the opponent, when the rules could judge it and it
  // is legal; the announcement is advised only then.
  std::optional<chess::Status> gives;
};

// After CheckMove accepted from -> to and the move was carried out; `before`
// is the game as it was before CheckMove. A legal move (or one the rules
// cannot judge) passes without a word. An illegal one shows why in row 24
// and waits for Esc (take back: the model becomes `before`, the changed
// squares are drawn as they were, the message rows are cleared) or Enter
// (keep it).
MoveAdvice AdviseOnMove(Controller& run, const GameState& before, int from,
                        int to);

// The announcement line, with a hint in row 25 and the line opened again on
// the same choice while the choice does not fit what the move gives;
// choosing the hinted announcement again keeps it. Without `gives` it is
// the plain line.
Announcement ChooseAdvisedAnnouncement(std::optional<chess::Status> gives);

// On a loaded game: when the received mail's last turn breaks the rules of
// chess (and every turn before it was legal), its number and why in rows 24
// and 25, until a key; then the message rows are cleared.
void NoteIllegalReceivedMove(const GameState& game);

}  // namespace qx
