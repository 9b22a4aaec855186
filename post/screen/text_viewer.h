// SPDX-License-Identifier: GPL-3.0-or-later
// A text shown over the whole screen, scrolled with the movement keys (and
// the mouse), left with Esc or Enter: a mail's text, or a game's turns.
#pragma once

#include <string>
#include <vector>

namespace qx::post {

// Shows the title in row 1, the lines in rows 2 to 24 and the keys in row
// 25, until Esc, Enter or a mouse button. Code page 437.
void ShowText(const std::string& title, const std::vector<std::string>& lines);

}  // namespace qx::post
