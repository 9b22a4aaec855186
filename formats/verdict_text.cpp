// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/verdict_text.h"

namespace qx {

namespace {

using chess::Verdict;

// Turns the verdicts of the chess rules into German sentences without a closing full stop.
// TurnFaultReason covers the faults of a whole turn and hands an illegal move on to VerdictReason
// together with the mover. The mover changes the wording only where the own king is left in check.
// Umlauts are written as code page 437 escapes, so the bytes do not depend on the encoding of the
// source.
constexpr const char* kCastlingRefused = "Rochade nicht erlaubt: ";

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
      // The literal is split because a hex escape takes in every hex digit after it: in "\x81ber"
      // the "be" would become part of the number.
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
  // The switch has no default; a value that no case names ends here with an empty text, as a legal
  // move does.
  return "";
}

std::string TurnFaultReason(const chess::IllegalTurn& turn, Mover mover) {
  switch (turn.fault) {
    case chess::TurnFault::kIllegalMove:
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

}  // namespace qx
