// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a progress line that replaces itself twice and is cleared,
// then a last line, all on standard error, as a long fetch shows them.
#include "platform/console.h"

int main() {
  qx::ErrorProgress("Abholen: 1 von 20 Mails (5 %)");
  qx::ErrorProgress("Abholen: 20 von 20");
  qx::ErrorProgress("");
  qx::ErrorLine("fertig");
  return 0;
}
