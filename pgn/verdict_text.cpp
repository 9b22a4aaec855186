/*
 * Maps the reason a replay stopped at a turn to a short German phrase. TurnFaultText picks by the
 * kind of fault and hands an illegal move on to VerdictText, which words the broken chess rule.
 * Both are plain lookups without state, and an empty string means there is no reason to give.
 * Umlauts are code-page-437 bytes written as hex escapes, so the result is not UTF-8.
 */
#include "pgn/verdict_text.h"

namespace qx::pgn {

using chess::Verdict;

std::string VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::kLegal:
      return "";
    case Verdict::kOwnKingInCheck:
      return "der eigene K\x94nig st\x81nde danach im Schach";
    case Verdict::kCastlingKingMoved:
      return "Rochade nicht erlaubt, der K\x94nig hat schon gezogen";
    case Verdict::kCastlingRookMoved:
      return "Rochade nicht erlaubt, dieser Turm hat schon gezogen";
    case Verdict::kCastlingBlocked:
      return "Rochade nicht erlaubt, zwischen K\x94nig und Turm steht eine "
             "Figur";
    case Verdict::kCastlingOutOfCheck:
      return "Rochade nicht erlaubt, der K\x94nig steht im Schach";
    case Verdict::kCastlingThroughCheck:
      // The literal breaks after \x81 because the b and e that follow are hex digits and would be
      // read into the escape.
      return "Rochade nicht erlaubt, der K\x94nig zieht \x81"
             "ber ein angegriffenes Feld";
    case Verdict::kCastlingIntoCheck:
      return "Rochade nicht erlaubt, der K\x94nig landet auf einem "
             "angegriffenen Feld";
    case Verdict::kEnPassantTooLate:
      return "en passant nur direkt nach dem Doppelschritt";
    case Verdict::kTakesKing:
      return "der K\x94nig kann nicht geschlagen werden";
    case Verdict::kNotAChessMove:
      return "so zieht keine Figur";
  }
  return "";
}

std::string TurnFaultText(const chess::IllegalTurn& turn) {
  switch (turn.fault) {
    case chess::TurnFault::kIllegalMove:
      return VerdictText(turn.verdict);
    case chess::TurnFault::kWrongSide:
      return "die andere Seite ist am Zug";
    case chess::TurnFault::kNoMove:
      return "der Zug bewegt keine Figur";
    case chess::TurnFault::kRecordsDisagree:
      return "die Eintr\x84ge des Zuges passen nicht zum Zug";
  }
  return "";
}

}  // namespace qx::pgn
