// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN of a mailed game: tags from the mail, comments from the short
// messages, the export form's wrap, the result, and the mail's header read.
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

// The tag lines and the empty line after them.
constexpr size_t kTagLines = 9;

std::string MoveText(const std::vector<std::string>& pgn) {
  std::string text;
  for (size_t i = kTagLines; i < pgn.size(); ++i) {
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
  ASSERT_GE(pgn.size(), kTagLines + 1);
  EXPECT_EQ(pgn[0], "[Event \"Fernschach per Post\"]");
  EXPECT_EQ(pgn[2], "[Date \"????.??.??\"]");
  EXPECT_EQ(pgn[4], "[White \"weiss@example.org\"]");
  EXPECT_EQ(pgn[6], "[Result \"0-1\"]");
  EXPECT_EQ(pgn[7], "[Mode \"EM\"]");
  EXPECT_EQ(pgn[8], "");
  // After a comment on White's move, Black's move carries its number again.
  // Only a "}" would end the comment early.
  EXPECT_EQ(MoveText(pgn), "1. f3 e5 {Na {so) was} 2. g4 Qh4# {Matt!} 0-1");
}

// Greedy lines of at most `columns`, as the export form wants them: the
// word before a "%" goes down with it, a word too long is cut, the cut never
// before a "%".
TEST(LineWrap, FullLinesNoneStartingWithPercent) {
  struct Case {
    std::string words;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"1. e4 e5 2. Nf3 Nc6", {"1. e4 e5", "2. Nf3 Nc6"}},
      {"abcd efgh %ij", {"abcd", "efgh %ij"}},
      {"ab 0123456789abcdef", {"ab", "0123456789", "abcdef"}},
      {"ab 012345678%%cd", {"ab", "01234567", "8%%cd"}},
      {"abcdefghij %ab", {"abcdefghi", "j %ab"}},
      // Nothing but percent signs after the blank: one longer line.
      {"x %%%%%%%%%%%%%", {"x %%%%%%%%%%%%%"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapWords(WordsOf(c.words), 10), c.lines) << c.words;
  }
}

// A long message with a "%" word at every place and a word longer than a
// line: every move text line has at most 79 characters, none starts with
// "%", and every word but the long one comes through whole.
TEST(PgnExport, MoveTextInTheExportForm) {
  PgnGame game;
  game.move_lines = Lines("#1 *53 37 #2 **13 29 #3 *63 46");
  std::string message;
  for (int i = 0; i < 40; ++i)
    message += "W" + std::to_string(i) + " %" + std::string(i % 7, 'x') + " ";
  game.messages[1] = message;
  game.messages[2] = std::string(100, 'L');
  const std::vector<std::string> pgn = PgnLines(game);
  ASSERT_GT(pgn.size(), kTagLines + 3);
  for (size_t i = kTagLines; i < pgn.size(); ++i) {
    EXPECT_LE(pgn[i].size(), 79u) << pgn[i];
    EXPECT_FALSE(pgn[i].starts_with('%')) << pgn[i];
  }
  message.pop_back();  // the last blank
  std::vector<std::string> words = WordsOf(MoveText(pgn));
  const std::vector<std::string> expected =
      WordsOf("1. e4 {" + message + "} 1... e5");
  ASSERT_GT(words.size(), expected.size());
  words.resize(expected.size());
  EXPECT_EQ(words, expected);
  // The long word fills its first line and goes on at the start of the next.
  ASSERT_EQ(pgn[pgn.size() - 3], "{" + std::string(78, 'L'));
  EXPECT_EQ(pgn[pgn.size() - 2], std::string(22, 'L') + "} 2. Nf3 *");
}

TEST(PgnExport, AnIllegalTurnEndsTheMoveText) {
  PgnGame game;
  // 1. e4 e5 2. Ke2 Ke7 3. Ke3 Ke6 4. Kd4, into the e5 pawn's reach.
  game.move_lines = Lines(
      "#1 *53 37 #2 **13 29 #3 *61 53 #4 **5 13 #5 *53 45 #6 **13 21 "
      "#7 *45 36 #8 **21 20");
  // Turn 7 is replaced by the explaining comment and turn 8 is dropped, although it was supplied.
  // The result stays open ("*").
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
  EXPECT_EQ(game->sender_side, Side::kBlack);
  EXPECT_EQ(game->turn, 2);
  const PgnGame pgn = PgnGameOf(*game);
  EXPECT_EQ(pgn.white, "tweiss@example.org");
  EXPECT_EQ(pgn.black, "kschwarz@example.org");
  EXPECT_EQ(pgn.date, "1998.03.14");
  EXPECT_EQ(MoveText(PgnLines(pgn)), "1. d4 e5 {Schach!} *");
  EXPECT_FALSE(ReadMailGame("Absender: a@b\r\n\r\nkein Spiel\r\n"));
}

// Numeric dates are read day first, so 2.1.2023 is 2 January. One-digit days and months are
// padded, and a header without a date gives an empty string.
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
