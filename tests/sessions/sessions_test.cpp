// SPDX-License-Identifier: GPL-3.0-or-later
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/drive_test.h"

namespace qx::testing {
namespace {

// Two sessions run as processes of their own on one drive C.
class SessionsTest : public DriveTest {
 protected:
  SessionsTest() : DriveTest({.name = "qxsessions", .machine = false}) {}

  // Starts a worker with the arguments; its process id.
  static pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QX_SESSION_WORKER};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, QX_SESSION_WORKER, nullptr, nullptr,
                            pointers.data(), environ),
              0);
    return pid;
  }
  static int ExitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

// Both sessions send at the same moment, round after round, each a new game
// from number 1 on: every reply ends in a file of its own, and names held by
// a directory or a pipe are passed over and left as they are.
TEST_F(SessionsTest, RepliesSentAtOnceNeverEndAsOneFile) {
  constexpr int kRounds = 150;
  const std::filesystem::path autoexec = drive() / "XP" / "Autoexec";
  MakeDir("XP/Autoexec/chess3.msd");
  ASSERT_EQ(::mkfifo((autoexec / "chess7.msd").c_str(), 0600), 0);
  const pid_t a = Start({"replies", std::to_string(kRounds), "a"});
  const pid_t b = Start({"replies", std::to_string(kRounds), "b"});
  EXPECT_EQ(ExitCode(a), 0);
  EXPECT_EQ(ExitCode(b), 0);

  std::map<std::string, int> messages;  // the message line of each reply
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(autoexec)) {
    const std::string name = entry.path().filename().string();
    if (name == "chess3.msd") {
      EXPECT_TRUE(entry.is_directory());
      continue;
    }
    if (name == "chess7.msd") {
      EXPECT_TRUE(entry.is_fifo());
      continue;
    }
    ++files;
    const std::string text = ReadFile("XP/Autoexec/" + name);
    // Header, begin line, announcement, then the message line.
    size_t pos = 0;
    for (int line = 0; line < 6; ++line) pos = text.find("\r\n", pos) + 2;
    messages[text.substr(pos, text.find("\r\n", pos) - pos)] += 1;
  }
  EXPECT_EQ(files, 2 * kRounds);
  EXPECT_EQ(messages.size(), 2u * kRounds);
  for (const auto& [message, count] : messages) EXPECT_EQ(count, 1) << message;
}

// Both sessions hand boards to their QXBOARD through C:\QUORAX.tmp at the
// same moment, round after round: each screen shows its own board only.
TEST_F(SessionsTest, BoardHandOversOnOneDriveStayApart) {
  MakeDir("QX");
  std::filesystem::create_symlink(QX_QXBOARD, drive() / "QX" / "qxboard");
  WriteConfig(Config{"C:\\XP\\", "user@example.org", "User", "C:\\QX\\", ""});
  WriteSettings("QX", Settings{});
  constexpr int kRounds = 60;
  const pid_t a = Start({"boards", std::to_string(kRounds), "1", "64"});
  const pid_t b = Start({"boards", std::to_string(kRounds), "64", "1"});
  EXPECT_EQ(ExitCode(a), 0) << "rounds with a wrong board in session a";
  EXPECT_EQ(ExitCode(b), 0) << "rounds with a wrong board in session b";
  EXPECT_FALSE(Exists("QUORAX.tmp"));
}

}  // namespace
}  // namespace qx::testing
