// SPDX-License-Identifier: GPL-3.0-or-later
// The pure text rules of decoding: charsets to code page 437, format=flowed,
// and what a mail's lines hold for QUORAX.
#include <gtest/gtest.h>

#include "formats/game_block.h"
#include "post/mail/charset.h"
#include "post/mail/flowed.h"
#include "post/mail/game_mail.h"
#include "post/mail/local_date.h"

namespace qx::post {
namespace {

TEST(Charset, EveryCharsetEndsInCodePage437WithATraceOfEveryCharacter) {
  struct Case {
    std::string bytes;
    const char* charset;
    std::string cp437;
  };
  const Case cases[] = {
      {"K\xC3\xB6nig \xC3\x9F", "utf-8", "K\x94nig \xE1"},
      {"K\xF6nig \xDF", "ISO-8859-1", "K\x94nig \xE1"},
      {"5 \x80", "iso-8859-1", "5 EUR"},  // read as Windows-1252
      {"5 \x80", "windows-1252", "5 EUR"},
      {"5 \xA4", "iso-8859-15", "5 EUR"},
      {"5 \xE2\x82\xAC", "", "5 EUR"},  // no charset: UTF-8 when valid
      {"K\xF6nig", "", "K\x94nig"},     // else Windows-1252
      {"K\xF6nig", "us-ascii", "K\x94nig"},
      {"K\xC3\xB6nig", "x-unknown", "K\x94nig"},
      {"K\x94nig", "IBM437", "K\x94nig"},
      {"\xC5\x91 \xE2\x80\x9Cx\xE2\x80\x9D \xE2\x80\x93", "utf-8", "o \"x\" -"},
      {"a\xFF"
       "b",
       "utf-8", "a?b"},                // broken UTF-8: a trace, not a gap
      {"\xE2\x98\x83", "utf-8", "?"},  // no transliteration at all
      {"a\tb\x01", "utf-8", "a\tb\x01"},
      {"\x1B$B$3$s\x1B(B", "iso-2022-jp", "??"},  // stateful charset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes + " / " + c.charset);
    EXPECT_EQ(Utf8ToCp437(ToUtf8(c.bytes, c.charset)), c.cp437);
  }
}

TEST(Flowed, SoftBreaksJoinAndGameBlocksStayWhole) {
  using Lines = std::vector<std::string>;
  struct Case {
    Lines in;
    DelSp del_sp;
    Lines out;
  };
  const Case cases[] = {
      {{"ein langer ", "Satz.", "zweiter"},
       DelSp::kNo,
       {"ein langer Satz.", "zweiter"}},
      {{"ein lan ", "ger Satz."}, DelSp::kYes, {"ein langer Satz."}},
      // Space-stuffing undone; the signature separator stays a hard line.
      {{"  eingerückt", "-- ", "Karin"},
       DelSp::kNo,
       {" eingerückt", "-- ", "Karin"}},
      // A change of quote depth ends a paragraph.
      {{"> zitiert ", "neu"}, DelSp::kNo, {"> zitiert ", "neu"}},
      {{"> a ", "> b", ">> c"}, DelSp::kNo, {"> a b", ">> c"}},
      // The announcement line " 1 " of a block keeps its blanks; the line
      // after the block's end is flowed again.
      {{"*** QUORAX DatFile Begin ***", "  1 ", "Gut ", "x@y",
        "***  QUORAX DatFile End  ***", "Gru\xC3\x9F ", "Karin"},
       DelSp::kNo,
       {"*** QUORAX DatFile Begin ***", " 1 ", "Gut ", "x@y",
        "***  QUORAX DatFile End  ***", "Gru\xC3\x9F Karin"}},
      {{"offen "}, DelSp::kNo, {"offen "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Unflow(c.in, c.del_sp), c.out) << c.in[0];
  }
}

TEST(GameMail, KindTurnSideToMoveSenderAndMoveList) {
  using Lines = std::vector<std::string>;
  struct Case {
    Lines lines;
    MailKind kind;
    int turn;
    Side to_move;
    std::string address;
    Lines turns;
  };
  const std::string begin(kDatFileBegin), invite(kInvitationMarker);
  const Case cases[] = {
      {{"Hallo"}, MailKind::kPlain, 0, Side::kNone, "", {}},
      {{begin, " 0 ", "", "a@b", "1", "#1", "*53", "37",
        "***  QUORAX DatFile End  ***"},
       MailKind::kGame,
       1,
       Side::kBlack,
       "a@b",
       {"#1 *53 37"}},
      {{"x", begin, " 1 ", "Zug", " a@b\t", "2", "#1", "*53", "37", "#2",
        "**12", "28", "***", "#9"},
       MailKind::kGame,
       2,
       Side::kWhite,
       "a@b",
       {"#1 *53 37", "#2 **12 28"}},
      // Blanks around record lines do not count, control codes become blanks,
      // lines before the first turn belong to none; the address is UTF-8.
      {{begin, " 0 ", "", "m\x81ller@b", "1", "*1", "#1 ", " *53",
        // The hex escape ends where the literal does:
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "3\x01"
        "7",
        "#2", "***"},
       MailKind::kGame,
       2,
       Side::kBlack,
       "m\xC3\xBCller@b",
       {"#1 *53 3 7", "#2"}},
      // Indented or quoted, the begin line does not count.
      {{" " + begin, "> " + begin}, MailKind::kPlain, 0, Side::kNone, "", {}},
      // The marker is an item: blanks around it, text after a comma.
      {{"  " + invite + " , mehr", "k@b"},
       MailKind::kInvitation,
       0,
       Side::kNone,
       "",
       {}},
      {{begin, " 0 ", "", "a@b", "1", invite},
       MailKind::kInvitation,
       0,
       Side::kNone,
       "",
       {}},
      {{begin, " 0 "}, MailKind::kGame, 0, Side::kNone, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    EXPECT_EQ(ClassifyLines(c.lines), c.kind);
    if (c.kind != MailKind::kGame) continue;
    const GameSummary summary = SummariseGame(c.lines);
    EXPECT_EQ(summary.turn, c.turn);
    EXPECT_EQ(summary.to_move, c.to_move);
    EXPECT_EQ(summary.address, c.address);
    EXPECT_EQ(summary.turns, c.turns);
  }
}

// One time in the post office's three forms (the tests run in TZ=UTC);
// nothing for an unknown time.
TEST(LocalDate, OneTimeInEachForm) {
  EXPECT_EQ(LocalDate(889904520, DateForm::kDayAndTime), "14.03.1998 19:42");
  EXPECT_EQ(LocalDate(889904520, DateForm::kTextCopy), "14.03.1998, 19:42");
  EXPECT_EQ(LocalDate(889904520, DateForm::kDay), "14.03.1998");
  EXPECT_EQ(LocalDate(0, DateForm::kTextCopy), "");
}

}  // namespace
}  // namespace qx::post
