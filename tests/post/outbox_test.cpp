// SPDX-License-Identifier: GPL-3.0-or-later
// CrossPoint's Autoexec directory as the outbox: what waits there, and the
// move of an accepted file to sent\ that never takes a newer reply along.
#include "post/outbox/outbox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_error.h"
#include "tests/support/drive_test.h"
#include "tests/support/file_modes.h"

namespace qx::post {
namespace {

using qx::testing::ModeOf;
using qx::testing::OpenUmask;

// Runs the outbox against a real directory tree on a temporary drive, with CrossPoint configured
// at C:\CROSSPT\. A test writes message files into autoexec, takes them from Waiting as
// WaitingFile values, and hands one to MarkSent, which files it under sent. What happens between
// those two calls is the point of several tests: the name may by then hold a newer reply.
// CopiesDue and CopyDone then follow the mail copies that still have to be filed. The tests
// compare directory listings, file contents and modes, not only return values.
class OutboxTest : public qx::testing::DriveTest {
 public:
  OutboxTest() : DriveTest(Options{.name = "qxoutbox", .machine = false}) {}

 protected:
  void SetUp() override {
    DriveTest::SetUp();
    WriteConfig(
        {"C:\\CROSSPT\\", "alice@quorax.test", "Alice", "C:\\QUORAX\\", "x"});
    MakeDir("crosspt/autoexec");
  }
  // The listing takes in directories too, so "sent" shows up in it. Sorting is needed because
  // directory_iterator gives no fixed order.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(drive() / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OutboxTest, WaitingAreTheMessageFilesOfCrossPointsAutoexec) {
  // Each file holds its own name, so the check of bytes below also proves that a content belongs
  // to its name. The suffix counts in either case, but a name that goes on after .msd does not
  // qualify.
  for (const char* name :
       {"chess1.msd", "Mv_Servr.MSD", "notiz.txt", ".chess2.msd.1.0.tmp"}) {
    WriteFile(std::string("crosspt/autoexec/") + name, name);
  }
  MakeDir("crosspt/autoexec/sent");
  // A directory whose name fits must not be taken for a message.
  MakeDir("crosspt/autoexec/alt.msd");
  const Outbox outbox = Outbox::Open();
  EXPECT_EQ(outbox.Dir(), (drive() / "crosspt/autoexec").string());
  std::vector<std::string> names;
  for (const WaitingFile& file : outbox.Waiting()) {
    names.push_back(file.name);
    EXPECT_EQ(file.bytes, file.name);
  }
  // Byte order puts the capital M before the small c.
  EXPECT_EQ(names, (std::vector<std::string>{"Mv_Servr.MSD", "chess1.msd"}));
}

TEST_F(OutboxTest, AnAcceptedFileMovesToSentWithTheMessageBesideIt) {
  WriteFile("crosspt/autoexec/chess1.msd", "Antwort");
  const Outbox outbox = Outbox::Open();
  const WaitingFile file = outbox.Waiting().at(0);
  EXPECT_EQ(outbox.MarkSent(file, "abc", "Mail"), Moved::kMoved);
  EXPECT_EQ(Names("crosspt/autoexec"), std::vector<std::string>{"sent"});
  // The id goes between stem and suffix, so chess1.msd with "abc" gives chess1.abc.msd and
  // chess1.abc.eml.
  EXPECT_EQ(Names("crosspt/autoexec/sent"),
            (std::vector<std::string>{"chess1.abc.eml", "chess1.abc.msd"}));
  EXPECT_EQ(ReadFile("crosspt/autoexec/sent/chess1.abc.msd"), "Antwort");
  EXPECT_EQ(ReadFile("crosspt/autoexec/sent/chess1.abc.eml"), "Mail");
}

// sent\ keeps what went out: its owner's only, whatever the umask, also
// where an earlier version made it for anyone. Autoexec\ is CrossPoint's
// and QUORAX's, and keeps its mode.
TEST_F(OutboxTest, WhatWasSentIsTheOwnersOnly) {
  const OpenUmask open_umask;
  ::chmod((drive() / "crosspt/autoexec").c_str(), 0755);
  const std::string sent = (drive() / "crosspt/autoexec/sent").string();
  const Outbox outbox = Outbox::Open();
  // The value -1 stands for no sent directory at all, so PrepareSending has to make it; 0755 has
  // it tighten one that exists.
  for (const int old_mode : {-1, 0755}) {
    std::filesystem::remove_all(sent);
    if (old_mode >= 0) {
      MakeDir("crosspt/autoexec/sent");
      ::chmod(sent.c_str(), static_cast<mode_t>(old_mode));
    }
    outbox.PrepareSending("Postausgang");
    EXPECT_EQ(ModeOf(sent), 0700) << old_mode;
  }
  // MarkSent has to make the directory with the same mode when it is gone again.
  std::filesystem::remove_all(sent);
  WriteFile("crosspt/autoexec/chess1.msd", "Antwort");
  EXPECT_EQ(outbox.MarkSent(outbox.Waiting().at(0), "abc", "Mail"),
            Moved::kMoved);
  EXPECT_EQ(ModeOf(sent), 0700);
  EXPECT_EQ(ModeOf(sent + "/chess1.abc.eml"), 0600);
  EXPECT_EQ(ModeOf((drive() / "crosspt/autoexec").string()), 0755);
}

TEST_F(OutboxTest, ANewerReplyWrittenDuringTheSendKeepsWaiting) {
  WriteFile("crosspt/autoexec/chess1.msd", "Zug 5");
  const Outbox outbox = Outbox::Open();
  // Taken before the replacement below, so it still describes the reply that was sent.
  const WaitingFile file = outbox.Waiting().at(0);
  // QUORAX replaces the waiting reply while its first version is sent.
  WriteFile("crosspt/autoexec/chess1.new", "Zug 5, neu");
  std::filesystem::rename(drive() / "crosspt/autoexec/chess1.new",
                          drive() / "crosspt/autoexec/chess1.msd");
  // The mail did go out, so its .eml is kept. The .msd stays out of sent because the name now
  // belongs to the newer reply.
  EXPECT_EQ(outbox.MarkSent(file, "abc", "Mail"), Moved::kReplaced);
  EXPECT_EQ(ReadFile("crosspt/autoexec/chess1.msd"), "Zug 5, neu");
  EXPECT_EQ(Names("crosspt/autoexec/sent"),
            std::vector<std::string>{"chess1.abc.eml"});
  EXPECT_EQ(outbox.Waiting().at(0).bytes, "Zug 5, neu");
}

// A copy for the Sent folder is marked due before the file moves, also when
// a newer reply keeps the name; it stays due until it is done.
TEST_F(OutboxTest, ACopyForTheSentFolderStaysDueUntilDone) {
  WriteFile("crosspt/autoexec/chess1.msd", "Zug 5");
  WriteFile("crosspt/autoexec/Notiz.MSD", "Hallo");
  const Outbox outbox = Outbox::Open();
  EXPECT_TRUE(outbox.CopiesDue().empty());  // no sent\ yet
  const std::vector<WaitingFile> waiting = outbox.Waiting();
  WriteFile("crosspt/autoexec/chess1.new", "Zug 5, neu");
  std::filesystem::rename(drive() / "crosspt/autoexec/chess1.new",
                          drive() / "crosspt/autoexec/chess1.msd");
  // Notiz.MSD sorts first, so index 1 is chess1.msd, the replaced one.
  EXPECT_EQ(outbox.MarkSent(waiting.at(1), "abc", "Mail 1", SentCopy::kDue),
            Moved::kReplaced);
  EXPECT_EQ(outbox.MarkSent(waiting.at(0), "def", "Mail 2", SentCopy::kDue),
            Moved::kMoved);
  WriteFile("crosspt/autoexec/chess3.msd", "Zug 7");
  // The new chess1.msd is still waiting at index 0, which makes chess3.msd index 1. Without kDue
  // its copy must not appear below.
  EXPECT_EQ(outbox.MarkSent(outbox.Waiting().at(1), "123", "Mail 3"),
            Moved::kMoved);
  const std::vector<DueCopy> due = outbox.CopiesDue();
  ASSERT_EQ(due.size(), 2u);
  // The suffix comes back in small letters although the file was Notiz.MSD; the stem keeps its
  // case and carries the id.
  EXPECT_EQ(due[0].name, "Notiz.msd");
  EXPECT_EQ(due[0].stem, "Notiz.def");
  EXPECT_EQ(ReadFile("crosspt/autoexec/sent/Notiz.def.eml"), "Mail 2");
  EXPECT_EQ(due[0].message_path,
            (drive() / "crosspt/autoexec/sent/Notiz.def.eml").string());
  EXPECT_EQ(due[1].name, "chess1.msd");
  EXPECT_EQ(due[1].stem, "chess1.abc");
  // This ends only the due mark; the message itself stays in sent, as checked at the end.
  outbox.CopyDone(due[1]);
  ASSERT_EQ(outbox.CopiesDue().size(), 1u);
  EXPECT_EQ(outbox.CopiesDue()[0].stem, "Notiz.def");
  EXPECT_TRUE(Exists("crosspt/autoexec/sent/chess1.abc.eml"));
}

TEST_F(OutboxTest, AMissingAutoexecIsAnError) {
  std::filesystem::remove(drive() / "crosspt/autoexec");
  EXPECT_THROW(Outbox::Open().Waiting(), RunError);
}

}  // namespace
}  // namespace qx::post
