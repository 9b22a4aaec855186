// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_wake.h"

#include <sys/random.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace qx {
namespace {

// The socket's abstract address for a token.
socklen_t WakeAddress(uint64_t token, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // sun_path[0] stays 0: a name in the abstract namespace, no file.
  const int length = std::snprintf(
      address.sun_path + 1, sizeof address.sun_path - 1,
      "quorax-screen-%016llx", static_cast<unsigned long long>(token));
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                static_cast<size_t>(length));
}

void SendWake(uint64_t token) {
  if (token == 0) return;
  // One socket per process, opened at the first wake.
  static int fd = -1;
  if (fd < 0) fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_un address;
  const socklen_t length = WakeAddress(token, address);
  const char byte = 1;
  // A presenter that is gone or has a full queue needs no further wake.
  ::sendto(fd, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL,
           reinterpret_cast<const sockaddr*>(&address), length);
}

}  // namespace

void NoteScreenChange(MachineState& state) {
  // Sequentially consistent against ArmScreenWake: either the presenter
  // sees this change before it sleeps, or this sees it sleeping.
  __atomic_add_fetch(&state.activity, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&state.screen_sleeper, __ATOMIC_SEQ_CST) == 0) return;
  if (__atomic_exchange_n(&state.screen_sleeper, 0u, __ATOMIC_SEQ_CST) == 0)
    return;
  SendWake(__atomic_load_n(&state.screen_wake_token, __ATOMIC_RELAXED));
}

int BindScreenWake(uint64_t& token) {
  const int fd =
      ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  for (int attempt = 0; attempt < 8; ++attempt) {
    token = 0;
    if (::getrandom(&token, sizeof token, 0) != sizeof token) break;
    if (token == 0) continue;
    sockaddr_un address;
    const socklen_t length = WakeAddress(token, address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
      return fd;
    if (errno != EADDRINUSE) break;
  }
  ::close(fd);
  token = 0;
  return -1;
}

bool ArmScreenWake(MachineState& state, uint64_t shown, uint64_t token) {
  __atomic_store_n(&state.screen_wake_token, token, __ATOMIC_SEQ_CST);
  __atomic_store_n(&state.screen_sleeper, 1u, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&state.activity, __ATOMIC_SEQ_CST) == shown) return true;
  DisarmScreenWake(state);
  return false;
}

void DisarmScreenWake(MachineState& state) {
  __atomic_store_n(&state.screen_sleeper, 0u, __ATOMIC_SEQ_CST);
}

void DrainScreenWake(int fd) {
  char buffer[64];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return;
  }
}

}  // namespace qx
