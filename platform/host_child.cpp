// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_args.h"
#include "platform/machine.h"
#include "platform/tied_process.h"

namespace qx {

// Runs host programs either to completion or beside the caller's loop. RunOnMachine starts a tied
// child and waits for it through the machine. BackgroundChild::Start spawns a child writing into a
// pipe, after which the caller polls ReadAvailable and Ended; Ended succeeds only when the child
// is reaped and ReadAvailable has met the end of the pipe. Reap turns the running state into the
// stored exit status and gives back the child's place in the machine's count of running children.
int RunOnMachine(const std::string& program,
                 const std::vector<std::string>& args) {
  // The machine exists before the spawn, so QUORAX_PC is in the environment.
  Machine& machine = Machine::Get();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  // The game ends with the post office, however that ends.
  const pid_t pid =
      StartTiedProcess(program, argv.data(), ProcessGroup::kParents);
  if (pid < 0) return -1;
  const int status = WaitForTiedProcess(pid, machine);
  return status < 0 ? -1 : ExitStatusOf(status);
}

BackgroundChild::~BackgroundChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; the child must be collected before Reap
    // forgets its pid.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Reap(status);
  }
  if (fd_ >= 0) ::close(fd_);
}

bool BackgroundChild::Start(const std::string& program,
                            const std::vector<std::string>& args,
                            const std::string& input) {
  if (pid_ > 0) return false;
  // The pipe of an earlier child can still be open when its output was not read to the end; what
  // is left in it is dropped.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // The input waits whole in its pipe before the child starts.
  int input_fds[2] = {-1, -1};
  if (!input.empty()) {
    if (::pipe2(input_fds, O_CLOEXEC) != 0) return false;
    // Nothing reads this pipe yet, so the input has to fit in its buffer. Closing the write end
    // afterwards lets the child see the end of its input.
    const bool whole = ::write(input_fds[1], input.data(), input.size()) ==
                       static_cast<ssize_t>(input.size());
    ::close(input_fds[1]);
    if (!whole) {
      ::close(input_fds[0]);
      return false;
    }
  }
  int pipe_fds[2];
  // O_CLOEXEC keeps these descriptors out of the child, while the copies made on 0, 1 and 2 stay
  // open there. A child holding the write end of its own input would never reach the end of it.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    if (input_fds[0] >= 0) ::close(input_fds[0]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input_fds[0] >= 0) {
    posix_spawn_file_actions_adddup2(&actions, input_fds[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  Machine& machine = Machine::Get();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr,
                                  argv.data(), environ);
  // The parent's write end is closed next: while it stayed open, ReadAvailable could not see the
  // end of the output and Ended would stay false.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (input_fds[0] >= 0) ::close(input_fds[0]);
  if (error != 0) {
    ::close(pipe_fds[0]);
    return false;
  }
  ::fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  pid_ = pid;
  fd_ = pipe_fds[0];
  exited_ = false;
  status_ = -1;
  __atomic_add_fetch(&machine.state().children_running, 1, __ATOMIC_SEQ_CST);
  // Records that this object holds one place in the count, so that Reap and CountAsCompanion give
  // it back once.
  counted_ = true;
  return true;
}

void BackgroundChild::CountAsCompanion(bool counted) {
  if (pid_ <= 0 || counted == counted_) return;
  MachineState& state = Machine::Get().state();
  if (counted) {
    __atomic_add_fetch(&state.children_running, 1, __ATOMIC_SEQ_CST);
  } else {
    __atomic_sub_fetch(&state.children_running, 1, __ATOMIC_SEQ_CST);
  }
  counted_ = counted;
}

std::string BackgroundChild::ReadAvailable() {
  std::string out;
  if (fd_ < 0) return out;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // An empty pipe with a live writer gives an error instead of 0, and fd_ then stays open for
    // the next call.
    if (got == 0) {  // every writer has closed its end
      ::close(fd_);
      fd_ = -1;
    }
    return out;
  }
}

void BackgroundChild::Reap(int wait_status) {
  pid_ = -1;
  exited_ = true;
  status_ = ExitStatusOf(wait_status);
  if (counted_ && Machine::Exists()) {
    __atomic_sub_fetch(&Machine::Get().state().children_running, 1,
                       __ATOMIC_SEQ_CST);
  }
  counted_ = false;
}

bool BackgroundChild::Ended(int& status) {
  if (pid_ > 0) {
    int wait_status = 0;
    // WNOHANG gives 0 while the child runs, which matches neither branch below.
    const pid_t done = ::waitpid(pid_, &wait_status, WNOHANG);
    if (done == pid_) {
      Reap(wait_status);
    } else if (done < 0 && errno != EINTR) {
      Reap(0x7f00);  // lost: reads as exit status 127
    }
  }
  // A child can exit with output still in the pipe, so the status is held back until ReadAvailable
  // has closed fd_. After that, repeated calls give the same status.
  if (!exited_ || fd_ >= 0) return false;
  status = status_;
  return true;
}

}  // namespace qx
