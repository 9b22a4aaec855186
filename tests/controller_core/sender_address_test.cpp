// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/sender_address.h"

#include <gtest/gtest.h>

#include "temp_drive.h"

namespace qx {
namespace {

class SenderAddressTest : public testing::TempDriveTest {};

TEST_F(SenderAddressTest, SenderAddressFromTheMailCopy) {
  const struct {
    const char* mail;
    const char* address;
  } cases[] = {
      {"Absender: hans@example.de (Hans Meier)\r\nText\r\n", "hans@example.de"},
      // The name's comma splits the item after the "(".
      {"ABSENDER:  hans@example.de  (Meier, Hans)\r\n", "hans@example.de"},
      {"absender:x@y.de\r\n", "x@y.de"},
      {"Von Absender ohne Doppelpunkt\r\n", "Von Absender ohne Doppelpunkt"},
      // Without a "(" a later sender item replaces the first.
      {"Absender: a@b.de\r\nText\r\nAbsender: c@d.de\r\n", "c@d.de"},
      // The "(" ends the scan.
      {"Absender: a@b.de (A)\r\nAbsender: c@d.de\r\n", "a@b.de"},
      {"Betreff: nichts\r\n", ""},
  };
  for (const auto& c : cases) {
    WriteFile("mail.txt", c.mail);
    EXPECT_EQ(SenderAddress("C:\\mail.txt"), c.address) << c.mail;
  }
}

}  // namespace
}  // namespace qx
