// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/advice_texts.h"

#include "common/number_text.h"

namespace qx {

namespace {

using chess::Verdict;

// Builds the German advice strings for a judged move, a chosen announcement and a received illegal
// turn. It neither draws nor changes the game: an empty string tells the caller there is nothing
// to say. The same rule texts serve both sides, worded by the Mover passed along.
constexpr const char* kKeepHint = " (Enter beh\x84lt Ihre Ansage)";

}  // namespace

std::string MoveWarning(Verdict verdict) {
  const std::string reason = VerdictReason(verdict, Mover::kUser);
  return reason.empty() ? "" : "Achtung: " + reason;
}

int FittingAnnouncement(chess::Status gives) {
  switch (gives) {
    case chess::Status::kCheck:
      return 1;
    case chess::Status::kMate:
      return 2;
    case chess::Status::kNone:
    case chess::Status::kStalemate:
      return 0;
  }
  return 0;
}

std::string AnnouncementHint(int chosen, int overruled, chess::Status gives) {
  // With kMate, a chosen 1 and overruled -1 bring the mate hint; the same choice with overruled 1
  // stays silent, but changing to 0 brings it again.
  if (chosen == FittingAnnouncement(gives) || chosen == overruled) return "";
  switch (gives) {
    case chess::Status::kCheck:
      return std::string("Hinweis: Ihr Zug gibt Schach") + kKeepHint;
    case chess::Status::kMate:
      return std::string("Hinweis: Ihr Zug setzt Schach Matt") + kKeepHint;
    case chess::Status::kStalemate:
      return std::string("Hinweis: Kein Schach, der Gegner ist patt") +
             kKeepHint;
    case chess::Status::kNone:
      break;
  }
  return std::string("Hinweis: Ihr Zug gibt kein Schach") + kKeepHint;
}

IllegalTurnNote NoteOnIllegalTurn(const chess::IllegalTurn& turn) {
  return {"Achtung: Der letzte Zug (Zug " + NumberTrimmed(turn.turn) +
              ") verst\x94\xe1t gegen die Schachregeln:",
          TurnFaultReason(turn, Mover::kOpponent)};
}

}  // namespace qx
