// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/idle_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::post {
namespace {

// Checks the way from raw IMAP bytes to news about a folder. ReplyLines puts the pieces together
// and hands out whole lines, NamesCapability looks for a capability in one line, and FolderCount
// takes line after line and keeps the message count and the UID values it has read. Because
// FolderCount carries state from one Take() to the next, the order of the lines in a case matters.
// The helper here empties the reader until Next() gives nothing, so an unfinished line does not
// appear.
std::vector<std::string> AllLines(ReplyLines& lines) {
  std::vector<std::string> all;
  while (std::optional<std::string> line = lines.Next()) all.push_back(*line);
  return all;
}

// Lines come whole however the bytes are split; of an overlong one only its
// start is kept, and the lines after it are whole again.
TEST(IdleReplies, LinesAreWholeAndBounded) {
  using Lines = std::vector<std::string>;
  const struct Case {
    std::vector<std::string> pieces;
    Lines lines;
  } cases[] = {
      {{"* 3 EXISTS\r\n* 1 RECENT\r\n"}, Lines{"* 3 EXISTS", "* 1 RECENT"}},
      {{"* 3 EXI", "STS\r", "\n+ idling\n"}, Lines{"* 3 EXISTS", "+ idling"}},
      {{"* 4 EXISTS"}, Lines{}},
      {{"\r\n\r\n"}, Lines{"", ""}},
      {{"* OK 0123456789abcdef\r\n* 5 EXISTS\r\n"},
       Lines{"* OK 0123456", "* 5 EXISTS"}},
      {{"* OK 01234", "56789", "abcdef\r", "\n* 5 EXISTS\r\n"},
       Lines{"* OK 0123456", "* 5 EXISTS"}},
  };
  for (const Case& c : cases) {
    // With a bound of 12, "* OK 0123456789abcdef" keeps the five characters of "* OK " and seven
    // digits, while "* 3 EXISTS" with its ten passes uncut.
    ReplyLines lines(12);
    // All pieces go in before a line is taken out, so the reader must hold several finished lines
    // at once.
    for (const std::string& piece : c.pieces) lines.Add(piece);
    EXPECT_EQ(AllLines(lines), c.lines) << c.pieces.front();
  }
}

// The name counts only as a whole word, in either case of letters, and only in an untagged line:
// IDLEX, a tagged "W1 OK" and an IDLE behind the closing bracket all give false.
TEST(IdleReplies, CapabilityInTheReplyOrInAStatusCode) {
  const struct Case {
    const char* line;
    bool idle;
  } cases[] = {
      {"* CAPABILITY IMAP4rev1 SASL-IR IDLE SORT", true},
      {"* capability imap4rev1 idle", true},
      {"* OK [CAPABILITY IMAP4rev1 IDLE LITERAL+] Dovecot ready.", true},
      {"* OK [CAPABILITY IMAP4rev1 IDLE] ready", true},
      {"W1 OK [CAPABILITY IMAP4rev1 IDLE] Logged in", false},
      {"* CAPABILITY IMAP4rev1 SASL-IR SORT NOTIFY", false},
      {"* CAPABILITY IMAP4rev1 IDLEX XIDLE", false},
      {"* OK [CAPABILITY IMAP4rev1 SORT] IDLE is not in the code", false},
      {"* OK IDLE", false},
      {"* 3 EXISTS", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NamesCapability(c.line, "IDLE"), c.idle) << c.line;
}

// New mail is a folder that holds more than before: the EXISTS of EXAMINE
// is where it starts, each EXPUNGE takes one away.
TEST(IdleReplies, NewMailWhenTheFolderGrows) {
  using News = std::vector<FolderNews>;
  constexpr FolderNews kNo = FolderNews::kNone;
  constexpr FolderNews kNew = FolderNews::kNewMail;
  const struct Case {
    std::vector<const char*> lines;
    // One entry for each line taken; messages is the count after the last line.
    News news;
    uint64_t messages;
  } cases[] = {
      {{"* 3 EXISTS", "* 4 EXISTS"}, News{kNo, kNew}, 4},
      {{"* 0 EXISTS", "* 0 RECENT", "* 1 EXISTS", "* 1 RECENT"},
       News{kNo, kNo, kNew, kNo},
       1},
      {{"* 3 EXISTS", "* 3 EXISTS"}, News{kNo, kNo}, 3},
      {{"* 3 EXISTS", "* 2 EXPUNGE", "* 3 EXISTS"}, News{kNo, kNo, kNew}, 3},
      {{"* 3 EXISTS", "* 1 EXPUNGE", "* 1 EXPUNGE", "* 2 EXISTS"},
       News{kNo, kNo, kNo, kNew},
       2},
      {{"* 3 EXISTS", "* 2 FETCH (FLAGS (\\Seen))", "* OK Still here"},
       News{kNo, kNo, kNo},
       3},
      {{"* 3 EXISTS", "* 4 exists"}, News{kNo, kNew}, 4},
      {{"* 3 EXISTS", "* x EXISTS", "* 4 EXISTS now"}, News{kNo, kNo, kNo}, 3},
      {{"* 3 EXISTS", "* BYE Server shutting down."},
       News{kNo, FolderNews::kGoodbye},
       3},
  };
  for (const Case& c : cases) {
    // Each case needs a new count, as the first EXISTS only sets the start. After 3 and two
    // EXPUNGE the count is 1, so "* 2 EXISTS" is new mail although 2 is less than 3.
    FolderCount folder;
    News news;
    for (const char* line : c.lines) news.push_back(folder.Take(line));
    EXPECT_EQ(news, c.news) << c.lines.back();
    EXPECT_EQ(folder.messages(), c.messages) << c.lines.back();
  }
}

TEST(IdleReplies, ExamineTellsUidvalidityAndUidnext) {
  FolderCount folder;
  for (const char* line : {
           "* FLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft)",
           "* OK [PERMANENTFLAGS ()] Read-only mailbox.",
           "* 1 EXISTS",
           "* OK [UNSEEN 1] First unseen.",
           "* OK [UIDVALIDITY 1798915602] UIDs valid",
           "* OK [UIDNEXT 2] Predicted next UID",
       }) {
    // Even "* 1 EXISTS" is no news here, being the first count.
    EXPECT_EQ(folder.Take(line), FolderNews::kNone) << line;
  }
  EXPECT_EQ(folder.messages(), 1u);
  EXPECT_EQ(folder.uidvalidity(), 1798915602u);
  EXPECT_EQ(folder.uidnext(), 2u);
}

}  // namespace
}  // namespace qx::post
