#include "platform/tied_process.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace qx {

namespace {

struct Start {
  const char* path;
  char* const* argv;
  ProcessGroup group;
  pid_t parent;
  sigset_t mask;       // the caller's signal mask, for the program
  int exec_error = 0;  // set by the child when the exec failed
};

// The child, in the parent's memory until the exec: only async-signal-safe
// calls, and nothing written but the exec error.
int StartInChild(void* data) {
  auto* start = static_cast<Start*>(data);
  if (start->group == ProcessGroup::kOwn) ::setpgid(0, 0);
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigaction(SIGTERM, &default_action, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have ended before the request took effect.
  if (::getppid() != start->parent) ::_exit(127);
  sigset_t mask = start->mask;
  sigdelset(&mask, SIGTERM);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::execve(start->path, start->argv, environ);
  start->exec_error = errno;
  ::_exit(127);
}

}  // namespace

pid_t StartTiedProcess(const std::string& host_path, char* const argv[],
                       ProcessGroup group) {
  Start start{host_path.c_str(), argv, group, ::getpid(), {}};
  // The child shares this process's memory and runs on a stack of its own
  // until it has started the program, while this thread waits: no page
  // tables are copied, however large this process is, and a failed exec
  // leaves its error in `start`. No handler of this program may run in the
  // child before the exec.
  alignas(64) char child_stack[32 * 1024];
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &start.mask);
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

}  // namespace qx
