// SPDX-License-Identifier: GPL-3.0-or-later
// The line "qxpost list" shows for one stored mail.
#pragma once

#include <string>

#include "post/store/store_entry.h"

namespace qx::post {

// "  12  14.03.1998 19:42  Karin Schwarz <k@example.org>  Zug 4, Weiß am Zug",
// in code page 437 and local time. A game mail ends with its turn and the
// side to move, or how its game ended ("Zug 4, Matt, 0-1"), an invitation
// with "Einladung", any other mail with its subject.
std::string MailLine(const StoreEntry& entry);

}  // namespace qx::post
