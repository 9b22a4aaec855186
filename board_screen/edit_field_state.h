// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line entry field's state and what a key does to it; EditField
// (screen_helpers.h) shows the field and reads the keys.
#pragma once

#include <string>

namespace qx {

// What of the field a key asks to show again.
enum class FieldRedraw {
  kNothing,
  kTextAndMark,  // the text, then the mark at its column
  // As kTextAndMark, then a dot in the column after the mark (where the last
  // character stood) and a blank in the column after the field.
  kErased,
  kWhole,  // the field's dots, the text and the mark
};

struct EditFieldState {
  std::string text;
  int mark = 0;  // the mark's column, counted from the field's first (0)
  // The key that ended the entry: Enter, Tab, Esc, codes 2..6 or an extended
  // key other than Home and End; empty while the entry goes on.
  std::string finished_by;
  FieldRedraw redraw = FieldRedraw::kWhole;
};

// The field of `width` columns (at most width - 1 characters typed) as it
// opens on the text: the mark after the text, or on the last column when
// the text fills the field.
EditFieldState StartEditField(std::string text, int width);

// One key: Home puts the mark on the first column, End after the text;
// Backspace drops the last character while the mark is not on the first
// column; a character from code 32 up (the six umlauts excepted, which are
// ignored) is appended while there is room. Keys that finish the entry set
// finished_by; the text stays as it is.
EditFieldState StepEditField(EditFieldState state, int width,
                             const std::string& key);

}  // namespace qx
