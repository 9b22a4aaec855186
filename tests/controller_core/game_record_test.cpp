// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/game_record.h"

#include <gtest/gtest.h>

#include "controller/board_model.h"
#include "platform/dos_file.h"
#include "temp_drive.h"

namespace qx {
namespace {

using testing::CrLf;

// Checks the data block of a game mail from both ends: the writers turn a GameState into lines,
// and the reader builds a fresh GameState from mail text. A block holds five header lines, then
// moves as a turn line "#n" with pairs of from-line and to-line. One star marks a White piece, two
// stars a Black one, and squares are always White's display squares, so Black's side converts n to
// 65 - n. Written sends a writer's lines through a file on the temporary drive, and Receive feeds
// text back in, so a test can pass one player's output to the other.
class GameRecordTest : public testing::TempDriveTest {
 protected:
  // Reads the block of the mail text as the receiver does, from memory.
  GameState Receive(const std::string& mail) {
    TextReader reader = TextReader::FromBytes(mail);
    EXPECT_TRUE(FindDataBlock(reader));
    GameState game;
    // The header has to be read first: it moves the reader on to the first move line and sets
    // PlayerSide, on which the meaning of the stars and squares depends.
    ReadRecordHeader(reader, game);
    ReadMoveList(reader, game);
    return game;
  }
  // The bytes the writer's lines leave in a file, one line each.
  std::string Written(std::vector<std::string> (*writer)(const GameState&,
                                                         const std::string&),
                      const GameState& game, const std::string& address) {
    TextOutput out("C:\\reply.msd");
    for (const std::string& line : writer(game, address)) out.WriteLine(line);
    // Closed before the file is read back, so that the comparison sees the complete output.
    out.Close();
    return ReadFile("reply.msd");
  }
};

// White opens e2-e4, Black answers d7-d5, White takes on d5: each block is
// read by the other side and answered, byte for byte.
TEST_F(GameRecordTest, WorkedExampleTravelsBothWays) {
  GameState white;
  white.TurnMove = {53, 37};
  white.ShortMessage =
      "Viel Gl\x81"
      "ck!";
  const std::string opening =
      Written(OpeningRecordLines, white, "weiss@example.de");
  // The fifth line is the sender's side, 1 for White. An opening block has one more empty line
  // after the end line, which a continuing block lacks.
  EXPECT_EQ(opening, CrLf({"*** QUORAX DatFile Begin ***", " 0 ",
                           // The hex escape ends where the literal does:
                           // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                           "Viel Gl\x81"
                           "ck!",
                           "weiss@example.de", "1", "#1", "*53", "37",
                           "***  QUORAX DatFile End  ***", ""}));

  // The mail header in front makes FindDataBlock skip lines before it meets the begin line.
  GameState black = Receive("Betreff: Quorax\r\n\r\n" + opening);
  EXPECT_EQ(black.PlayerSide, 2);
  EXPECT_EQ(black.OpponentAddress, "weiss@example.de");
  EXPECT_EQ(black.ShortMessage,
            "Viel Gl\x81"
            "ck!");
  EXPECT_EQ(black.MoveLines, (std::vector<std::string>{"#1", "*53", "37"}));
  // White's 37 is 65 - 37 = 28 on Black's board, and the pawn's old square 53 is 12.
  EXPECT_EQ(black.OpponentPieces[MirrorSquare(37)], kPawn);
  EXPECT_EQ(black.OpponentPieces[MirrorSquare(53)], kEmpty);
  // Black's board is turned, so the king on e8 has display square 60, while White's own king
  // starts on 61.
  EXPECT_EQ(black.OwnPieces[60], kKing);

  // Black's d7-d5 is display 53 -> 37 on Black's board.
  black.TurnMove = {53, 37};
  black.ShortMessage = "Danke";
  const std::string answer =
      Written(ContinuingRecordLines, black, "schwarz@example.de");
  // The received lines come first and unchanged, then the new turn. Black's 53 and 37 go out as 65
  // - 53 = 12 and 65 - 37 = 28, with two stars for a Black piece.
  EXPECT_EQ(answer, CrLf({"*** QUORAX DatFile Begin ***", " 0 ", "Danke",
                          "schwarz@example.de", "2", "#1", "*53", "37", "#2",
                          "**12", "28", "***  QUORAX DatFile End  ***"}));
  EXPECT_EQ(black.TurnMove, (Record{53, 37})) << "written from copies";

  white = Receive(answer);
  EXPECT_EQ(white.PlayerSide, 1);
  EXPECT_EQ(white.OpponentPieces[28], kPawn);
  EXPECT_EQ(white.OwnPieces[37], kPawn);
  EXPECT_EQ(NextTurnNumber(white), 3);
  white.TurnMove = {37, 28};
  // Destination 0 takes the piece off the board; here it is the Black pawn on 28.
  white.TurnCapture = {28, 0};
  white.Announcement = Announcement::kCheck;
  // An empty message still takes up its line in the block, so the address and side behind it keep
  // their places.
  white.ShortMessage = "";
  const std::string capture =
      Written(ContinuingRecordLines, white, "weiss@example.de");
  // The capture record stands before the move that takes its square. White's squares are written
  // as they are, without conversion.
  EXPECT_EQ(capture,
            CrLf({"*** QUORAX DatFile Begin ***", " 1 ", "", "weiss@example.de",
                  "1", "#1", "*53", "37", "#2", "**12", "28", "#3", "**28", "0",
                  "*37", "28", "***  QUORAX DatFile End  ***"}));
  // A second Send writes the same block.
  EXPECT_EQ(Written(ContinuingRecordLines, white, "weiss@example.de"), capture);

  black = Receive(capture);
  EXPECT_EQ(black.Announcement, Announcement::kCheck);
  EXPECT_EQ(black.OwnPieces[MirrorSquare(28)], kEmpty) << "captured";
  EXPECT_EQ(black.OpponentPieces[MirrorSquare(28)], kPawn);
  // The record "**28", "0" names 0 as its destination, yet the captured pawn must not turn up in
  // slot 0.
  EXPECT_EQ(black.OwnPieces[0], kEmpty);
}

// An announcement number that names none is kept as it came and written
// back as the same line.
TEST_F(GameRecordTest, UnknownAnnouncementNumberIsWrittenBackAsItCame) {
  GameState game = Receive(CrLf(
      {"*** QUORAX DatFile Begin ***", " 7 ", "", "gegner@example.de", "1"}));
  EXPECT_EQ(AnnouncementNumber(game.Announcement), 7);
  // Index 1 is the line after the begin line, where the number stands between two blanks.
  EXPECT_EQ(ContinuingRecordLines(game, "x@y")[1], " 7 ");
}

// Black's squares are mirrored on the way out: 20 becomes 45, 12 becomes 53 and 4 becomes 61. The
// special numbers 0 and 65 stay as they are; mirroring 65 would turn it into 0. The order is
// capture, move, extra move.
TEST_F(GameRecordTest, BlackWritesCaptureCastlingAndPromotionInRecordSquares) {
  GameState black;
  black.PlayerSide = 2;
  black.MoveLines = {"#1", "*53", "37"};
  black.TurnCapture = {20, 0};
  black.TurnMove = {12, 4};
  black.TurnExtraMove = {65, 4};
  const auto lines = ContinuingRecordLines(black, "b@x");
  // Skips the five header lines and the three old move lines, which leaves the new turn and the
  // end line.
  const std::vector<std::string> turn(lines.begin() + 8, lines.end());
  EXPECT_EQ(turn,
            (std::vector<std::string>{"#2", "*45", "0", "**53", "61", "**65",
                                      "61", "***  QUORAX DatFile End  ***"}));
}

// Builds the five header lines only, so each case adds its own moves and end line or leaves them
// out. The side is the sender's: "2" makes the receiver White.
std::string Header(const std::string& announcement, const std::string& side) {
  return CrLf({"*** QUORAX DatFile Begin ***", announcement, "Hallo",
               "gegner@example.de", side});
}

// What the reader tolerates. Squares are display squares of the receiver.
TEST_F(GameRecordTest, ReaderToleratesWhatTheBlockMayHold) {
  struct Piece {
    bool own;
    int square, code;
  };
  // The side is the receiver's, and a case that leaves out the announcement expects 0.
  const struct Case {
    const char* name;
    std::string mail;
    int side;
    std::vector<std::string> lines;
    std::vector<Piece> pieces;
    int announcement = 0;
  } cases[] = {
      {"cut short after the header",
       Header(" 0 ", "2"),
       1,
       {},
       {{true, 53, kPawn}, {false, 12, kPawn}}},
      {"announcement without blanks", Header("1", "1"), 2, {}, {}, 1},
      {"announcement as printed", Header(" 2 ", "1"), 2, {}, {}, 2},
      {"sender colour 0",
       Header(" 0 ", "0") + CrLf({"#1", "*53", "37"}),
       0,
       {"#1", "*53", "37"},
       {{true, 53, kEmpty}, {true, 37, kEmpty}}},
      {"sender colour 3",
       Header(" 0 ", "3") + CrLf({"#1", "*53", "37"}),
       3,
       {"#1", "*53", "37"},
       {{true, 37, kEmpty}, {false, 37, kEmpty}}},
      {"header numbers beyond any int",
       Header(" 99999999999999999999 ", "-99999999999999999999") +
           CrLf({"#1", "*53", "37"}),
       0,
       {"#1", "*53", "37"},
       {{true, 37, kEmpty}}},
      {"fractions in the header name no side and no announcement",
       Header(" 1.5 ", "1.5") + CrLf({"#1", "*53", "37"}),
       0,
       {"#1", "*53", "37"},
       {{true, 53, kEmpty}, {false, 37, kEmpty}}},
      {"star alone is from slot 0",
       Header(" 0 ", "2") + CrLf({"#2", "**", "12"}),
       1,
       {"#2", "**", "12"},
       {{false, 12, kEmpty}}},
      {"comma splits a line",
       Header(" 0 ", "2") + CrLf({"#1", "*53, 37"}),
       1,
       {"#1", "*53", "37"},
       {{true, 37, kPawn}}},
      {"blanks around lines dropped",
       Header(" 0 ", "2") + CrLf({"  #1 ", "\t*53  ", " 37"}),
       1,
       {"#1", "*53", "37"},
       {{true, 37, kPawn}}},
      {"any *** line ends the block",
       Header(" 0 ", "2") +
           CrLf({"#1", "*53", "37", "*** Ende", "#2", "**12", "28"}),
       1,
       {"#1", "*53", "37"},
       {{true, 37, kPawn}, {false, 12, kPawn}}},
      {"a from-line cut off by the end line ends the block",
       Header(" 0 ", "2") +
           CrLf({"#1", "*53", "37", "#2", "**12",
                 "***  QUORAX DatFile End  ***", "Gruss", "*54", "38"}),
       1,
       {"#1", "*53", "37", "#2"},
       {{true, 37, kPawn}, {false, 12, kPawn}}},
      {"empty lines are skipped",
       Header(" 0 ", "2") + CrLf({"#1", "", "*53", "", "37", "", "#2"}),
       1,
       {"#1", "*53", "37", "#2"},
       {{true, 37, kPawn}}},
      {"numbers outside 0..65 change nothing but are kept",
       Header(" 0 ", "2") +
           CrLf({"#1", "*99", "37", "**12", "-1", "*99999999999999999999999",
                 "0", "*-99999999999999999999999", "53"}),
       1,
       {"#1", "*99", "37", "**12", "-1", "*99999999999999999999999", "0",
        "*-99999999999999999999999", "53"},
       {{true, 53, kPawn}, {true, 37, kEmpty}, {false, 12, kPawn}}},
      {"fractions round half to even",
       Header(" 0 ", "2") + CrLf({"*52.5", "36.5", "*54.5", "38.51"}),
       1,
       {"*52.5", "36.5", "*54.5", "38.51"},
       {{true, 36, kPawn}, {true, 52, kEmpty}, {true, 39, kPawn}}},
      {"LF line ends and no end line",
       "*** QUORAX DatFile Begin ***\n 0 \nHallo\ngegner@example.de\n1\n"
       "#1\n*53\n37\n",
       2,
       {"#1", "*53", "37"},
       {{false, 28, kPawn}, {false, 12, kEmpty}}},
  };
  for (const Case& c : cases) {
    const GameState game =
        Receive("Absender: gegner@example.de\r\n\r\n" + c.mail);
    // Sender 1 gives 2 and sender 2 gives 1. Sender 3 stays 3, and 0, fractions or huge numbers
    // give 0; with none of these sides are pieces set up or moved.
    EXPECT_EQ(game.PlayerSide, c.side) << c.name;
    // Lines are kept as trimmed text, even when their numbers are out of range or fractions. A
    // from-line counts only together with its to-line: "**12" followed by the end line is dropped,
    // while the "#2" before it stays.
    EXPECT_EQ(game.MoveLines, c.lines) << c.name;
    EXPECT_EQ(AnnouncementNumber(game.Announcement), c.announcement) << c.name;
    EXPECT_EQ(game.ShortMessage, "Hallo") << c.name;
    EXPECT_EQ(game.OpponentAddress, "gegner@example.de") << c.name;
    for (const Piece& p : c.pieces) {
      const PieceTable& table = p.own ? game.OwnPieces : game.OpponentPieces;
      // Shows what the moves did. "*52.5" to "36.5" moves 52 to 36, and "*54.5" to "38.51" moves
      // 54 to 39. "**" alone puts the empty slot 0 on 12, which clears the pawn there.
      EXPECT_EQ(table[p.square], p.code)
          << c.name << (p.own ? " own " : " opponent ") << p.square;
    }
  }
}

// A quoted item may run over line ends and commas, and any item may hold a
// lone CR. Whatever it hides, the reply's move list is lines of the record
// form, and the peer reading the reply finds the whole list with the user's
// move at its end.
TEST_F(GameRecordTest, QuotedItemsOverLinesBecomeLinesOfTheirOwn) {
  const struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> lines;
  } cases[] = {
      {"a whole turn in one quoted item",
       "\"#1\r\n*53\r\n37\"\r\n",
       {"#1", "*53", "37"}},
      {"LF line ends, commas and blanks inside the quotes",
       "\"#1\n *53 ,37 \n\n\" , \"#2\",\"**12\",28\r\n",
       {"#1", "*53", "37", "#2", "**12", "28"}},
      {"an end line hidden in a from-line ends the block",
       "#1\r\n\"*53\r\n***  QUORAX DatFile End  ***\"\r\n37\r\n",
       {"#1"}},
      {"an end line hidden in a to-line ends the block",
       "#1\r\n*53\r\n\"37\r\n***  QUORAX DatFile End  "
       "***\r\n#2\"\r\n**12\r\n28\r\n",
       {"#1", "*53", "37"}},
      {"a blank before a quoted end line is trimmed as the peer trims it",
       "#1\r\n*53\r\n37\r\n\" ***\"\r\n#2\r\n**12\r\n28\r\n",
       {"#1", "*53", "37"}},
      {"a quoted empty line is no line",
       "#1\r\n\"\r\n\"\r\n*53\r\n37\r\n",
       {"#1", "*53", "37"}},
      {"an end line behind lone CRs ends the block",
       "#1\r\n*53\r37\r***  QUORAX DatFile End  ***\r#2\r\n**12\r\n28\r\n",
       {"#1", "*53", "37"}},
      {"a quote after a lone CR is no opening quote",
       "#1\r\n*53\r \"37\r\n",
       {"#1", "*53", "37"}},
      {"lone CRs in a quoted item, blanks around them trimmed",
       "\"#1\r*53 \r\t37\r\"\r\n",
       {"#1", "*53", "37"}},
  };
  for (const Case& c : cases) {
    // The list is raw text between a header from Black and a regular end line. Where the list
    // hides an end line of its own, reading has stopped before this one.
    GameState game =
        Receive(Header(" 0 ", "2") + c.list + kDatFileEnd + "\r\n");
    EXPECT_EQ(game.MoveLines, c.lines) << c.name;
    game.TurnMove = {52, 36};
    const std::vector<std::string> reply =
        ContinuingRecordLines(game, "weiss@x");
    // Leaves out the five header lines and the end line, so only the move list with the new turn
    // remains.
    const std::vector<std::string> list(reply.begin() + 5, reply.end() - 1);
    for (const std::string& line : list) {
      // Each of these would make the peer read something else: a line end, comma or quote changes
      // how items are split, outer blanks are trimmed, and "***" ends the block.
      EXPECT_FALSE(line.empty() ||
                   line.find_first_of("\r\n,\"") != std::string::npos ||
                   line.front() == ' ' || line.back() == ' ' ||
                   line.rfind("***", 0) == 0)
          << c.name << ": " << line;
    }
    std::string mail;
    for (const std::string& line : reply) mail += line + "\r\n";
    const GameState peer = Receive(mail);
    EXPECT_EQ(peer.MoveLines, list) << c.name;
    // Stops here on a short list, because size() - 2 below is unsigned and would wrap around.
    ASSERT_GE(list.size(), 3u) << c.name;
    // The new turn is the last three lines, so its from-line is the second from the end.
    EXPECT_EQ(list[list.size() - 2], "*52") << c.name;
    // The peer is Black and sees the pawn on 65 - 36 = 29.
    EXPECT_EQ(peer.OpponentPieces[MirrorSquare(36)], kPawn) << c.name;
  }
}

// Well beyond the 5000 lines the original had room for: kept whole, and the
// reply passes every line on.
TEST_F(GameRecordTest, LongMoveListIsKeptWhole) {
  std::vector<std::string> moves;
  for (int turn = 1; turn <= 3000; ++turn) {
    const bool out = turn % 2 == 1;  // the g1 knight hops out and back
    moves.push_back("#" + std::to_string(turn));
    moves.push_back(out ? "*63" : "*46");
    moves.push_back(out ? "46" : "63");
  }
  std::string mail = Header(" 0 ", "2");
  for (const std::string& line : moves) mail += line + "\r\n";
  mail += "***  QUORAX DatFile End  ***\r\n";

  GameState game = Receive(mail);
  EXPECT_EQ(game.MoveLines, moves);
  // Turn 3000 is even, so the last hop brings the knight back to 63.
  EXPECT_EQ(game.OwnPieces[63], kKnight);
  EXPECT_EQ(NextTurnNumber(game), 3001);
  game.TurnMove = {52, 36};
  const auto reply = ContinuingRecordLines(game, "me@x");
  // Five header lines, 9000 old lines, then "#3001", "*52", "36" and the end line make 9009. The
  // size must hold before the iterators and the index below are used.
  ASSERT_EQ(reply.size(), 5 + moves.size() + 4);
  EXPECT_TRUE(std::equal(moves.begin(), moves.end(), reply.begin() + 5));
  EXPECT_EQ(reply[5 + moves.size()], "#3001");
}

}  // namespace
}  // namespace qx
