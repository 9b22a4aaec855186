// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tied_process.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/machine.h"

namespace qx {

namespace {

struct Start {
  const char* path;
  char* const* argv;
  ProcessGroup group;
  pid_t parent;
  sigset_t mask;        // the caller's signal mask, restored after the start
  uint64_t child_mask;  // the same without SIGTERM, as the kernel takes it
  int exec_error = 0;   // set by the child when the exec failed
};

// The signal action as the kernel takes it: handler, flags, restorer, mask.
struct KernelSignalAction {
  void (*handler)(int);
  unsigned long flags;
  void (*restorer)();
  uint64_t mask;
};

// The child, in the parent's memory until the exec: nothing written but
// the exec error, and only system calls made directly. Library wrappers and
// a sanitizer's hooks would keep their books in the memory the parent goes
// on with (its errno included); so the child is not instrumented either.
__attribute__((no_sanitize("address", "undefined"))) int StartInChild(
    void* data) {
  auto* start = static_cast<Start*>(data);
  if (start->group == ProcessGroup::kOwn) ::syscall(SYS_setpgid, 0, 0);
  const KernelSignalAction default_action{SIG_DFL, 0, nullptr, 0};
  ::syscall(SYS_rt_sigaction, SIGTERM, &default_action, nullptr,
            sizeof(uint64_t));
  ::syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
  // The parent may have ended before the request took effect.
  if (::syscall(SYS_getppid) != start->parent) {
    ::syscall(SYS_exit_group, 127);
  }
  ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &start->child_mask, nullptr,
            sizeof start->child_mask);
  if (::syscall(SYS_execve, start->path, start->argv, environ) != 0) {
    start->exec_error = errno;
  }
  ::syscall(SYS_exit_group, 127);
  return 127;
}

}  // namespace

pid_t StartTiedProcess(const std::string& host_path, char* const argv[],
                       ProcessGroup group) {
  Start start{host_path.c_str(), argv, group, ::getpid(), {}, 0};
  // The child shares this process's memory and runs on a stack of its own
  // until it has started the program, while this thread waits: no page
  // tables are copied, however large this process is, and a failed exec
  // leaves its error in `start`. No handler of this program may run in the
  // child before the exec.
  alignas(64) char child_stack[32 * 1024];
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &start.mask);
  sigset_t child_mask = start.mask;
  sigdelset(&child_mask, SIGTERM);
  static_assert(sizeof child_mask >= sizeof start.child_mask);
  std::memcpy(&start.child_mask, &child_mask, sizeof start.child_mask);
  const pid_t pid = ::clone(StartInChild, child_stack + sizeof child_stack,
                            CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
  const int clone_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &start.mask, nullptr);
  if (pid < 0) {
    errno = clone_error;
    return -1;
  }
  if (start.exec_error != 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    errno = start.exec_error;
    return -1;
  }
  // Set here too, so that the group exists before the caller signals it.
  if (group == ProcessGroup::kOwn) ::setpgid(pid, pid);
  return pid;
}

int WaitForTiedProcess(pid_t pid, Machine& machine) {
  int status = 0;
  if (machine.front_end() == nullptr && machine.creator()) {
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return -1;
    }
    return status;
  }
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (pidfd >= 0 && machine.front_end() != nullptr) {
      machine.front_end()->WaitForChildEnd(pidfd);
      continue;
    }
    machine.Pump();
    if (pidfd >= 0) {
      pollfd ended{pidfd, POLLIN, 0};
      ::poll(&ended, 1, 16);  // about a frame
    } else {
      timespec pause{0, 1000000};
      ::nanosleep(&pause, nullptr);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return status;
}

}  // namespace qx
