// SPDX-License-Identifier: GPL-3.0-or-later
// Times of the Unix clock as the post office writes them, in local time.
#pragma once

#include <string>

namespace qx::post {

enum class DateForm {
  kDayAndTime,  // "14.03.1998 19:42": the lists, the games, the mail's view
  kTextCopy,    // "14.03.1998, 19:42": the text copy's "Datum:", which
                // QUORAX reads
  kDay,         // "14.03.1998": the day of a game's last mail
};

// Empty for 0 (unknown) or a time that cannot be shown.
std::string LocalDate(long long unix_s, DateForm form);

}  // namespace qx::post
