// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/end_cleanup.h"
#include "platform/video.h"
#include "platform/xdg_dirs.h"

namespace qx {

namespace {

// Creates, attaches to and tears down the shared memory that holds a machine's state, backed by a
// mapped file whose path is passed on in this environment variable. The first Get in a process
// attaches to the file named there or, with none named, creates one; later calls return the same
// object. The creator holds a shared lock on the file while its object lives, and attaching
// programs test that lock to tell a running machine from a leftover file. The creating process
// removes the file and the variable, others only unmap.
constexpr const char* kMachineVariable = "QUORAX_PC";

Machine* g_machine = nullptr;
// The process that created the current machine file; only it removes the
// file (a forked child inherits the object but not the ownership).
pid_t g_creator_pid = 0;
bool g_atexit_registered = false;

void DestroyMachineAtExit() {
  // A program that attached has nothing to undo: the exit unmaps the file
  // anyway, at less cost than an munmap of its own.
  if (g_machine != nullptr && !g_machine->creator()) return;
  delete g_machine;
  g_machine = nullptr;
}

void RegisterAtExit() {
  if (!g_atexit_registered) {
    std::atexit(DestroyMachineAtExit);
    g_atexit_registered = true;
  }
}

std::string MachineDirectory() {
  // Only absolute paths: the path goes to the children in QUORAX_PC, and a
  // child may run in another directory.
  std::vector<std::string> candidates;
  if (std::optional<std::string> run = XdgBaseDir(XdgDir::kRuntimeDir))
    candidates.push_back(*run);
  if (const char* tmpdir = std::getenv("TMPDIR");
      tmpdir != nullptr && tmpdir[0] == '/') {
    candidates.emplace_back(tmpdir);
  }
  for (const std::string& dir : candidates) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        ::access(dir.c_str(), W_OK | X_OK) == 0) {
      return dir;
    }
  }
  return "/tmp";
}

// The host's reason for a failed call, for the end of a message.
std::string Reason(int error_number) {
  return std::string(" (") + std::strerror(error_number) + ")";
}

MachineState* MapFile(int fd, const std::string& path) {
  void* memory = ::mmap(nullptr, sizeof(MachineState), PROT_READ | PROT_WRITE,
                        MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    // Saved first, because building the message may change errno.
    const int failed = errno;
    throw MachineError("Die Maschinendatei " + path +
                       " ist nicht einzublenden" + Reason(failed));
  }
  return static_cast<MachineState*>(memory);
}

// Reads and checks the header and size of a file named by QUORAX_PC, and
// that the program that made it still runs (it holds a shared lock).
void CheckAttachable(int fd, const std::string& path) {
  const std::string named = "QUORAX_PC nennt ";
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    throw MachineError(named + "keine Maschinendatei: " + path);
  }
  // Magic, version and size are read as the first three 32-bit words of the file, so they have to
  // stay at the start of MachineState in this order.
  uint32_t header[3] = {0, 0, 0};
  if (::pread(fd, header, sizeof header, 0) != sizeof header ||
      header[0] != kMachineMagic) {
    throw MachineError(named + "keine Maschinendatei: " + path);
  }
  if (header[1] != kMachineVersion || header[2] != sizeof(MachineState)) {
    throw MachineError(named + "eine Maschinendatei anderer Version: " + path +
                       " hat Version " + std::to_string(header[1]) + " (" +
                       std::to_string(header[2]) +
                       " Bytes), dieses Programm braucht Version " +
                       std::to_string(kMachineVersion) + " (" +
                       std::to_string(sizeof(MachineState)) + " Bytes)");
  }
  // Tested after the version, so that a file with another layout is reported as another version
  // and not as incomplete.
  if (info.st_size != static_cast<off_t>(sizeof(MachineState))) {
    throw MachineError(named +
                       "eine unvollst\x84ndige Maschinendatei: " + path +
                       " hat " + std::to_string(info.st_size) + " statt " +
                       std::to_string(sizeof(MachineState)) + " Bytes");
  }
  // Failure is the good case here: the exclusive lock is refused while the creator holds its
  // shared one. The kernel drops that lock when the creator's descriptor closes, even after a
  // kill, so getting it means the run is over.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    throw MachineError(named +
                       "die Maschinendatei eines beendeten Laufs: " + path);
  }
}

}  // namespace

void ResetMachineState(MachineState& state, Clock clock) {
  // Whatever is not set below starts at zero; equal key_head and key_tail, for one, mean an empty
  // key ring.
  std::memset(&state, 0, sizeof state);
  state.magic = kMachineMagic;
  state.version = kMachineVersion;
  state.size = sizeof(MachineState);
  state.mode = VideoMode::kText80x25;
  for (auto& row : state.text) {
    for (TextCell& cell : row) cell = TextCell{' ', 7, 0, 0};
  }
  state.cursor_row = 1;
  state.cursor_col = 1;
  state.text_fg = 7;
  state.text_bg = 0;
  state.window_top = 1;
  state.window_bottom = kTextRows;
  LoadStandardDac(state);
  state.mouse_present = 1;
  // The middle of the 640 by 350 mouse range: 640 / 2 = 320 and 350 / 2 = 175.
  state.mouse_x = 320;
  state.mouse_y = 175;
  state.virtual_time = clock == Clock::kVirtual ? 1 : 0;
}

