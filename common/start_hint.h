// SPDX-License-Identifier: GPL-3.0-or-later
// The hint every program prints when started without a command tail.
#pragma once

namespace qx {

// Prints the four lines: empty, "Starten Sie QUORAX mit der bei der
// Installation eingestellten", "Tastenkombination von CrossPoint aus.", empty.
void PrintStartHint();

}  // namespace qx
