// SPDX-License-Identifier: GPL-3.0-or-later
// The decisions of the chess advice: which words for which verdict, which
// hint for which announcement, and what the rules say about a user's move
// in a game read from its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/text_reader.h"
#include "controller/advice_texts.h"
#include "controller/chess_game.h"
#include "controller/game_record.h"

namespace qx {
namespace {

using chess::Status;
using chess::Verdict;

// A block's lines after its begin line, as one text with CR LF.
GameState Received(int sender_side, const std::vector<std::string>& moves) {
  // The number after the address is the sender's colour, 1 for White and 2 for Black, and the user
  // plays the other one. Received(2, {}) therefore gives a game in which the user is White, as the
  // e2-e4 row below relies on.
  std::string bytes = " 0 \r\n\r\nsender@example.org\r\n" +
                      std::to_string(sender_side) + "\r\n";
  for (const std::string& line : moves) bytes += line + "\r\n";
  // The end line is added even when there are no moves, so an empty list still forms a complete
  // block and stands for a game not yet begun.
  bytes += std::string(kDatFileEnd) + "\r\n";
  TextReader reader = TextReader::FromBytes(bytes);
  GameState game;
  // Both calls read on from the same reader, so the header has to be consumed first; the other way
  // round, the address and colour lines would be taken for moves.
  ReadRecordHeader(reader, game);
  ReadMoveList(reader, game);
  return game;
}

// 1.d4 e5 2.dxe5 Bb4+: White to move, in check (the sample game mail).
const std::vector<std::string> kSampleGame = {"#1", "*52", "36",   "#2", "**13",
                                              "29", "#3",  "**29", "0",  "*36",
                                              "29", "#4",  "**6",  "34"};
// 1.e4 b6 2.g3 Ba6 3.Bg2 e6 4.Nf3 Nc6: f1 lies under the bishop on a6.
const std::vector<std::string> kBishopOnA6 = {
    "#1",   "*53", "37",  "#2",  "**10", "18",  "#3",  "*55",
    "47",   "#4",  "**3", "17",  "#5",   "*62", "55",  "#6",
    "**13", "21",  "#7",  "*63", "46",   "#8",  "**2", "19"};
// 1.a3 d5 2.a4 d4 3.e4 h6 4.h3: Black's d-pawn could have taken e4 on
// move 3 only.
const std::vector<std::string> kLateEnPassant = {
    "#1", "*49", "41",  "#2", "**12", "28",   "#3", "*41", "33",  "#4", "**28",
    "36", "#5",  "*53", "37", "#6",   "**16", "24", "#7",  "*56", "48"};
// 1.f3 e5 2.g4: Black mates with Qh4.
const std::vector<std::string> kFoolsMate = {"#1", "*54", "46",  "#2", "**13",
                                             "29", "#3",  "*55", "39"};
// 1.e4 f5 2.Qh5+ a6: Black left his king in check.
const std::vector<std::string> kCheckIgnored = {"#1",   "*53", "37",  "#2",
                                                "**14", "30",  "#3",  "*60",
                                                "32",   "#4",  "**9", "17"};

TEST(ChessAdviceTest, EveryVerdictHasItsWarning) {
  struct Case {
    Verdict verdict;
    const char* warning;
  };
  // Umlauts are written as single-byte escapes. A hex escape takes in as many hex digits as
  // follow, so the text with \x81 is split before "ber": unsplit, the b and e would join the
  // escape. \x94 before "nig" needs no split, as n is no hex digit.
  const std::vector<Case> cases = {
      {Verdict::kLegal, ""},
      {Verdict::kOwnKingInCheck,
       "Achtung: Ihr K\x94nig steht danach im Schach"},
      {Verdict::kCastlingKingMoved,
       "Achtung: Rochade nicht erlaubt: K\x94nig schon gezogen"},
      {Verdict::kCastlingRookMoved,
       "Achtung: Rochade nicht erlaubt: Turm schon gezogen oder geschlagen"},
      {Verdict::kCastlingBlocked,
       "Achtung: Rochade nicht erlaubt: Feld zwischen K\x94nig und Turm "
       "besetzt"},
      {Verdict::kCastlingOutOfCheck,
       "Achtung: Rochade nicht erlaubt: K\x94nig steht im Schach"},
      {Verdict::kCastlingThroughCheck,
       "Achtung: Rochade nicht erlaubt: K\x94nig zieht \x81"
       "ber ein bedrohtes Feld"},
      {Verdict::kCastlingIntoCheck,
       "Achtung: Rochade nicht erlaubt: K\x94nig steht danach im Schach"},
      {Verdict::kEnPassantTooLate,
       "Achtung: en passant nur direkt nach dem Doppelschritt"},
      {Verdict::kTakesKing, "Achtung: Der K\x94nig wird nicht geschlagen"},
      {Verdict::kNotAChessMove,
       "Achtung: So zieht diese Figur nach den Schachregeln nicht"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // The comparison is by content, byte for byte, so a changed blank or escape fails it. As one
    // byte is one screen column here, size() below measures the width on screen.
    EXPECT_EQ(MoveWarning(c.verdict), c.warning);
    // Two message rows of 80 columns hold every text with room to spare.
    EXPECT_LE(MoveWarning(c.verdict).size(), 78u);
  }
  // The same verdict is worded for the other player: "Sein" replaces "Ihr", and the "Achtung: "
  // that MoveWarning puts in front is absent, because the reason appears under a headline of its
  // own.
  EXPECT_EQ(VerdictReason(Verdict::kOwnKingInCheck, Mover::kOpponent),
            "Sein K\x94nig steht danach im Schach");
}

TEST(ChessAdviceTest, AnnouncementHintNamesWhatTheMoveGives) {
  // This ending belongs to each non-empty hint: the user may insist on the announcement, which is
  // why a repeated choice has to pass in the rows below.
  const std::string keep = " (Enter beh\x84lt Ihre Ansage)";
  struct Case {
    const char* name;
    // The announcement picked by the user: 0 for none, 1 for check, 2 for mate.
    int chosen;
    // The choice that has already drawn a hint, or -1 if there was none yet. Only the same choice
    // again is let through: with a quiet move, 1 after 1 gives no hint, but 2 after 1 gives one.
    int overruled;
    Status gives;
    // A std::string, unlike the name, because the hints are joined with the ending at run time and
    // the row must own the result.
    std::string hint;
  };
  // An announcement has to match exactly, so check is hinted at when the move mates, and mate when
  // it merely checks. Stalemate counts as giving no check: 0 fits it, and 1 gets a wording of its
  // own.
  const std::vector<Case> cases = {
      {"none for a quiet move", 0, -1, Status::kNone, ""},
      {"check for a check", 1, -1, Status::kCheck, ""},
      {"mate for a mate", 2, -1, Status::kMate, ""},
      {"none for a stalemate", 0, -1, Status::kStalemate, ""},
      {"none while it gives check", 0, -1, Status::kCheck,
       "Hinweis: Ihr Zug gibt Schach" + keep},
      {"none while it mates", 0, -1, Status::kMate,
       "Hinweis: Ihr Zug setzt Schach Matt" + keep},
      {"check while it mates", 1, -1, Status::kMate,
       "Hinweis: Ihr Zug setzt Schach Matt" + keep},
      {"mate while it only checks", 2, -1, Status::kCheck,
       "Hinweis: Ihr Zug gibt Schach" + keep},
      {"check on a quiet move", 1, -1, Status::kNone,
       "Hinweis: Ihr Zug gibt kein Schach" + keep},
      {"mate on a quiet move", 2, -1, Status::kNone,
       "Hinweis: Ihr Zug gibt kein Schach" + keep},
      {"check on a stalemate", 1, -1, Status::kStalemate,
       "Hinweis: Kein Schach, der Gegner ist patt" + keep},
      {"the hinted choice again stands", 1, 1, Status::kNone, ""},
      {"another wrong choice gets the hint again", 2, 1, Status::kNone,
       "Hinweis: Ihr Zug gibt kein Schach" + keep},
      {"the fitting choice after a hint", 0, 1, Status::kNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnnouncementHint(c.chosen, c.overruled, c.gives), c.hint);
  }
}

TEST(ChessAdviceTest, NoteOnAReceivedTurnSaysWhichAndWhy) {
  struct Case {
    chess::TurnFault fault;
    Verdict verdict;
    const char* reason;
  };
  // The verdict decides the reason only for kIllegalMove. The other three rows share one verdict
  // and still expect three different texts, so there the fault alone chooses the words.
  const std::vector<Case> cases = {
      {chess::TurnFault::kIllegalMove, Verdict::kOwnKingInCheck,
       "Sein K\x94nig steht danach im Schach"},
      {chess::TurnFault::kIllegalMove, Verdict::kEnPassantTooLate,
       "en passant nur direkt nach dem Doppelschritt"},
      {chess::TurnFault::kWrongSide, Verdict::kNotAChessMove,
       "Gezogen wurde eine Figur der falschen Farbe"},
      {chess::TurnFault::kNoMove, Verdict::kNotAChessMove,
       "Der Zug bewegt keine Figur"},
      {chess::TurnFault::kRecordsDisagree, Verdict::kNotAChessMove,
       "Die Eintr\x84ge passen nicht zu diesem Zug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    chess::IllegalTurn turn;
    // The number must reappear in the headline as "Zug 12"; the rest of the headline is the same
    // for all faults.
    turn.turn = 12;
    turn.fault = c.fault;
    turn.verdict = c.verdict;
    const IllegalTurnNote note = NoteOnIllegalTurn(turn);
    EXPECT_EQ(note.headline,
              "Achtung: Der letzte Zug (Zug 12) verst\x94\xe1t gegen die "
              "Schachregeln:");
    EXPECT_EQ(note.reason, c.reason);
  }
}

TEST(ChessAdviceTest, RulingsOnTheUsersMove) {
  struct Case {
    const char* name;
    GameState game;
    // Display squares are seen from the user's side, so for Black they are 65 minus the square in
    // the move list. Black's queen from d8 to h4 is 4 to 40 there and 61 to 25 here.
    int from, to;  // display squares
    // Empty means that no advice is given at all, which differs from a ruling that the move is
    // illegal.
    std::optional<MoveRuling> ruling;
  };
  const auto legal = [](Status gives) {
    return std::optional<MoveRuling>(MoveRuling{Verdict::kLegal, gives});
  };
  // An illegal move leads to no position to judge, so its status is empty rather than kNone, which
  // would say that the move is legal and quiet.
  const auto illegal = [](Verdict verdict) {
    return std::optional<MoveRuling>(MoveRuling{verdict, std::nullopt});
  };
  GameState tables_changed = Received(2, kSampleGame);
  // The move list still brings the bishop to 34, so replaying it no longer yields the piece
  // tables, and c2-c3, legal in the unchanged game, gets no ruling.
  tables_changed.OpponentPieces[34] = 0;  // the bishop on b4 is not shown
  GameState no_side = Received(2, kSampleGame);
  // Neither White (1) nor Black (2), so it cannot be told whose move it is.
  no_side.PlayerSide = 3;

  // In the en passant row, White's e2-e4 is turn 5 and Black could answer it on turn 6 alone, but
  // the user now moves on turn 8. The pawn on d4 is 36 in the list and 29 on display; e3 is 45 and
  // becomes 20.
  const std::vector<Case> cases = {
      {"a new game: e2-e4", Received(2, {}), 53, 37, legal(Status::kNone)},
      {"c2-c3 covers the check", Received(2, kSampleGame), 51, 43,
       legal(Status::kNone)},
      {"a2-a3 leaves the king in check", Received(2, kSampleGame), 49, 41,
       illegal(Verdict::kOwnKingInCheck)},
      {"castling over f1 under the bishop", Received(2, kBishopOnA6), 61, 63,
       illegal(Verdict::kCastlingThroughCheck)},
      {"Black takes en passant four plies late", Received(1, kLateEnPassant),
       29, 20, illegal(Verdict::kEnPassantTooLate)},
      {"Black's Qh4 mates", Received(1, kFoolsMate), 61, 25,
       legal(Status::kMate)},
      {"Qh5 gives check",
       Received(2, {kCheckIgnored.begin(), kCheckIgnored.begin() + 6}), 60, 32,
       legal(Status::kCheck)},
      // No position, so no advice, however wrong the move.
      {"after an illegal turn", Received(1, kCheckIgnored), 32, 5,
       std::nullopt},
      {"the sender's colour says the other side moves",
       Received(1, kSampleGame), 51, 43, std::nullopt},
      {"tables that do not show the game", tables_changed, 51, 43,
       std::nullopt},
      {"no colour", no_side, 51, 43, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MoveRuling> ruling =
        RuleOnUserMove(c.game, c.from, c.to);
    // This must be an ASSERT: once both sides are known to agree, the check of ruling below also
    // guards the access to c.ruling.
    ASSERT_EQ(ruling.has_value(), c.ruling.has_value());
    if (!ruling) continue;
    EXPECT_EQ(ruling->verdict, c.ruling->verdict);
    // Both sides are optionals, so two empty ones are equal, while an empty one and kNone are not.
    EXPECT_EQ(ruling->gives, c.ruling->gives);
  }
}

}  // namespace
}  // namespace qx
