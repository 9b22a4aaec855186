// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_replies.h"

#include <gtest/gtest.h>

#include "post/store/imap_state.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

// Checks the functions that read single IMAP replies, and the file that remembers how far each
// folder was read. The parsers take the reply text as a whole, pick out the lines they know and
// give nothing where the wanted values are missing. They keep no state, so their cases stand
// alone. ImapStateFile is the exception: its test saves marks through one object and reads them
// through a second one on the same path.
TEST(ImapReplies, ReadsStatusWhateverTheFolderIsCalled) {
  struct Case {
    const char* replies;
    uint64_t messages, uidvalidity, uidnext;
  };
  const Case cases[] = {
      {"* STATUS INBOX (MESSAGES 12 UIDNEXT 40 UIDVALIDITY 1798125290)\r\n", 12,
       1798125290, 40},
      {"* STATUS \"Spiele (alt)\" (UIDVALIDITY 7 MESSAGES 0)\r\n", 0, 7, 0},
      {"* OK still here\r\n* status x (messages 3 uidvalidity 9 uidnext 4)\n",
       3, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies);
    const std::optional<FolderStatus> status = ParseStatusReply(c.replies);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->messages, c.messages);
    EXPECT_EQ(status->uidvalidity, c.uidvalidity);
    EXPECT_EQ(status->uidnext, c.uidnext);
  }
  // UIDNEXT may be absent and then reads as 0, as in the quoted folder above; with MESSAGES alone
  // there is no status.
  EXPECT_FALSE(ParseStatusReply("* STATUS INBOX (MESSAGES 12)\r\n"));
  EXPECT_FALSE(ParseStatusReply(""));
}

TEST(ImapReplies, ReadsSearchResultsAndWritesUidSets) {
  // Several SEARCH lines are merged, sorted and freed of duplicates: the 3 stands in both lines
  // but comes out once.
  EXPECT_EQ(ParseSearchReply("* SEARCH 5 3 4 10\r\n* SEARCH 3 12\r\n"),
            (std::vector<uint64_t>{3, 4, 5, 10, 12}));
  EXPECT_TRUE(ParseSearchReply("* SEARCH\r\n").empty());
  // Neighbouring numbers become a range, so 1, 2, 3, 4 gives "1:4", while 7 stands alone.
  EXPECT_EQ(UidSet({1, 2, 3, 4, 7, 9, 10}), "1:4,7,9:10");
  EXPECT_EQ(UidSet({42}), "42");
  EXPECT_EQ(UidSet({}), "");
}

// A window's replies are taken whole or not at all: anything that is not an
// untagged reply, or a number the search did not ask for, refuses all of it.
TEST(ImapReplies, SearchWindowIsTakenWholeOrNotAtAll) {
  using Uids = std::vector<uint64_t>;
  const struct Case {
    const char* replies;
    // An empty list is a valid answer without hits, nullopt a refused one. Both ends belong to the
    // window: 10 and 20 pass, 9 and 21 do not. 18446744073709551616 is one more than uint64_t
    // holds and must not wrap round.
    std::optional<Uids> uids;  // for the window 10..20
  } cases[] = {
      {"* SEARCH 12 10 20\r\n", Uids{10, 12, 20}},
      {"* SEARCH\r\n", Uids{}},
      {"", Uids{}},
      {"* 30 EXISTS\r\n* SEARCH 11\r\n* 2 EXPUNGE\r\n", Uids{11}},
      {"* SEARCH 11 12\r\n13 14\r\n", std::nullopt},  // rest of a cut line
      {"* SEARCH 11 9\r\n", std::nullopt},
      {"* SEARCH 11 21\r\n", std::nullopt},
      {"* SEARCH 11 1x\r\n", std::nullopt},
      {"* SEARCH 11 18446744073709551616\r\n", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseSearchWindow(c.replies, 10, 20), c.uids) << c.replies;
}

// The attribute decides, not the name: a folder called Sent without \Sent is not taken, nor one
// marked \Noselect. Quoted names lose their escapes, while Envoy&AOk-s stays encoded. An entry
// whose name comes as a literal is passed over, and the search goes on with the next line.
TEST(ImapReplies, SentFolderIsFoundByItsAttribute) {
  const struct Case {
    const char* replies;
    std::optional<std::string> folder;
  } cases[] = {
      {"* LIST (\\HasNoChildren) \".\" INBOX\r\n"
       "* LIST (\\HasNoChildren \\Sent) \".\" \"Gesendete Objekte\"\r\n",
       "Gesendete Objekte"},
      {"* LIST (\\Drafts) \"/\" Drafts\r\n* list (\\sent) \"/\" Sent\r\n",
       "Sent"},
      {"* LIST (\\Sent) NIL \"Post \\\"ab\\\" \\\\ raus\"\r\n",
       "Post \"ab\" \\ raus"},
      {"* LIST (\\Sent) \"\\\\\" Envoy&AOk-s\r\n", "Envoy&AOk-s"},
      {"* LIST (\\HasNoChildren) \".\" Sent\r\n", std::nullopt},
      {"* LIST (\\Sent \\Noselect) \".\" Sent\r\n", std::nullopt},
      {"* LIST (\\Sent) \".\" {4}\r\n"
       "* LIST (\\Sent) \".\" Gesendet\r\n",
       "Gesendet"},
      {"* LIST (\\Sent) \".\" \"halb\r\n", std::nullopt},
      {"* LIST (\\Sent) \".\" Zwei\rZeilen\r\n", std::nullopt},
      {"* LIST (\\Sent) \".\" \"Zwei\rZeilen\"\r\n", std::nullopt},
      {"* LIST (\\Sent) / Sent\r\n", std::nullopt},
      {"* STATUS Sent (MESSAGES 1)\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replies);
    EXPECT_EQ(SentFolderOf(c.replies), c.folder);
  }
}

class ImapState : public qx::testing::DriveTest {
 protected:
  ImapState() : DriveTest(Options{.name = "qximapstate", .machine = false}) {}
};

TEST_F(ImapState, KeepsEachFoldersMarkAcrossRuns) {
  const std::string path = (root() / "imap.state").string();
  {
    ImapStateFile state(path);
    EXPECT_EQ(state.Mark("k imaps://h:993 INBOX").last_uid, 0u);
    state.Save("k imaps://h:993 INBOX", {77, 12});
    state.Save("k imaps://h:993 Spiele", {78, 3});
    // Saving under a known key replaces its mark: the last UID goes from 12 to 15, and Spiele
    // keeps its 3.
    state.Save("k imaps://h:993 INBOX", {77, 15});
  }
  ImapStateFile again(path);
  EXPECT_EQ(again.Mark("k imaps://h:993 INBOX").uidvalidity, 77u);
  EXPECT_EQ(again.Mark("k imaps://h:993 INBOX").last_uid, 15u);
  EXPECT_EQ(again.Mark("k imaps://h:993 Spiele").last_uid, 3u);
  // The whole key counts: the same folder name under another scheme and port has no mark and
  // starts at 0.
  EXPECT_EQ(again.Mark("k imap://h:143 INBOX").last_uid, 0u);
}

}  // namespace
}  // namespace qx::post
