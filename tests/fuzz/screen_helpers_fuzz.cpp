// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary keys for the entry field and arbitrary arguments for large text.
// The first byte chooses: even, the entry field at a column and width from
// the next two bytes, with the rest as its start text (up to the first 0)
// followed by the keys; odd, DrawLargeText with position, scale, style and
// gaps from the next bytes and the rest as its text.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "board_screen/screen_helpers.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace {

struct Screen {
  Screen() {
    qx::CreateTestMachine();
    qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
  }
};

void FuzzEditField(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const int column = 1 + data[0] % 80;
  const int width = data[1] % 90;
  std::string text;
  size_t i = 2;
  for (; i < size && data[i] != 0; ++i) text += static_cast<char>(data[i]);
  qx::ClearKeys();
  // The key ring holds 256 bytes; keep room for the finishing Enter.
  for (++i; i < size && i < 240; ++i) qx::PushKey(data[i]);
  qx::PushKey(13);
  std::string key;
  qx::EditField(25, column, width, 15, 3, text, key);
}

void FuzzLargeText(const uint8_t* data, size_t size) {
  if (size < 8) return;
  const int x = static_cast<int16_t>(data[0] | data[1] << 8) % 1000;
  const int y = static_cast<int16_t>(data[2] | data[3] << 8) % 1000;
  const int scale = data[4] % 12;
  const int style = data[5] % 6;
  const int column_gap = data[6] % 14;
  const int row_gap = data[7] % 14;
  const std::string text(reinterpret_cast<const char*>(data) + 8,
                         size - 8 > 40 ? 40 : size - 8);
  qx::DrawLargeText(
      x, y, text, 15,
      {.scale = scale,
       .style = style,
       .column_gap = column_gap,
       .row_gap = row_gap,
       .line_pattern = static_cast<int16_t>(data[6] << 8 | data[7])});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Screen screen;
  if (size == 0) return 0;
  if ((data[0] & 1) == 0) {
    FuzzEditField(data + 1, size - 1);
  } else {
    FuzzLargeText(data + 1, size - 1);
  }
  return 0;
}
