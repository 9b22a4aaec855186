// SPDX-License-Identifier: GPL-3.0-or-later
// The message files QUORAX leaves: their form, who they go to, and the
// Message-ID that their content gives.
#include "post/outbox/message_file.h"

#include <gtest/gtest.h>

namespace qx::post {
namespace {

TEST(MessageFile, ReadsRecipientSubjectAndTextFromLineFive) {
  const MessageFile file = ParseMessageFile(
      "Empfaenger: bob@quorax.test\r\nBetreff: Quorax 1.0 Datfile, Zug "
      "5\r\n\r\n\r\n"
      "*** QUORAX DatFile Begin ***\r\n 1 \r\nSch\x94n\r\n\r\n");
  EXPECT_TRUE(file.readable);
  EXPECT_EQ(file.recipient, "bob@quorax.test");
  EXPECT_EQ(file.subject, "Quorax 1.0 Datfile, Zug 5");
  // The trailing blanks of " 1 " and the final empty line are text.
  EXPECT_EQ(file.text, (std::vector<std::string>{"*** QUORAX DatFile Begin ***",
                                                 " 1 ", "Sch\x94n", ""}));
  // Bare LF ends a line as well as CR LF does. The line end of "x" adds no empty line after it.
  EXPECT_EQ(ParseMessageFile("Empfaenger: a@b\nBetreff: s\n\n\nx\n").text,
            std::vector<std::string>{"x"});
}

TEST(MessageFile, TellsAddressesFromBoardsAndNobody) {
  struct Case {
    const char* line1;
    bool readable;
    Recipient kind;
  };
  // An address needs something before its @ and must stand alone. A blank recipient still leaves
  // the file readable; another keyword does not.
  const Case cases[] = {
      {"Empfaenger: bob@quorax.test", true, Recipient::kMailAddress},
      {"Empfaenger:   k.schwarz@mail.example.org  ", true,
       Recipient::kMailAddress},
      {"Empfaenger: /VISTA/SCHACHMATT/PARTIEN", true, Recipient::kBoard},
      {"Empfaenger: /Z-NETZ/ALT/SCHACH", true, Recipient::kBoard},
      {"Empfaenger: FIDO/SCHACH.GER", true, Recipient::kBoard},
      {"Empfaenger: a@b, c@d", true, Recipient::kBoard},
      {"Empfaenger: @quorax.test", true, Recipient::kBoard},
      {"Empfaenger: ", true, Recipient::kMissing},
      {"Empfaenger:", true, Recipient::kMissing},
      {"An: bob@quorax.test", false, Recipient::kMissing},
  };
  for (const Case& c : cases) {
    const MessageFile file = ParseMessageFile(
        std::string(c.line1) + "\r\nBetreff: x\r\n\r\n\r\ny\r\n");
    EXPECT_EQ(file.readable, c.readable) << c.line1;
    EXPECT_EQ(file.kind, c.kind) << c.line1;
  }
  EXPECT_FALSE(ParseMessageFile("Empfaenger: a@b\r\n").readable);
  EXPECT_FALSE(ParseMessageFile("").readable);
}

TEST(MessageFile, MessageIdFollowsTheContentAlone) {
  const std::string a = "Empfaenger: b@x\r\nBetreff: Zug 5\r\n\r\n\r\nA\r\n";
  const std::string b = "Empfaenger: b@x\r\nBetreff: Zug 5\r\n\r\n\r\nB\r\n";
  const std::string id = MessageIdOf(a, "alice@quorax.test");
  EXPECT_EQ(id, MessageIdOf(a, "alice@quorax.test"));
  EXPECT_NE(id, MessageIdOf(b, "alice@quorax.test"));
  EXPECT_EQ(id.substr(id.find('@')), "@quorax.test");
  // "qx.", 32 characters made from the content, then the sender's domain.
  EXPECT_EQ(id.size(), std::string("qx.@quorax.test").size() + 32);
  // No @ at all, or a domain that would break the header, gives the fixed fallback domain.
  for (const char* odd : {"", "ohne-at", "x@bad domain>"}) {
    const std::string fallback = MessageIdOf(a, odd);
    EXPECT_EQ(fallback.substr(fallback.find('@')), "@qxpost.invalid") << odd;
  }
}

}  // namespace
}  // namespace qx::post
