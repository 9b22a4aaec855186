// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qx {
namespace {

// The signal handler may only read fixed storage and call async-signal-safe
// functions; a slot is filled before it is marked in use.
struct Slot {
  char path[4096];
  LeftOver kind;
  pid_t owner;
  volatile sig_atomic_t in_use;
};

// With all slots taken by this process, a further registration is dropped without notice.
constexpr int kSlots = 8;
Slot g_slots[kSlots];
bool g_hooks_installed = false;

// The entries of a directory without opendir (which allocates): the raw
// getdents64 records, each file unlinked relative to the directory.
void RemoveDirectory(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        // struct linux_dirent64: ino (8), off (8), reclen (2), type (1), name.
        unsigned short record = 0;
        std::memcpy(&record, buffer + at + 16, sizeof record);
        const char* name = buffer + at + 19;
        const bool dot =
            name[0] == '.' &&
            (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
        if (!dot) ::unlinkat(fd, name, 0);
        // A zero record length would never advance the offset, so it ends the pass over this
        // buffer.
        if (record == 0) break;
        at += record;
      }
    }
    ::close(fd);
  }
  ::rmdir(path);
}

void RemoveAll() {
  const pid_t self = ::getpid();
  for (Slot& slot : g_slots) {
    // A forked child inherits both the slots and the hooks; the owner test keeps it from deleting
    // its parent's files.
    if (slot.in_use == 0 || slot.owner != self) continue;
    if (slot.kind == LeftOver::kFile) {
      ::unlink(slot.path);
    } else {
      RemoveDirectory(slot.path);
    }
    slot.in_use = 0;
  }
}

void RemoveOnSignal(int signal_number) {
  // After the cleanup the default action is restored and the signal raised again. It is blocked
  // while this handler runs, so it takes effect on return and the parent sees a death by signal.
  RemoveAll();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void InstallHooks() {
  if (g_hooks_installed) return;
  g_hooks_installed = true;
  std::atexit(RemoveAll);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    // An ignored signal is left alone as well as a handled one, so a process started with SIGHUP
    // ignored goes on ignoring it.
    if (current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    // All three signals are blocked during the handler, so a second one cannot interrupt the
    // removal halfway.
    sigemptyset(&action.sa_mask);
    for (int other : {SIGINT, SIGTERM, SIGHUP})
      sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void RemoveAtEnd(const std::string& host_path, LeftOver kind) {
  // The size must stay below the array's to leave room for the terminator: at most 4095 bytes.
  if (host_path.empty() || host_path.size() >= sizeof Slot::path) return;
  InstallHooks();
  for (Slot& slot : g_slots) {
    // Slots in use under another process id were copied by a fork and are free for reuse here.
    if (slot.in_use != 0 && slot.owner == ::getpid()) continue;
    slot.in_use = 0;
    std::memcpy(slot.path, host_path.c_str(), host_path.size() + 1);
    slot.kind = kind;
    slot.owner = ::getpid();
    slot.in_use = 1;
    return;
  }
}

void KeepAtEnd(const std::string& host_path) {
  for (Slot& slot : g_slots) {
    if (slot.in_use != 0 && slot.owner == ::getpid() &&
        host_path == slot.path) {
      slot.in_use = 0;
    }
  }
}

}  // namespace qx
