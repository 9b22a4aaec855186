// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/mail_decode.h"

#include <gtest/gtest.h>

#include "post/mail/received_text.h"
#include "post/mail/text_copy.h"
#include "tests/post/written_mails.h"

namespace qx::post {
namespace {

using testing::FileBytes;
using testing::SampleBodyLines;
using testing::WrittenMail;

constexpr const char* kSenderLine =
    "Absender: kschwarz@example.org (Karin Schwarz)";

std::vector<std::string> WithMessage(const std::string& message) {
  std::vector<std::string> lines = SampleBodyLines();
  for (std::string& line : lines) {
    if (line.rfind("Schach! Der Bauer", 0) == 0) line = message;
  }
  return lines;
}

// Every way of sending the sample game gives back the sample's body lines
// unchanged, in code page 437, and the sender from From:.
TEST(MailDecode, EveryEncodingGivesTheSameGameText) {
  struct Case {
    const char* mail;
    std::vector<std::string> body;
  };
  const std::vector<std::string> sample = SampleBodyLines();
  const std::string euro = "Schach! Das kostet Dich 5 EUR und den Bauern.";
  const Case cases[] = {
      {"qp_soft_break", sample},
      {"base64", sample},
      {"utf8_8bit", sample},
      {"lf_only", sample},
      {"alternative", sample},
      {"attachment_text", sample},
      {"attachment_msd", sample},
      {"forwarded", sample},
      {"latin1", sample},
      {"flowed", sample},
      {"no_message_id", sample},
      {"cp1252_euro", WithMessage(euro)},
      {"utf8_euro", WithMessage(euro)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mail);
    const DecodedMail mail = DecodeMail(FileBytes(WrittenMail(c.mail)));
    EXPECT_EQ(mail.kind, MailKind::kGame);
    EXPECT_EQ(mail.body_lines, c.body);
    const std::vector<std::string> copy = TextCopyLines(mail);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy[0], kSenderLine);
  }
}

// The header lines in the sample mail's form and order: the receiver as the
// bare address of "To: Thomas Weiss <tweiss@example.org>".
TEST(MailDecode, TextCopyHasTheHeaderLinesThenTheBody) {
  const DecodedMail mail = DecodeMail(FileBytes(WrittenMail("base64")));
  std::vector<std::string> expected = {kSenderLine,
                                       "Empf\x84nger: tweiss@example.org",
                                       "Betreff: Quorax 1.0 Datfile, Zug 4",
                                       "Datum: 14.03.1998, 19:42",
                                       "Message-ID: <b64@example.org>",
                                       ""};
  const std::vector<std::string> body = SampleBodyLines();
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(TextCopyLines(mail), expected);
  EXPECT_EQ(mail.headers.date_s, 889904520);
}

// A file given by hand is decoded only when it is an Internet mail: a text
// copy or a reply file in code page 437 would lose its umlauts to a charset
// guess, and a mail read undecoded shows its transfer encoding.
TEST(MailDecode, OnlyAnInternetMailIsDecoded) {
  const std::string sample = FileBytes(QX_SAMPLE_MAIL);
  struct Case {
    std::string bytes;
    bool mail;
  };
  const Case cases[] = {
      {FileBytes(WrittenMail("base64")), true},
      {FileBytes(WrittenMail("lf_only")), true},
      {FileBytes(WrittenMail("flowed")), true},
      {"From kschwarz@example.org Sat Mar 14 19:42:00 1998\n" +
           FileBytes(WrittenMail("utf8_8bit")),
       true},
      {"Subject: x\r\ncontent-TYPE: text/plain\r\n\r\nHallo\r\n", true},
      {sample, false},
      {"Empfaenger: k@example.org\r\nBetreff: Zug 2\r\n\r\n\r\n", false},
      // A field after the header lines is body text.
      {"Absender: k@example.org ()\r\n\r\nFrom: k@example.org\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    EXPECT_EQ(IsInternetMail(c.bytes), c.mail);
    if (!c.mail) {
      EXPECT_EQ(ReceivedText(c.bytes), c.bytes);
    }
  }
  EXPECT_EQ(ReceivedText(FileBytes(WrittenMail("base64"))),
            TextCopyText(DecodeMail(FileBytes(WrittenMail("base64")))));
}

// The sender line for "Neues Spiel": the bare address comes before the
// first "(", whatever the name holds, and it is the first line.
TEST(MailDecode, PlainMailOffersItsSender) {
  struct Case {
    const char* mail;
    const char* sender_line;
  };
  const Case cases[] = {
      {"plain_sender", kSenderLine},
      {"plain_sender_comma",
       "Absender: kschwarz@example.org (Schwarz, Karin (K\x94ln))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mail);
    const DecodedMail mail = DecodeMail(FileBytes(WrittenMail(c.mail)));
    EXPECT_EQ(mail.kind, MailKind::kPlain);
    EXPECT_EQ(TextCopyLines(mail)[0], c.sender_line);
    EXPECT_EQ(TextCopyLines(mail)[1], "Empf\x84nger: tweiss@example.org");
    EXPECT_EQ(mail.body_lines, (std::vector<std::string>{
                                   "Spielen wir eine Partie?",
                                   "Ein Absender: irgendwer (nicht ich)"}));
  }
}

TEST(MailDecode, HeadersForThreadingAndDeduplication) {
  const std::string raw =
      "From: =?utf-8?q?J=C3=BCrgen?= <j@example.org>\r\n"
      "To: Spieler: Karin Schwarz <k@example.org>, b@example.org;\r\n"
      "Subject: =?iso-8859-1?q?Zug_f=FCr_Zug?=\r\n"
      "Message-ID: <m3@example.org>\r\n"
      "In-Reply-To: <m2@example.org>\r\n"
      "References: <m1@example.org>\r\n <m2@example.org>\r\n"
      "\r\n"
      "Hallo\r\n";
  const DecodedMail mail = DecodeMail(raw);
  EXPECT_EQ(mail.headers.from_address, "j@example.org");
  EXPECT_EQ(mail.headers.from_name, "J\xC3\xBCrgen");
  EXPECT_EQ(mail.headers.to_address, "k@example.org");  // inside a group
  EXPECT_EQ(mail.headers.subject, "Zug f\xC3\xBCr Zug");
  EXPECT_EQ(mail.headers.message_id, "m3@example.org");
  EXPECT_EQ(mail.headers.in_reply_to,
            std::vector<std::string>{"m2@example.org"});
  EXPECT_EQ(mail.headers.references,
            (std::vector<std::string>{"m1@example.org", "m2@example.org"}));
  EXPECT_EQ(mail.body_lines, std::vector<std::string>{"Hallo"});
}

// A mail with the invitation marker in one part and a game in another: the
// invitation wins, as QUORAX scans for it first; no From gives no sender
// line; what is no mail at all gives an empty copy, never a crash.
TEST(MailDecode, ChoosesThePartQuoraxLooksFor) {
  const std::string invitation =
      "Content-Type: multipart/mixed; boundary=X\r\n\r\n"
      "--X\r\nContent-Type: text/plain\r\n\r\nHallo\r\n"
      "--X\r\nContent-Type: text/plain\r\n\r\n"
      "*** Morvane Quorax: Call NewGame *** , weiter\r\nk@example.org\r\n"
      "--X--\r\n";
  DecodedMail mail = DecodeMail(invitation);
  EXPECT_EQ(mail.kind, MailKind::kInvitation);
  EXPECT_EQ(mail.body_lines[1], "k@example.org");
  EXPECT_EQ(TextCopyLines(mail)[0], "Betreff: ");

  for (const std::string& junk :
       {std::string(), std::string("\xff\xfe\0garbage", 10),
        std::string("From: \r\n\r\n")}) {
    mail = DecodeMail(junk);
    EXPECT_EQ(mail.kind, MailKind::kPlain);
  }
}

}  // namespace
}  // namespace qx::post
