// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/date_text.h"

#include "post/mail/local_date.h"

namespace qx::post {

std::string DateText(long long unix_s) {
  std::string text = LocalDate(unix_s, DateForm::kDayAndTime);
  if (text.empty()) return std::string(16, ' ');
  return text;
}

}  // namespace qx::post
