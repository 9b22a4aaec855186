// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

using namespace std::string_literals;

// The names stand for the bytes a PC keyboard puts into the ring, which the
// window (tests/window) and the driver's key names produce independently.
TEST(KeyVocabulary, NamesTheKeyboardsBytes) {
  const struct {
    std::string named, bytes;
  } cases[] = {
      {ExtendedKey(kScanUp), "\0H"s},
      {ExtendedKey(kScanDown), "\0P"s},
      {ExtendedKey(kScanLeft), "\0K"s},
      {ExtendedKey(kScanRight), "\0M"s},
      {ExtendedKey(kScanHome), "\0G"s},
      {ExtendedKey(kScanEnd), "\0O"s},
      {ExtendedKey(kScanPageUp), "\0I"s},
      {ExtendedKey(kScanPageDown), "\0Q"s},
      {ExtendedKey(kScanInsert), "\0R"s},
      {ExtendedKey(kScanDelete), "\0S"s},
      {ExtendedKey(kScanF11), "\0\x85"s},
      {ExtendedKey(kScanF12), "\0\x86"s},
      {PointerKey(kScanDown), " P"},
      {kEnterKey, "\r"},
      {kEscapeKey, "\x1b"},
      {kTabKey, "\t"},
      {std::string(1, kCodeEnter), "\r"},
      {std::string(1, kCodeEscape), "\x1b"},
      {std::string(1, kCodeTab), "\t"},
      {std::string(1, kCodeBackspace), "\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.named, c.bytes);
}

// F1 to F10 count up from kScanF1, as the window gives them.
TEST(KeyVocabulary, NamesF1AndBackspace) {
  EXPECT_EQ(ExtendedKey(kScanF1), "\0;"s);
  EXPECT_EQ(ExtendedKey(kScanF1 + 9), "\0D"s);
  EXPECT_EQ(kBackspaceKey, "\b");
}

}  // namespace
}  // namespace qx
