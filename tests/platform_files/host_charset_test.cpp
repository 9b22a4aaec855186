// SPDX-License-Identifier: GPL-3.0-or-later
// German text at the host: code page 437 in the locale's character set and
// back, with ASCII where a character set lacks a character; and when a
// progress line may use a carriage return or an escape code.
#include "platform/host_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace qx {
namespace {

constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kLatin1 = "ISO-8859-1";
constexpr const char* kAscii = "ANSI_X3.4-1968";  // C and POSIX

TEST(HostCharsetTest, Cp437InEachCharset) {
  struct Case {
    const char* cp437;
    const char* utf8;
    const char* latin1;
    const char* ascii;
  };
  const Case cases[] = {
      {"Sie d\x81rfen", "Sie d\xC3\xBCrfen", "Sie d\xFCrfen", "Sie duerfen"},
      {"\x8E"
       "rger \x99l \x9A"
       "ber",
       "\xC3\x84rger \xC3\x96l \xC3\x9C"
       "ber",
       "\xC4rger \xD6l \xDC"
       "ber",
       "Aerger Oel Ueber"},
      {"Gr\xE1\x94\x9F", "Gr\xC3\x9F\xC3\xB6\xC6\x92",
       "Gr\xDF\xF6"
       "f",
       "Grssoef"},
      {"Patt, \xAB-\xAB", "Patt, \xC2\xBD-\xC2\xBD", "Patt, \xBD-\xBD",
       "Patt, 1/2-1/2"},
      // The screen's marks and box lines have no place in Latin-1.
      {"\x10Zug\x11 \xC4\xC4 \xFE",
       "\xE2\x96\xBAZug\xE2\x97\x84 \xE2\x94\x80"
       "\xE2\x94\x80 \xE2\x96\xA0",
       ">Zug< -- #", ">Zug< -- #"},
      {"a\tb\r\n", "a\tb\r\n", "a\tb\r\n", "a\tb\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToCharset(c.cp437, kUtf8), c.utf8) << c.ascii;
    EXPECT_EQ(Cp437ToCharset(c.cp437, kLatin1), c.latin1) << c.ascii;
    EXPECT_EQ(Cp437ToCharset(c.cp437, kAscii), c.ascii) << c.ascii;
  }
  // A character set iconv does not know: ASCII, so that nothing is lost
  // unreadably.
  EXPECT_EQ(Cp437ToCharset("d\x81rfen", "NO-SUCH-CHARSET"), "duerfen");
}

TEST(HostCharsetTest, LocaleTextIntoCp437) {
  struct Case {
    const char* text;
    const char* charset;
    const char* cp437;
  };
  const Case cases[] = {
      {"M\xC3\xBCller", kUtf8, "M\x81ller"},
      {"M\xFCller", kLatin1, "M\x81ller"},
      {"M\xFCller \xA4", kLatin1, "M\x81ller ?"},  // ¤ has no code
      {"M\xFCller", kAscii, "M?ller"},
      {"Hans", kAscii, "Hans"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharsetToCp437(c.text, c.charset), c.cp437) << c.cp437;
  EXPECT_EQ(CharsetToUtf8("\xFC", kLatin1), "\xC3\xBC");
}

TEST(ProgressFormTest, OnlyATerminalAndEscapeCodesOnlyWhereTermHasThem) {
  struct Case {
    bool terminal;
    const char* term;
    ProgressForm form;
  };
  const Case cases[] = {
      {false, "xterm-256color", ProgressForm::kNone},
      {false, nullptr, ProgressForm::kNone},
      {true, "xterm-256color", ProgressForm::kErase},
      {true, "linux", ProgressForm::kErase},
      {true, "dumb", ProgressForm::kBlank},
      {true, "", ProgressForm::kBlank},
      {true, nullptr, ProgressForm::kBlank},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressFormOf(c.terminal, c.term), c.form)
        << c.terminal << " " << (c.term == nullptr ? "(unset)" : c.term);
  }
}

}  // namespace
}  // namespace qx
