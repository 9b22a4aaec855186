// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/local_date.h"

#include <glib.h>

namespace qx::post {
namespace {

// Formats a Unix time with GLib, using the pattern chosen here, and frees GLib's date and text
// once the result is copied.
const char* Pattern(DateForm form) {
  switch (form) {
    case DateForm::kDayAndTime:
      return "%d.%m.%Y %H:%M";
    case DateForm::kTextCopy:
      return "%d.%m.%Y, %H:%M";
    case DateForm::kDay:
      return "%d.%m.%Y";
  }
  // Reached only by a value outside the enumerators, which then reads as a day.
  return "%d.%m.%Y";
}

}  // namespace

std::string LocalDate(long long unix_s, DateForm form) {
  if (unix_s == 0) return {};
  GDateTime* date = g_date_time_new_from_unix_local(unix_s);
  if (date == nullptr) return {};
  gchar* text = g_date_time_format(date, Pattern(form));
  std::string result = text != nullptr ? text : "";
  g_free(text);
  g_date_time_unref(date);
  return result;
}

}  // namespace qx::post
