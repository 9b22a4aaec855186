// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/date_text.h"

#include <glib.h>

namespace qx::post {

std::string DateText(long long unix_s) {
  std::string unknown(16, ' ');
  if (unix_s == 0) return unknown;
  GDateTime* date = g_date_time_new_from_unix_local(unix_s);
  if (date == nullptr) return unknown;
  gchar* text = g_date_time_format(date, "%d.%m.%Y %H:%M");
  std::string result = text != nullptr ? text : unknown;
  g_free(text);
  g_date_time_unref(date);
  return result;
}

}  // namespace qx::post
