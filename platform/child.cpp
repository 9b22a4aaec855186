// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/tied_process.h"

namespace qx {
namespace {

struct CommandLine {
  std::string program;
  std::string tail;
  bool has_tail = false;
};

// The program name ends at the first blank; the rest, leading blanks kept,
// is the tail.
CommandLine Split(std::string_view command_line) {
  CommandLine result;
  size_t blank = command_line.find(' ');
  result.program = std::string(command_line.substr(0, blank));
  if (blank != std::string_view::npos) {
    result.tail = std::string(command_line.substr(blank + 1));
    result.has_tail = true;
  }
  return result;
}

std::vector<char*> Arguments(std::string& program, CommandLine& line) {
  std::vector<char*> argv{program.data()};
  if (line.has_tail) argv.push_back(line.tail.data());
  argv.push_back(nullptr);
  return argv;
}

// True when the kernel can start the file: executable, and an ELF binary or
// a script naming its interpreter.
bool IsStartable(const std::string& host) {
  if (::access(host.c_str(), X_OK) != 0) return false;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[4] = {};
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got >= 4 && std::memcmp(head,
                              "\x7f"
                              "ELF",
                              4) == 0)
    return true;
  return got >= 2 && head[0] == '#' && head[1] == '!';
}

}  // namespace

void CheckStartable(std::string_view dos_program) {
  std::optional<std::string> program = ResolveProgram(dos_program);
  // A missing directory on the way throws 76 while resolving.
  if (!program)
    throw RunError(ErrorNo::kFileNotFound, ResolveDosPath(dos_program));
  CheckReadable(*program);
  if (!IsStartable(*program)) {
    throw RunError(ErrorNo::kFileNotFound,
                   *program + ": kein startbares Programm");
  }
}

void RunChild(std::string_view command_line) {
  CommandLine line = Split(command_line);
  if (line.program.empty()) return;
  std::optional<std::string> program = ResolveProgram(line.program);
  if (!program) {
    ErrorLine(line.program + ": Programm nicht gefunden");
    return;
  }

  // The machine must exist before the spawn: it puts QUORAX_PC into the
  // environment the child inherits.
  Machine& machine = Machine::Get();
  uint32_t* running = &machine.state().children_running;
  std::vector<char*> argv = Arguments(*program, line);

  __atomic_add_fetch(running, 1, __ATOMIC_SEQ_CST);
  const pid_t pid =
      StartTiedProcess(*program, argv.data(), ProcessGroup::kParents);
  if (pid < 0) {
    const int error = errno;
    __atomic_sub_fetch(running, 1, __ATOMIC_SEQ_CST);
    ErrorLine(*program + ": nicht startbar (" + std::strerror(error) + ")");
    return;
  }
  WaitForTiedProcess(pid, machine);
  __atomic_sub_fetch(running, 1, __ATOMIC_SEQ_CST);
}

void Exec(std::string_view dos_program) {
  CommandLine line = Split(dos_program);
  if (line.program.empty()) return;
  std::optional<std::string> program = ResolveProgram(line.program);
  if (!program) return;
  std::vector<char*> argv = Arguments(*program, line);
  // No exit handler runs across exec: the machine this process created
  // would outlive it, and the new program would attach to a screen that
  // nobody shows. It starts on its own instead.
  std::string machine_file;
  if (Machine::Exists() && Machine::Get().creator()) {
    machine_file = Machine::Get().path();
    ::unsetenv("QUORAX_PC");
  }
  if (!machine_file.empty()) ::unlink(machine_file.c_str());
  ::execve(program->c_str(), argv.data(), environ);
  // The program could not be started: the machine file is gone, but the
  // mapping stays valid for the rest of this run.
}

std::string CommandTail(const std::vector<std::string>& operands) {
  std::string tail;
  for (size_t i = 0; i < operands.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += operands[i];
  }
  return tail;
}

}  // namespace qx
