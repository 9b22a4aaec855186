// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_args.h"

namespace qx {
namespace {

// Runs child programs and reports how they ended, either on the caller's own standard streams or
// through pipes. Both ways build argv from the program and its arguments, spawn, and finish in
// this wait, which starts again when a signal interrupts it and gives -1 on other failures. The
// piped way serves the input and both outputs from one poll loop and waits only after its pipe
// ends are closed, because a child stuck on a full output pipe would never end.
int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return ExitStatusOf(status);
}

// Both ends close on exec; the child gets its end through dup2.
bool MakePipe(int ends[2]) { return ::pipe2(ends, O_CLOEXEC) == 0; }

// Closed ends become -1, so an end may be passed again without harm, and poll skips negative
// descriptors: a finished stream drops out of the loop this way.
void CloseAll(std::initializer_list<int*> fds) {
  for (int* fd : fds) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

// A child that ends without reading all its input must not end this
// process with SIGPIPE; the write then fails with EPIPE instead.
class IgnoredSigpipe {
 public:
  IgnoredSigpipe() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~IgnoredSigpipe() { ::sigaction(SIGPIPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ = {};
};

}  // namespace

int RunHostProgram(const std::string& program,
                   const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(),
                    environ) != 0) {
    return -1;
  }
  return Wait(pid);
}

PipedRun RunHostProgramPiped(const std::string& program,
                             const std::vector<std::string>& args,
                             std::optional<std::string_view> input) {
  PipedRun run;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);

  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  // Without input no pipe is made for it: in stays at -1 and the child keeps the caller's standard
  // input.
  if ((input && !MakePipe(in)) || !MakePipe(out) || !MakePipe(err)) {
    CloseAll({&in[0], &in[1], &out[0], &out[1], &err[0], &err[1]});
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr,
                                     argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its copies of the child's ends. While it held a write end of an output
  // pipe, read would never report the end of the data and the loop would not finish.
  CloseAll({&in[0], &out[1], &err[1]});
  if (spawned != 0) {
    CloseAll({&in[1], &out[0], &err[0]});
    return run;
  }

  // Set up only after the spawn, since an ignored signal stays ignored across exec and the child
  // would inherit it.
  IgnoredSigpipe no_sigpipe;
  // Written only as far as the pipe takes it, while the outputs are read.
  if (in[1] >= 0) ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
  size_t written = 0;
  // Empty input leaves nothing to write, so the child gets its end of file at once.
  if (input && input->empty()) CloseAll({&in[1]});
  char chunk[16384];
  while (in[1] >= 0 || out[0] >= 0 || err[0] >= 0) {
    pollfd fds[3] = {
        {in[1], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (in[1] >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put =
          ::write(in[1], input->data() + written, input->size() - written);
      if (put > 0) written += static_cast<size_t>(put);
      // A partial write keeps the end open: if 65536 of 100000 bytes are taken, the next write
      // starts at offset 65536 with 34464 left. Any error but EINTR and EAGAIN, such as EPIPE,
      // gives up the rest of the input.
      if ((put < 0 && errno != EINTR && errno != EAGAIN) ||
          written == input->size()) {
        CloseAll({&in[1]});
      }
    }
    for (int i = 1; i <= 2; ++i) {
      int& fd = i == 1 ? out[0] : err[0];
      // A hang-up can arrive with data still in the pipe, so it leads to a read like any other
      // event, and only a result of 0 or a real error closes the end.
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLERR | POLLHUP))) continue;
      ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got > 0) {
        (i == 1 ? run.output : run.errors)
            .append(chunk, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        CloseAll({&fd});
      }
    }
  }
  CloseAll({&in[1], &out[0], &err[0]});
  run.status = Wait(pid);
  return run;
}

}  // namespace qx
