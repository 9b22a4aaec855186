// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/advice_texts.h"

#include "common/number_text.h"

namespace qx {

namespace {

using chess::Verdict;

// Turns verdicts, position states and turn faults from the chess rules into German advice rows in
// code page 437. MoveWarning and TurnFaultReason both take their sentence from VerdictReason,
// where the mover changes only the text for an own king left in check. AnnouncementHint measures
// the user's choice against FittingAnnouncement. An empty string means that there is nothing to
// say; no function here keeps state or draws.
constexpr const char* kCastlingRefused = "Rochade nicht erlaubt: ";
constexpr const char* kKeepHint = " (Enter beh\x84lt Ihre Ansage)";

}  // namespace

std::string VerdictReason(Verdict verdict, Mover mover) {
  const std::string castling = kCastlingRefused;
  switch (verdict) {
    case Verdict::kLegal:
      return "";
    case Verdict::kOwnKingInCheck:
      switch (mover) {
        case Mover::kUser:
          return "Ihr K\x94nig steht danach im Schach";
        case Mover::kOpponent:
          return "Sein K\x94nig steht danach im Schach";
        case Mover::kNamedSide:
          return "Der eigene K\x94nig steht danach im Schach";
      }
      return "";
    case Verdict::kCastlingKingMoved:
      return castling + "K\x94nig schon gezogen";
    case Verdict::kCastlingRookMoved:
      return castling + "Turm schon gezogen oder geschlagen";
    case Verdict::kCastlingBlocked:
      return castling + "Feld zwischen K\x94nig und Turm besetzt";
    case Verdict::kCastlingOutOfCheck:
      return castling + "K\x94nig steht im Schach";
    case Verdict::kCastlingThroughCheck:
      // The literal is split because a hex escape takes every hex digit after it: written in one
      // piece, the b and e of "ber" would become part of the escape.
      return castling +
             "K\x94nig zieht \x81"
             "ber ein bedrohtes Feld";
    case Verdict::kCastlingIntoCheck:
      return castling + "K\x94nig steht danach im Schach";
    case Verdict::kEnPassantTooLate:
      return "en passant nur direkt nach dem Doppelschritt";
    case Verdict::kTakesKing:
      return "Der K\x94nig wird nicht geschlagen";
    case Verdict::kNotAChessMove:
      return "So zieht diese Figur nach den Schachregeln nicht";
  }
  // Reached only by a value that is no enumerator; the empty reason then counts as a legal move in
  // MoveWarning.
  return "";
}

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
  // With mate given, a chosen 1 differs from the fitting 2 and brings the hint; the same 1 with
  // overruled 1 returns empty, while a change to 0 is hinted at again.
  if (chosen == FittingAnnouncement(gives) || chosen == overruled) return "";
  switch (gives) {
    case chess::Status::kCheck:
      return std::string("Hinweis: Ihr Zug gibt Schach") + kKeepHint;
    case chess::Status::kMate:
      return std::string("Hinweis: Ihr Zug setzt Schach Matt") + kKeepHint;
    case chess::Status::kStalemate:
      return std::string("Hinweis: Kein Schach, der Gegner ist patt") +
             kKeepHint;
    // The choice cannot be 0 here, since 0 fits kNone and has returned above.
    case chess::Status::kNone:
      break;
  }
  return std::string("Hinweis: Ihr Zug gibt kein Schach") + kKeepHint;
}

std::string TurnFaultReason(const chess::IllegalTurn& turn, Mover mover) {
  switch (turn.fault) {
    case chess::TurnFault::kIllegalMove:
      // Only this fault uses the verdict and the mover; the other sentences are the same for both
      // sides.
      return VerdictReason(turn.verdict, mover);
    case chess::TurnFault::kWrongSide:
      return "Gezogen wurde eine Figur der falschen Farbe";
    case chess::TurnFault::kNoMove:
      return "Der Zug bewegt keine Figur";
    case chess::TurnFault::kRecordsDisagree:
      return "Die Eintr\x84ge passen nicht zu diesem Zug";
  }
  return "";
}

IllegalTurnNote NoteOnIllegalTurn(const chess::IllegalTurn& turn) {
  return {"Achtung: Der letzte Zug (Zug " + NumberTrimmed(turn.turn) +
              ") verst\x94\xe1t gegen die Schachregeln:",
          TurnFaultReason(turn, Mover::kOpponent)};
}

}  // namespace qx
