// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/imap_replies.h"

#include <gtest/gtest.h>

#include "post/imap_state.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

// Feeds server replies as plain strings to the IMAP parsers and checks the numbers they take out,
// then saves folder marks to a state file and reads them back through a second object. The parsers
// work on text alone, so no server is needed; only the test of the marks uses the drive.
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
  // Without UIDVALIDITY there is no status at all, whereas a missing UIDNEXT, as in the second
  // case above, only leaves 0.
  EXPECT_FALSE(ParseStatusReply("* STATUS INBOX (MESSAGES 12)\r\n"));
  EXPECT_FALSE(ParseStatusReply(""));
}

TEST(ImapReplies, ReadsSearchResultsAndWritesUidSets) {
  // Several SEARCH lines add up to one sorted list, and the repeated 3 is kept once.
  EXPECT_EQ(ParseSearchReply("* SEARCH 5 3 4 10\r\n* SEARCH 3 12\r\n"),
            (std::vector<uint64_t>{3, 4, 5, 10, 12}));
  EXPECT_TRUE(ParseSearchReply("* SEARCH\r\n").empty());
  EXPECT_EQ(UidSet({1, 2, 3, 4, 7, 9, 10}), "1:4,7,9:10");
  EXPECT_EQ(UidSet({42}), "42");
  EXPECT_EQ(UidSet({}), "");
}

class ImapState : public qx::testing::DriveTest {
 protected:
  ImapState() : DriveTest(Options{.name = "qximapstate", .machine = false}) {}
};

TEST_F(ImapState, KeepsEachFoldersMarkAcrossRuns) {
  const std::string path = (root() / "imap.state").string();
  {
    // The inner block ends this object before the file is opened again, so the marks have to
    // outlive it. A name not yet saved gives a last UID of 0.
    ImapStateFile state(path);
    EXPECT_EQ(state.Mark("k imaps://h:993 INBOX").last_uid, 0u);
    state.Save("k imaps://h:993 INBOX", {77, 12});
    state.Save("k imaps://h:993 Spiele", {78, 3});
    state.Save("k imaps://h:993 INBOX", {77, 15});
  }
  ImapStateFile again(path);
  EXPECT_EQ(again.Mark("k imaps://h:993 INBOX").uidvalidity, 77u);
  EXPECT_EQ(again.Mark("k imaps://h:993 INBOX").last_uid, 15u);
  EXPECT_EQ(again.Mark("k imaps://h:993 Spiele").last_uid, 3u);
  EXPECT_EQ(again.Mark("k imap://h:143 INBOX").last_uid, 0u);
}

}  // namespace
}  // namespace qx::post
