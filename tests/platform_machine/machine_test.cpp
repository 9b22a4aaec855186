// SPDX-License-Identifier: GPL-3.0-or-later
// The machine file: creation, a second process on the same machine, and
// attaching to a file of another layout.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {
namespace {

// Checks the file that holds the machine's state and lets several processes share one screen and
// keyboard. The test process creates a machine, which puts its path into QUORAX_PC; RunPeer then
// starts a second program that inherits the variable, attaches and acts, and the test looks for
// the effect in its own view. Other tests cover who removes the file, and what a peer says when it
// cannot attach. CreateNew replaces the process's current machine, so each test starts with a
// fresh one.
struct PeerResult {
  int exit_code = -1;
  std::string output;  // standard output and standard error
};

// Runs the peer program with QUORAX_PC as this process has it.
PeerResult RunPeer(const std::string& arguments) {
  PeerResult result;
  // Standard error is folded into the pipe, because the peer reports a failed attach there and the
  // tests search that text.
  std::string command =
      std::string(QX_MACHINE_PEER) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  size_t n = 0;
  // Read to the end before pclose, so that the peer can write all its output and is not cut off by
  // a closed pipe.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, n);
  int status = ::pclose(pipe);
  // A peer ended by a signal gives -1, the same as one that could not be run.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

TEST(MachineFile, IsPrivateSizedAndNamedInTheEnvironment) {
  Machine& machine = Machine::CreateNew(Clock::kVirtual);
  // A copy, since the path is still needed after CreateNew has replaced this machine.
  const std::string first = machine.path();
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(static_cast<size_t>(info.st_size), sizeof(MachineState));
  ASSERT_NE(std::getenv("QUORAX_PC"), nullptr);
  EXPECT_EQ(std::string(std::getenv("QUORAX_PC")), first);
  EXPECT_TRUE(machine.creator());
  EXPECT_EQ(machine.state().magic, kMachineMagic);
  EXPECT_EQ(machine.state().mode, VideoMode::kText80x25);

  // A new machine replaces the old one, whose file goes with it.
  Machine& second = Machine::CreateNew(Clock::kVirtual);
  EXPECT_FALSE(FileExists(first));
  EXPECT_TRUE(FileExists(second.path()));
  EXPECT_EQ(std::string(std::getenv("QUORAX_PC")), second.path());
}

TEST(MachineFile, CreatorRemovesItAtExitAndAnAttachedProgramDoesNot) {
  PeerResult created = RunPeer("create");
  ASSERT_EQ(created.exit_code, 0) << created.output;
  // The peer prints the path as its first line. RunPeer returns only after the peer has ended, so
  // its cleanup at exit is already done when the file is looked for.
  std::string path = created.output.substr(0, created.output.find('\n'));
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(FileExists(path)) << path;

  Machine& machine = Machine::CreateNew(Clock::kVirtual);
  // The peer attached here did not create the machine, so its exit must leave the file in place.
  ASSERT_EQ(RunPeer("key x").exit_code, 0);
  EXPECT_TRUE(FileExists(machine.path()));
}

TEST(MachineFile, CreatorKilledByASignalStillRemovesIt) {
  // RunPeer would not do here: it reads until the peer ends, and this peer waits to be killed.
  // Spawning it directly also gives the pid to signal.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child needs only the write end, which is now its standard output.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char program[] = QX_MACHINE_PEER;
  char command[] = "create-and-wait";
  char* argv[] = {program, command, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  // The peer prints the path once its machine exists, so waiting for the newline keeps the signal
  // from arriving too early.
  std::string path;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') path += c;
  ::close(out[0]);
  ASSERT_TRUE(FileExists(path)) << path;
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The peer must still die of SIGTERM itself: cleaning up and then exiting normally would hide
  // the cause from its parent.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(FileExists(path));
}

TEST(MachineFile, SecondProcessDrawsPrintsAndTypesOnTheSameScreen) {
  Machine::CreateNew(Clock::kVirtual);
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  // A known background: after the peer sets its one pixel to 12, the neighbour must still be 3,
  // which a cleared screen would not give.
  FillRect(0, 0, 639, 349, 3);

  PeerResult drawn = RunPeer("draw 17 23 12");
  ASSERT_EQ(drawn.exit_code, 0) << drawn.output;
  EXPECT_EQ(GetPixel(17, 23), 12);
  EXPECT_EQ(GetPixel(18, 23), 3) << "the picture was kept";

  ASSERT_EQ(RunPeer("print 24 10 Zug").exit_code, 0);
  EXPECT_EQ(ReadCellCharacter(24, 10), 'Z');
  // Three letters from column 10 on: Z in 10, u in 11, g in 12.
  EXPECT_EQ(ReadCellCharacter(24, 12), 'g');

  ASSERT_EQ(RunPeer("key ab").exit_code, 0);
  EXPECT_EQ(ReadKeyNoWait(), "a");
  EXPECT_EQ(ReadKeyNoWait(), "b");
}

TEST(MachineFile, AttachingToAnotherLayoutFailsNamingFileAndVersions) {
  struct Case {
    const char* what;
    uint32_t magic, version, size;
    std::string expected;
  };
  // Each case spoils one header field and leaves the other two right, so the message can be traced
  // to that field.
  const Case cases[] = {
      {"newer version", kMachineMagic, kMachineVersion + 1,
       sizeof(MachineState),
       "hat Version " + std::to_string(kMachineVersion + 1) + " (" +
           std::to_string(sizeof(MachineState)) +
           " Bytes), dieses Programm braucht Version " +
           std::to_string(kMachineVersion)},
      {"other size", kMachineMagic, kMachineVersion, 1234, "1234 Bytes"},
      {"no machine file", 0x12345678u, kMachineVersion, sizeof(MachineState),
       "keine Maschinendatei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine& machine = Machine::CreateNew(Clock::kVirtual);
    // The header is changed in the shared state itself, so the peer finds the altered values when
    // it attaches.
    machine.state().magic = c.magic;
    machine.state().version = c.version;
    machine.state().size = c.size;
    PeerResult result = RunPeer("draw 1 1 1");
    EXPECT_EQ(result.exit_code, 3) << result.output;
    EXPECT_NE(result.output.find(machine.path()), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos)
        << result.output;
    // Made valid again before the next round replaces this machine.
    machine.state().magic = kMachineMagic;
    machine.state().version = kMachineVersion;
    machine.state().size = sizeof(MachineState);
  }
}

TEST(MachineFile, AMissingFileNamedByTheVariableFails) {
  Machine::CreateNew(Clock::kVirtual);
  // Copied, because the setenv below may invalidate the string getenv points to.
  std::string saved = std::getenv("QUORAX_PC");
  ::setenv("QUORAX_PC", "/nonexistent/quorax-pc", 1);
  PeerResult result = RunPeer("draw 1 1 1");
  ::setenv("QUORAX_PC", saved.c_str(), 1);
  // Code 3 is a failed attach. Had the peer quietly created a machine of its own instead, it would
  // have ended with 4.
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_NE(result.output.find("/nonexistent/quorax-pc"), std::string::npos);
}

// Counts the calls the machine makes, without showing or sounding anything.
class CountingFrontEnd : public FrontEnd {
 public:
  void Pump() override { ++pumps; }
  void Beep() override { ++beeps; }
  int pumps = 0;
  int beeps = 0;
};

TEST(MachineFile, WaitsPumpTheFrontEndAndTheBellReachesIt) {
  Machine& machine = Machine::CreateNew(Clock::kVirtual);
  CountingFrontEnd front_end;
  machine.SetFrontEnd(&front_end);
  EXPECT_EQ(ReadKeyNoWait(), "");
  WaitRetrace();
  WaitSeconds(0.5);
  Beep();
  Beep();
  // The front end is a local object, so it is detached before it goes out of scope.
  machine.SetFrontEnd(nullptr);
  // At least one pump each for the key poll, the retrace and the timed wait; a wait may pump more
  // often, so only the lower bound is fixed.
  EXPECT_GE(front_end.pumps, 3);
  EXPECT_EQ(front_end.beeps, 2);
  // The bell is also counted apart from the front end, and both counts must agree.
  EXPECT_EQ(BeepCount(), 2u);
}

}  // namespace
}  // namespace qx
