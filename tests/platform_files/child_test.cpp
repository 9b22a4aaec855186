// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/machine.h"
#include "tests/platform_files/scratch_drive.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

// Drive C lies in a host directory whose name a shell would misread.
class ChildTest : public testing::ScratchDrive {
 protected:
  std::string DriveName() const override {
    return "drive c $(touch pwned) ;& `x`";
  }
  void SetUp() override {
    ScratchDrive::SetUp();
    MakeDir("QUORAX");
    std::filesystem::copy_file(QX_ECHO_TAIL, drive() / "QUORAX" / "qxboard");
    out_ = (root() / "echo.out").string();
    ::setenv("QX_ECHO_OUT", out_.c_str(), 1);
    CreateTestMachine();
  }
  std::string Echoed() const {
    std::ifstream in(out_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string out_;
};

TEST_F(ChildTest, TailIsTheSingleArgumentWithItsBlanks) {
  struct Case {
    const char* command_line;
    const char* echoed;
  };
  const Case cases[] = {
      {"C:\\QUORAX\\QXBOARD.EXE  1, 52,3", "1[ 1, 52,3]pc"},
      {"C:\\QUORAX\\QXBOARD.EXE /TEMP  ", "1[/TEMP  ]pc"},
      {"C:\\QUORAX\\QXBOARD.EXE $(x) ;& *", "1[$(x) ;& *]pc"},
      {"C:\\quorax\\qxboard.exe", "0[]pc"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(out_);
    RunChild(c.command_line);
    EXPECT_EQ(Echoed(), c.echoed) << c.command_line;
  }
  EXPECT_EQ(Machine::Get().state().children_running, 0u);
  EXPECT_FALSE(std::filesystem::exists(drive() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// Waiting for a companion that takes its time sleeps until it ends instead
// of waking again and again to look.
TEST_F(ChildTest, WaitingForAChildSleepsUntilItEnds) {
  {
    std::ofstream script(drive() / "QUORAX" / "qxstart");
    script << "#!/bin/sh\nexec sleep 0.3\n";
  }
  std::filesystem::permissions(drive() / "QUORAX" / "qxstart",
                               std::filesystem::perms::owner_all);
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  RunChild("C:\\QUORAX\\QXSTART.EXE /NEWGAME");
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 20);  // a poll every ms made 300
  EXPECT_EQ(Machine::Get().state().children_running, 0u);
}

TEST_F(ChildTest, MissingProgramsAreIgnored) {
  RunChild("C:\\QUORAX\\QXSTART.EXE /QUORAX");
  RunChild("C:\\NODIR\\QXSTART.EXE /QUORAX");
  RunChild("");
  Exec("C:\\QUORAX\\QRXSETUP.EXE");  // returns: nothing to start
  EXPECT_FALSE(std::filesystem::exists(out_));
  EXPECT_EQ(Machine::Get().state().children_running, 0u);
}

// What the start-up check lets through is what RunChild can start.
TEST_F(ChildTest, CheckStartableAcceptsOnlyProgramsTheHostCanStart) {
  namespace fs = std::filesystem;
  auto put = [this](const std::string& name, const std::string& bytes,
                    int mode) {
    std::ofstream(drive() / "QUORAX" / name, std::ios::binary) << bytes;
    fs::permissions(drive() / "QUORAX" / name, fs::perms(mode));
  };
  put("script", "#!/bin/sh\nexit 0\n", 0755);
  put("SCRIPT.TXT", "#!/bin/sh\nexit 0\n", 0644);
  put("text", "QXBOARD /TEMP\r\n", 0755);
  put("short", "#", 0755);
  MakeDir("QUORAX/DIR.EXE");
  const struct {
    const char* program;
    int error;
  } cases[] = {
      {"C:\\QUORAX\\QXBOARD.EXE", 0},  // the binary, by its host name
      {"C:\\QUORAX\\SCRIPT.EXE", 0},
      {"C:\\QUORAX\\SCRIPT.TXT", 53},  // not executable
      {"C:\\QUORAX\\TEXT.EXE", 53},    // executable, but not a program
      {"C:\\QUORAX\\SHORT.EXE", 53},
      {"C:\\QUORAX\\DIR.EXE", 53},
      {"C:\\QUORAX\\QXSTART.EXE", 53},
      {"C:\\NODIR\\QXSTART.EXE", 76},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::ErrorOf([&] { CheckStartable(c.program); }), c.error)
        << c.program;
  }
  // A file the check refuses is one the child run cannot start either; the
  // run goes on and says why on standard error.
  ::testing::internal::CaptureStderr();
  RunChild("C:\\QUORAX\\TEXT.EXE /TEMP");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("/QUORAX/text: nicht startbar"), std::string::npos)
      << said;
  EXPECT_EQ(Machine::Get().state().children_running, 0u);
}

// The program that created the machine hands it back before the exec: the
// new program starts on its own, and no machine file is left behind.
TEST_F(ChildTest, ExecReplacesTheProgram) {
  const std::string machine_file = Machine::Get().path();
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Exec("C:\\QUORAX\\QXBOARD.EXE");
    ::_exit(99);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);  // the echo helper's own exit code
  EXPECT_EQ(Echoed(), "0[]");
  EXPECT_FALSE(std::filesystem::exists(machine_file));
}

TEST(CommandTailTest, JoinsArgumentsWithSingleBlanks) {
  struct Case {
    std::vector<std::string> args;
    const char* tail;
  };
  const Case cases[] = {
      {{}, ""},
      {{" 1, 52,3"}, " 1, 52,3"},
      {{"/TEMP", "x"}, "/TEMP x"},
      {{"", "a"}, " a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandTail(c.args), c.tail);
}

}  // namespace
}  // namespace qx
