// SPDX-License-Identifier: GPL-3.0-or-later
// The user's replies read from Autoexec\ and Autoexec\sent\ of a real drive.
#include "post/games/sent_replies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

// Builds small post folders on a test drive and compares the replies read from them with fixed
// expectations. The first test covers waiting and sent files in Autoexec, the second adds mails
// fetched into the Sent folder and a config. File times are set explicitly, because a reply's
// time, and with it its place in the result, can come from the file.
class SentReplies : public qx::testing::DriveTest {
 public:
  SentReplies() : DriveTest(Options{.name = "qxreplies", .machine = false}) {}

 protected:
  // time_s counts seconds since 1970 UTC, the same scale as the time_s of the replies read back.
  void WriteAt(const std::string& relative, const std::string& bytes,
               long long time_s) const {
    WriteFile(relative, bytes);
    // The stamp has to follow the write, which would otherwise set the file's time to now.
    // from_sys is needed because the file clock may count from another epoch.
    std::filesystem::last_write_time(
        drive() / relative,
        std::filesystem::file_time_type::clock::from_sys(
            std::chrono::sys_seconds(std::chrono::seconds(time_s))));
  }
};

TEST_F(SentReplies, WaitingAndSentFilesWithTheirTimes) {
  EXPECT_TRUE(ReadSentReplies("C:\\XP\\").empty());  // no Autoexec yet
  // The extra blanks around the address must be gone from the recipient, while the blanks of " 0 "
  // must survive in the lines.
  const std::string reply = qx::testing::CrLf(
      {"Empfaenger:  k@example.org ", "Betreff: Quorax 1.0 Datfile, Zug 2", "",
       "", "*** QUORAX DatFile Begin ***", " 0 "});
  WriteAt("XP/AUTOEXEC/chess1.MSD", reply, 3000);
  // Same content as a valid reply, so only the extension keeps it out; if counted, its time of
  // 1000 would put it first.
  WriteAt("XP/AUTOEXEC/notiz.txt", reply, 1000);
  // Has a subject but no recipient line, so it yields no reply.
  WriteAt("XP/AUTOEXEC/kaputt.msd", "Betreff: ohne Empf\x84nger\r\n", 1000);
  WriteAt("XP/AUTOEXEC/sent/chess1.x.msd", reply, 5000);
  // Shares the stem chess1.x with the reply above. Its Date is 33 * 60 + 20 = 2000 seconds, which
  // replaces that file's 5000.
  WriteFile("XP/AUTOEXEC/sent/chess1.x.eml",
            "From: t@example.org\r\nDate: Thu, 01 Jan 1970 00:33:20 +0000\r\n"
            "Message-ID: <r@t>\r\nIn-Reply-To: <g@k>\r\n\r\nText\r\n");
  // No .eml stands beside this one, so the file time 4000 holds and the Message-ID stays empty.
  WriteAt("XP/AUTOEXEC/sent/chess2.y.msd", reply, 4000);
  const std::vector<SentReply> replies = ReadSentReplies("C:\\XP\\");
  struct Expected {
    const char* name;
    long long time_s;
    ReplyState state;
    const char* message_id;
  };
  // Oldest first: the kept message's Date (2000) counts, not the file's.
  const Expected expected[] = {
      {"chess1.x.msd", 2000, ReplyState::kSent, "r@t"},
      {"chess1.MSD", 3000, ReplyState::kWaiting, ""},
      {"chess2.y.msd", 4000, ReplyState::kSent, ""},
  };
  // Stops the test on a wrong count, since the loop indexes expected by the size of replies.
  ASSERT_EQ(replies.size(), std::size(expected));
  for (size_t i = 0; i < replies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(replies[i].file_name, expected[i].name);
    EXPECT_EQ(replies[i].time_s, expected[i].time_s);
    EXPECT_EQ(replies[i].state, expected[i].state);
    EXPECT_EQ(replies[i].message_id, expected[i].message_id);
    EXPECT_EQ(replies[i].recipient, "k@example.org");
    EXPECT_EQ(replies[i].lines, (std::vector<std::string>{
                                    "*** QUORAX DatFile Begin ***", " 0 "}));
  }
  EXPECT_EQ(replies[0].in_reply_to, std::vector<std::string>{"g@k"});
}

// The game mails fetched from the Sent folder count as replies; one that is
// a reply of this drive's own sent\ (its Message-ID) counts once, and mails
// that hold no game do not count.
TEST_F(SentReplies, FetchedRepliesJoinTheSentOnesOnce) {
  WriteConfig({"C:\\XP\\", "t@example.org", "T", "C:\\QUORAX\\", "x"});
  const std::vector<std::string> game = {"*** QUORAX DatFile Begin ***", " 0 "};
  const std::string game_text = qx::testing::CrLf({game[0], game[1]});
  WriteAt("XP/AUTOEXEC/sent/chess1.x.msd",
          qx::testing::CrLf({"Empfaenger: k@example.org",
                             "Betreff: Quorax 1.0 Datfile, Zug 2", "", ""}) +
              game_text,
          5000);
  // The empty last item ends the header. In-Reply-To is the same in each mail, so it cannot tell
  // them apart.
  auto mail = [](const std::string& id, const std::string& date,
                 const std::string& to, const std::string& text) {
    return qx::testing::CrLf({"From: T <t@example.org>", "To: " + to,
                              "Subject: Quorax 1.0 Datfile, Zug 2",
                              "Date: " + date, "Message-ID: <" + id + ">",
                              "In-Reply-To: <g@k>", ""}) +
           text;
  };
  WriteFile("XP/AUTOEXEC/sent/chess1.x.eml",
            mail("r@t", "Thu, 01 Jan 1970 00:33:20 +0000", "k@example.org",
                 "Text\r\n"));
  MakeDir("XP/POST/sent");
  // Sent from here and fetched back; sent from another drive; no game.
  WriteFile("XP/POST/sent/1.eml", mail("r@t", "Thu, 01 Jan 1970 00:33:20 +0000",
                                       "Karin <k@example.org>", game_text));
  // 1:06:40 is 4000 seconds, later than the 2000 of the sent reply, so this mail comes second.
  WriteFile("XP/POST/sent/2.eml", mail("s@t", "Thu, 01 Jan 1970 01:06:40 +0000",
                                       "Jens Roth <j@example.org>", game_text));
  // At 1000 seconds it would come first if a mail without a game counted.
  WriteFile("XP/POST/sent/3.eml", mail("u@t", "Thu, 01 Jan 1970 00:16:40 +0000",
                                       "k@example.org", "Bis morgen\r\n"));
  const std::vector<SentReply> replies = ReadUserReplies("C:\\XP\\");
  // Four candidates, less the fetched copy of r@t and the mail without a game.
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].file_name, "chess1.x.msd");
  // Of the two copies of r@t the drive's own wins, so the state is not kFetched.
  EXPECT_EQ(replies[0].state, ReplyState::kSent);
  EXPECT_EQ(replies[0].time_s, 2000);
  // A fetched reply is named by its full DOS path, a sent one by its bare file name.
  EXPECT_EQ(replies[1].file_name, "C:\\XP\\POST\\sent\\2.eml");
  EXPECT_EQ(replies[1].state, ReplyState::kFetched);
  EXPECT_EQ(replies[1].time_s, 4000);
  EXPECT_EQ(replies[1].recipient, "j@example.org");
  EXPECT_EQ(replies[1].lines, game);
  EXPECT_EQ(replies[1].message_id, "s@t");
  EXPECT_EQ(replies[1].in_reply_to, std::vector<std::string>{"g@k"});
}

}  // namespace
}  // namespace qx::post
