// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/start_hint.h"

#include "platform/console.h"

namespace qx {

// Prints the German hint to start QUORAX from CrossPoint by its key combination, framed by empty
// lines.
void PrintStartHint() {
  ConsoleLine("");
  ConsoleLine("Starten Sie QUORAX mit der bei der Installation eingestellten");
  ConsoleLine("Tastenkombination von CrossPoint aus.");
  ConsoleLine("");
}

}  // namespace qx
