// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/screen_window.h"

#include <string>

#include "platform/console.h"
#include "platform/machine.h"

namespace qx::post {

bool ReadyScreen(OpenWindowFunction open_window) {
  // Asked before Machine::Get(), so the answer describes the state this call found.
  const bool own_screen = !Machine::Announced();
  Machine::Get();
  std::string why_not = "es ist kein Fenster gebaut";
  // An announced machine needs no `open_window`; otherwise a null one leaves the default reason
  // standing.
  if (own_screen && (open_window == nullptr || !open_window(&why_not))) {
    ErrorLine("qxpost braucht ein Fenster, aber " + why_not + ".");
    return false;
  }
  return true;
}

}  // namespace qx::post
