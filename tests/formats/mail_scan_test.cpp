// SPDX-License-Identifier: GPL-3.0-or-later
// The scans of a received mail for its markers: the invitation as an item,
// the game block's begin line as a whole line.
#include <gtest/gtest.h>

#include "formats/game_block.h"
#include "formats/mail_kind.h"
#include "tests/support/drive_test.h"

namespace qx {
namespace {

using testing::CrLf;

const std::string kMarker = "*** Morvane Quorax: Call NewGame ***";

class MailScanTest : public testing::DriveTest {
 protected:
  MailScanTest() : DriveTest({.name = "qxformats"}) {}
  // Read in pieces and read whole, the scan finds the same and leaves the
  // reader at the same place.
  bool Invitation(const std::string& mail) {
    WriteFile("m.txt", mail);
    TextReader reader("C:\\m.txt");
    const bool found = FindInvitation(reader);
    TextReader whole = TextReader::ReadWhole("C:\\m.txt");
    EXPECT_EQ(FindInvitation(whole), found) << mail;
    EXPECT_EQ(whole.AtEnd(), reader.AtEnd()) << mail;
    if (!reader.AtEnd()) {
      EXPECT_EQ(whole.ReadLine(), reader.ReadLine());
    }
    return found;
  }
  bool DataBlock(const std::string& mail) {
    WriteFile("m.txt", mail);
    TextReader reader("C:\\m.txt");
    return FindDataBlock(reader);
  }
};

TEST_F(MailScanTest, MarkersAreMatchedAsItemOrAsWholeLine) {
  const struct {
    std::string mail;
    bool invitation, data_block;
  } cases[] = {
      {CrLf({"Hallo", kMarker, "x@y"}), true, false},
      {CrLf({" \t " + kMarker + "   ", "x@y"}), true, false},
      {CrLf({kMarker + ", und mehr", "x"}), true, false},
      {CrLf({"\"" + kMarker + "\"", "x"}), true, false},
      {CrLf({"> " + kMarker, "x"}), false, false},
      {CrLf({"*** morvane quorax: call newgame ***", "x"}), false, false},
      {CrLf({"Text", kDatFileBegin, " 0 "}), false, true},
      {std::string(kDatFileBegin) + "\n 0 \n", false, true},
      {CrLf({std::string("  ") + kDatFileBegin}), false, false},
      {CrLf({std::string("> ") + kDatFileBegin}), false, false},
      {CrLf({std::string(kDatFileBegin) + " "}), false, false},
      {CrLf({"nichts"}), false, false},
      {CrLf({"Text", kMarker.substr(0, 10), kMarker.substr(10)}), false, false},
      {CrLf(
           {"\"" + kMarker.substr(0, 10) + "\r\n" + kMarker.substr(10) + "\""}),
       false, false},
      {CrLf({"a,b", "c"}) + kMarker + " \x1a", true, false},
      {CrLf({"a,b", "c"}) + "\x1a" + kMarker, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Invitation(c.mail), c.invitation) << c.mail;
    EXPECT_EQ(DataBlock(c.mail), c.data_block) << c.mail;
  }
}

// The kind the post office tells from a mail's lines is what QUORAX's
// dispatch finds in them: the item reader's quotes and end-of-file mark
// count, and an invitation wins over a block.
TEST(ClassifyLines, TellsWhatTheDispatchFinds) {
  const std::string begin = kDatFileBegin;
  const struct {
    std::vector<std::string> lines;
    MailKind kind;
  } cases[] = {
      {{}, MailKind::kPlain},
      {{""}, MailKind::kPlain},
      {{begin, " 0 "}, MailKind::kGame},
      {{begin, " 0 ", "\"" + kMarker + "\"", "x@y"}, MailKind::kInvitation},
      {{"\"Zitat, " + kMarker, "x@y\""}, MailKind::kPlain},
      {{"Gruss\x1a", begin}, MailKind::kPlain},
      {{" " + begin}, MailKind::kPlain},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyLines(c.lines), c.kind) << TextOfLines(c.lines);
  }
}

}  // namespace
}  // namespace qx
