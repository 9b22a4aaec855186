#include "platform/machine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/video.h"

namespace qx {

namespace {

constexpr const char* kMachineVariable = "QUORAX_PC";

Machine* g_machine = nullptr;
// The process that created the current machine file; only it removes the
// file (a forked child inherits the object but not the ownership).
pid_t g_creator_pid = 0;
bool g_atexit_registered = false;

void DestroyMachineAtExit() {
  delete g_machine;
  g_machine = nullptr;
}

void RegisterAtExit() {
  if (!g_atexit_registered) {
    std::atexit(DestroyMachineAtExit);
    g_atexit_registered = true;
  }
}

// The creator's file name for the signal handler, which may only unlink.
char g_signal_path[4096];
volatile sig_atomic_t g_signal_pid = 0;

void RemoveFileOnSignal(int signal_number) {
  if (g_signal_pid == ::getpid()) ::unlink(g_signal_path);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// A creator ended by Ctrl+C, a hang-up or kill still removes its file; a
// handler the program installed itself is left alone.
void RemoveFileOnTerminatingSignals(const std::string& path) {
  if (path.size() >= sizeof g_signal_path) return;
  g_signal_pid = 0;
  std::memcpy(g_signal_path, path.c_str(), path.size() + 1);
  g_signal_pid = ::getpid();
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveFileOnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
  }
}

std::string MachineDirectory() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* dir = std::getenv(name);
    struct stat info {};
    if (dir != nullptr && dir[0] != '\0' && ::stat(dir, &info) == 0 &&
        S_ISDIR(info.st_mode) && ::access(dir, W_OK | X_OK) == 0) {
      return dir;
    }
  }
  return "/tmp";
}

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

MachineState* MapFile(int fd, const std::string& path) {
  void* memory = ::mmap(nullptr, sizeof(MachineState), PROT_READ | PROT_WRITE,
                        MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    throw std::runtime_error(SystemError("cannot map machine file", path));
  }
  ::close(fd);
  return static_cast<MachineState*>(memory);
}

}  // namespace

void ResetMachineState(MachineState& state, Clock clock) {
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
  state.mouse_x = 320;
  state.mouse_y = 175;
  state.virtual_time = clock == Clock::kVirtual ? 1 : 0;
}

Machine& Machine::CreateNew(Clock clock) {
  delete g_machine;
  g_machine = nullptr;

  std::string path = MachineDirectory() + "/quorax-pc-" +
                     std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(SystemError("cannot create machine file", path));
  if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, sizeof(MachineState)) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = saved;
    throw std::runtime_error(SystemError("cannot size machine file", path));
  }
  MachineState* state = nullptr;
  try {
    state = MapFile(fd, path);
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
  ResetMachineState(*state, clock);

  auto* machine = new Machine();
  machine->state_ = state;
  machine->path_ = path;
  machine->creator_ = true;
  g_machine = machine;
  g_creator_pid = ::getpid();
  RegisterAtExit();
  RemoveFileOnTerminatingSignals(path);
  ::setenv(kMachineVariable, path.c_str(), 1);
  return *machine;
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
    throw std::runtime_error(SystemError(
        "cannot open the machine file named by QUORAX_PC "
        "(Maschinendatei nicht zu oeffnen)",
        path));
  }
  struct stat info {};
  uint32_t header[3] = {0, 0, 0};
  bool have_header = ::fstat(fd, &info) == 0 &&
                     ::pread(fd, header, sizeof header, 0) == sizeof header;
  if (!have_header || header[0] != kMachineMagic) {
    ::close(fd);
    throw std::runtime_error(
        "the file " + path +
        " named by QUORAX_PC is not a machine file of this system "
        "(keine Maschinendatei)");
  }
  if (header[1] != kMachineVersion || header[2] != sizeof(MachineState) ||
      info.st_size != static_cast<off_t>(sizeof(MachineState))) {
    ::close(fd);
    throw std::runtime_error(
        "machine file " + path + " has version " + std::to_string(header[1]) +
        " (" + std::to_string(header[2]) + " bytes), this program needs version " +
        std::to_string(kMachineVersion) + " (" +
        std::to_string(sizeof(MachineState)) +
        " bytes) (Maschinendatei hat die falsche Version)");
  }
  MachineState* state = MapFile(fd, path);

  auto* machine = new Machine();
  machine->state_ = state;
  machine->path_ = path;
  machine->creator_ = false;
  g_machine = machine;
  RegisterAtExit();
  return *machine;
}

bool Machine::Exists() { return g_machine != nullptr; }

bool Machine::Announced() {
  const char* variable = std::getenv(kMachineVariable);
  return variable != nullptr && *variable != '\0';
}

void Machine::SetFrontEnd(FrontEnd* front_end) { front_end_ = front_end; }

void Machine::Pump() {
  if (front_end_ != nullptr) front_end_->Pump();
  // The window of the run was closed: a companion ends with it.
  if (!creator_ && __atomic_load_n(&state_->closing, __ATOMIC_RELAXED) != 0) {
    std::exit(0);
  }
}

Machine::~Machine() {
  if (state_ != nullptr) ::munmap(state_, sizeof(MachineState));
  if (creator_ && g_creator_pid == ::getpid()) {
    ::unlink(path_.c_str());
    const char* variable = std::getenv(kMachineVariable);
    if (variable != nullptr && path_ == variable) ::unsetenv(kMachineVariable);
  }
}

}  // namespace qx