Machine& Machine::CreateNew(Clock clock) {
  // Ends the earlier machine of this process, so references to it must not be used any more.
  delete g_machine;
  g_machine = nullptr;

  const std::string dir = MachineDirectory();
  std::string path =
      dir + "/quorax-pc-" + std::to_string(::getpid()) + "-XXXXXX";
  // Replaces the X's inside path itself, which from here on names the real file.
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    const int failed = errno;
    throw MachineError("Die Maschinendatei ist in " + dir + " nicht anzulegen" +
                       Reason(failed));
  }
  // A sparse file would map fine and then end the program with SIGBUS at
  // the first write that finds no free block.
  int failed = ::fchmod(fd, 0600) != 0 ? errno : 0;
  // posix_fallocate returns its error number instead of setting errno, so both calls can report
  // through the same variable.
  if (failed == 0) failed = ::posix_fallocate(fd, 0, sizeof(MachineState));
  MachineState* state = nullptr;
  try {
    if (failed == ENOSPC || failed == EDQUOT) {
      throw MachineError("Kein Platz f\x81r die Maschinendatei in " + dir +
                         ": " + std::to_string(sizeof(MachineState)) +
                         " Bytes n\x94tig (Festplatte/Diskette voll)");
    }
    if (failed != 0) {
      throw MachineError("Die Maschinendatei " + path + " ist nicht anzulegen" +
                         Reason(failed));
    }
    ::flock(fd, LOCK_SH);
    state = MapFile(fd, path);
  } catch (...) {
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  // Done before the path goes into the environment, so that a program started from here finds a
  // valid header.
  ResetMachineState(*state, clock);

  // The descriptor is handed over and not closed, because the shared lock lasts only as long as it
  // is open.
  Machine& machine = Install(state, path, true, fd);
  g_creator_pid = ::getpid();
  // A creator ended by Ctrl+C, a hang-up or kill still removes its file.
  RemoveAtEnd(path, LeftOver::kFile);
  ::setenv(kMachineVariable, path.c_str(), 1);
  return machine;
}

Machine& Machine::Get() {
  if (g_machine != nullptr) return *g_machine;
  const char* variable = std::getenv(kMachineVariable);
  if (variable == nullptr || variable[0] == '\0') {
    return CreateNew(Clock::kReal);
  }

  std::string path = variable;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const int failed = errno;
    throw MachineError(
        "QUORAX_PC nennt eine Datei, die nicht zu \x94"
        "ffnen ist: " +
        path + Reason(failed));
  }
  MachineState* state = nullptr;
  try {
    CheckAttachable(fd, path);
    state = MapFile(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  // The mapping outlives the closed descriptor, and -1 records that an attached program holds no
  // lock.
  return Install(state, path, false, -1);
}

// Takes over the mapping and, if given, the descriptor; the destructor releases both. It
// overwrites g_machine without deleting it, so callers must make sure that no machine is
// installed.
Machine& Machine::Install(MachineState* state, std::string path, bool creator,
                          int lock_fd) {
  auto* machine = new Machine();
  machine->state_ = state;
  machine->path_ = std::move(path);
  machine->creator_ = creator;
  machine->lock_fd_ = lock_fd;
  g_machine = machine;
  RegisterAtExit();
  return *machine;
}

bool Machine::Exists() { return g_machine != nullptr; }

// Looks only at the variable; whether the file can be attached shows in Get.
bool Machine::Announced() {
  const char* variable = std::getenv(kMachineVariable);
  return variable != nullptr && *variable != '\0';
}

void Machine::SetFrontEnd(FrontEnd* front_end) { front_end_ = front_end; }

void Machine::Pump() {
  if (front_end_ != nullptr) front_end_->Pump();
  // The window of the run was closed: a companion ends with it.
  if (!creator_ && __atomic_load_n(&state_->closing, __ATOMIC_RELAXED) != 0) {
    // The exit handler deletes this very object, so nothing may run after this call.
    std::exit(0);
  }
}

namespace {

void SleepNs(long ns) {
  timespec pause{0, ns};
  // nanosleep writes the time left back into pause, so an interrupted sleep goes on for the
  // remainder only.
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

// The fallback for front ends without an event wait of their own. The timeout only decides whether
// to sleep at all: 50 gives one sleep of 1 ms, 0 gives none, and the caller is expected to poll
// again.
void FrontEnd::WaitForEvent(int timeout_ms) {
  Pump();
  if (timeout_ms > 0) SleepNs(1000000);
}

void FrontEnd::WaitForChildEnd(int pidfd) {
  for (;;) {
    Pump();
    pollfd ended{pidfd, POLLIN, 0};
    if (::poll(&ended, 1, 16) > 0) return;
  }
}

void Machine::WaitForInput(int timeout_ms, long headless_ns) {
  if (front_end_ == nullptr) {
    Pump();
    SleepNs(headless_ns);
    return;
  }
  front_end_->WaitForEvent(timeout_ms);
  // Pumps again after the wait, which also lets a companion notice that the run is closing.
  Pump();
}

Machine::~Machine() {
  if (state_ != nullptr) ::munmap(state_, sizeof(MachineState));
  // The pid test keeps a forked child, which inherits the object with creator_ set, from removing
  // the file its parent still uses.
  if (creator_ && g_creator_pid == ::getpid()) {
    ::unlink(path_.c_str());
    KeepAtEnd(path_);
    const char* variable = std::getenv(kMachineVariable);
    // The variable is cleared only if it still names this machine's file.
    if (variable != nullptr && path_ == variable) ::unsetenv(kMachineVariable);
  }
  // Comes last, so that the creator's file has left its path before the lock is given up.
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

}  // namespace qx
