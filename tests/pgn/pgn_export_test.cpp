// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN of a mailed game: tags from the mail, comments from the short
// messages, the 80-column wrap, the result, and the mail's header read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pgn/line_wrap.h"
#include "pgn/mail_game.h"
#include "pgn/pgn_export.h"

namespace qx::pgn {
namespace {

LineList Lines(const std::string& blank_separated) {
  LineList lines;
  for (const std::string& word : WordsOf(blank_separated))
    lines.push_back(word);
  return lines;
}

std::string MoveText(const std::vector<std::string>& pgn) {
  std::string text;
  for (size_t i = 8; i < pgn.size(); ++i) {
    if (pgn[i].empty()) continue;
    if (!text.empty()) text += ' ';
    text += pgn[i];
  }
  return text;
}

TEST(PgnExport, MateGivesTheResultAndCommentsFollowTheirMoves) {
  PgnGame game;
  game.white = "weiss@example.org";
  game.black = "schwarz@example.org";
  game.move_lines = Lines("#1 *54 46 #2 **13 29 #3 *55 39 #4 **4 40");
  game.messages[2] = "Na {so} was";
  game.messages[4] = "Matt!";
  const std::vector<std::string> pgn = PgnLines(game);
  ASSERT_GE(pgn.size(), 9u);
  EXPECT_EQ(pgn[0], "[Event \"Fernschach per Post\"]");
  EXPECT_EQ(pgn[2], "[Date \"????.??.??\"]");
  EXPECT_EQ(pgn[4], "[White \"weiss@example.org\"]");
  EXPECT_EQ(pgn[6], "[Result \"0-1\"]");
  EXPECT_EQ(pgn[7], "");
  // After a comment on White's move, Black's move carries its number again.
  EXPECT_EQ(MoveText(pgn), "1. f3 e5 {Na (so) was} 2. g4 Qh4# {Matt!} 0-1");
}

TEST(PgnExport, LongMessagesWrapAtEightyColumns) {
  PgnGame game;
  game.move_lines = Lines("#1 *53 37 #2 **13 29");
  std::string long_message;
  for (int i = 0; i < 40; ++i) long_message += "Wort" + std::to_string(i) + " ";
  game.messages[1] = long_message;
  const std::vector<std::string> pgn = PgnLines(game);
  size_t move_lines = 0;
  for (size_t i = 8; i < pgn.size(); ++i) {
    EXPECT_LE(pgn[i].size(), 80u) << pgn[i];
    if (!pgn[i].empty()) ++move_lines;
  }
  EXPECT_GE(move_lines, 3u);
  EXPECT_NE(MoveText(pgn).find("{Wort0 Wort1"), std::string::npos);
  EXPECT_NE(MoveText(pgn).find("Wort39} 1... e5 *"), std::string::npos);
}

TEST(PgnExport, AnIllegalTurnEndsTheMoveText) {
  PgnGame game;
  // 1. e4 e5 2. Ke2 Ke7 3. Ke3 Ke6 4. Kd4, into the e5 pawn's reach.
  game.move_lines = Lines(
      "#1 *53 37 #2 **13 29 #3 *61 53 #4 **5 13 #5 *53 45 #6 **13 21 "
      "#7 *45 36 #8 **21 20");
  EXPECT_EQ(MoveText(PgnLines(game)),
            "1. e4 e5 2. Ke2 Ke7 3. Ke3 Ke6 {Zug 7 (Wei\xE1, e3-d4) ist nach "
            "den Schachregeln nicht erlaubt: Der eigene K\x94nig steht "
            "danach im Schach. Die Partie endet hier.} *");
}

TEST(MailGame, HeaderAndBlockOfAReceivedMail) {
  const std::string mail =
      "Absender: kschwarz@example.org (Karin Schwarz)\r\n"
      "Empf\x84nger: tweiss@example.org\r\n"
      "Datum: Sa 14.03.1998, 19:42\r\n"
      "\r\n"
      "Hallo\r\n"
      "*** QUORAX DatFile Begin ***\r\n 1 \r\nSchach!\r\n"
      "kschwarz@example.org\r\n2\r\n#1\r\n*52\r\n36\r\n#2\r\n**13\r\n29\r\n"
      "***  QUORAX DatFile End  ***\r\n";
  const auto game = ReadMailGame(mail);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->sender_side, 2);
  EXPECT_EQ(game->turn, 2);
  const PgnGame pgn = PgnGameOf(*game);
  EXPECT_EQ(pgn.white, "tweiss@example.org");
  EXPECT_EQ(pgn.black, "kschwarz@example.org");
  EXPECT_EQ(pgn.date, "1998.03.14");
  EXPECT_EQ(MoveText(PgnLines(pgn)), "1. d4 e5 {Schach!} *");
  EXPECT_FALSE(ReadMailGame("Absender: a@b\r\n\r\nkein Spiel\r\n"));
}

TEST(MailGame, Dates) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sa 14.03.1998, 19:42", "1998.03.14"},
      {"Mo 2.1.2023, 08:00", "2023.01.02"},
      {"Sat, 14 Mar 1998 19:42:00 +0100", "1998.03.14"},
      {"Mon, 2 Jan 2023 08:00:00 +0000 (UTC)", "2023.01.02"},
      {"gestern", ""},
  };
  for (const auto& [header, date] : cases) {
    EXPECT_EQ(PgnDate(header), date) << header;
  }
}

}  // namespace
}  // namespace qx::pgn
