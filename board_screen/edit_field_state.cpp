// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/edit_field_state.h"

#include <cstddef>
#include <utility>

#include "board_screen/screen_helpers.h"
#include "platform/keys.h"

namespace qx {

namespace {

// These are ü, Ü, ä, Ä, ö and Ö in code page 437. StepEditField must ask this before its test for
// codes from 32 up, which would otherwise append them.
bool IsIgnoredUmlaut(unsigned char code) {
  switch (code) {
    case 129:
    case 154:
    case 132:
    case 142:
    case 148:
    case 153:
      return true;
    default:
      return false;
  }
}

EditFieldState Finished(EditFieldState state, const std::string& key) {
  state.finished_by = key;
  state.redraw = FieldRedraw::kNothing;
  return state;
}

}  // namespace

EditFieldState StartEditField(std::string text, int width) {
  EditFieldState state;
  // With width 10, a text of 3 characters puts the mark on column 3, and one of 10 puts it on
  // column 9 instead of behind the field. The size is read before the text is moved away below.
  state.mark = text.size() == static_cast<size_t>(width)
                   ? width - 1
                   : static_cast<int>(text.size());
  state.text = std::move(text);
  state.redraw = FieldRedraw::kWhole;
  return state;
}

EditFieldState StepEditField(EditFieldState state, int width,
                             const std::string& key) {
  // One column is kept for the mark. The test for width 0 keeps width - 1 from turning into a huge
  // unsigned number.
  const size_t capacity = width > 0 ? static_cast<size_t>(width - 1) : 0;
  state.redraw = FieldRedraw::kNothing;
  if (key.empty()) return state;
  const unsigned char code = static_cast<unsigned char>(key[0]);
  const bool single = key.size() == 1;

  if (single && IsIgnoredUmlaut(code)) return state;
  if (single && (code == kCodeEnter || code == kCodeTab)) {
    return Finished(std::move(state), key);
  }
  if (ScanCode(key) == kScanHome) {
    state.mark = 0;
    state.redraw = FieldRedraw::kTextAndMark;
    return state;
  }
  if (single && code == kCodeBackspace) {
    // After Home the mark is on column 0, so Backspace removes nothing until End or a typed
    // character moves the mark.
    if (state.mark != 0 && !state.text.empty()) {
      state.text.pop_back();
      state.mark -= 1;
      state.redraw = FieldRedraw::kErased;
    }
    return state;
  }
  if (ScanCode(key) == kScanEnd) {
    state.mark = static_cast<int>(state.text.size());
    state.redraw = FieldRedraw::kWhole;
    return state;
  }
  if (single && code == kCodeEscape) return Finished(std::move(state), key);
  // With width 10 the capacity is 9: a tenth character is not added but the field is shown again,
  // while a start text of 10 or more fails this test and the key does nothing.
  if (single && code >= 32 && state.text.size() <= capacity) {
    if (state.text.size() < capacity) {
      state.text += key;
      state.mark += 1;
    }
    state.redraw = FieldRedraw::kTextAndMark;
    return state;
  }
  if (single && code >= 2 && code <= 6) return Finished(std::move(state), key);
  // Home and End are two characters long too, but have already returned above, so only the other
  // extended keys end the entry.
  if (key.size() == 2) return Finished(std::move(state), key);
  return state;
}

}  // namespace qx
