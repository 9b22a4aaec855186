// SPDX-License-Identifier: GPL-3.0-or-later
// The mail built for a message file: headers, threading, the Message-ID its
// content gives, and a text that comes back unchanged through the post
// office's own decoder.
#include "post/outbox/outgoing_message.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "post/games/thread_parent.h"
#include "post/mail/mail_decode.h"

namespace qx::post {
namespace {

// Builds mails from message files made in memory and reads them back with DecodeMail, so writer
// and reader are checked against each other. FileWith supplies a readable file with a fixed
// recipient and subject, and the tests vary the text, the headers and the line ends. The threading
// tests cover both halves: FindThreadParent picks the received mail that a reply answers, and
// BuildOutgoingMessage turns such a parent into In-Reply-To and References. Received and Reply
// make the store entries and game blocks for that choice. A last test fixes how the Message-ID
// depends on the content and the sender.
MessageFile FileWith(std::vector<std::string> text) {
  MessageFile file;
  file.readable = true;
  file.recipient = "bob@quorax.test";
  // The three last bytes are umlauts in the DOS character set. They must arrive as UTF-8, as the
  // decoded subject shows further down.
  file.subject = "Quorax 1.0 Datfile, Zug 5 \x84\x94\x81";
  file.text = std::move(text);
  file.kind = Recipient::kMailAddress;
  return file;
}

// Splits at LF and leaves any CR on the line for the caller to strip. Text after the last LF is
// dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(OutgoingMessage, EveryLineComesBackAsWrittenAndNoneIsLonger76) {
  // The lines are chosen to be hard to carry. One box drawing byte becomes three UTF-8 bytes and
  // so nine characters of quoted-printable; 34 of them make 306 characters, which need several
  // mail lines of at most 76.
  const std::vector<std::string> text = {
      "*** QUORAX DatFile Begin ***",
      " 1 ",  // trailing blank of a record line
      // The hex escapes end where the literal does:
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      "Gr\x81\xE1"
      "e an Dich, sch\x94ne Partie!  ",  // umlauts and trailing blanks
      std::string(120, 'x') + " lang",   // longer than a mail line
      "From here on",                    // looks like an mbox separator
      ".",                               // a lone dot
      "=3D is no escape",                // looks like quoted-printable
      std::string(34, '\xC4'),           // box drawing line, code 196
      "Tab\there",
      "***  QUORAX DatFile End  ***",
      "",
  };
  // The sender's name is given in UTF-8, unlike the text and subject of the file. The null pointer
  // means that there is no parent.
  const OutgoingHeaders headers{{"alice@quorax.test", "Alice \xC3\x84rger"},
                                "qx.1@quorax.test",
                                890000000,
                                nullptr};
  for (LineEnds ends : {LineEnds::kCrLf, LineEnds::kLf}) {
    const std::string raw = BuildOutgoingMessage(FileWith(text), headers, ends);
    // With kLf not a single CR may be left, in the headers or in the body.
    EXPECT_EQ(raw.find('\r') != std::string::npos, ends == LineEnds::kCrLf);
    for (std::string line : Lines(raw)) {
      // The limit of 76 does not count the line end.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 76u) << line;
      // With a signed char, bytes above 127 would be negative and pass this test.
      EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                              [](unsigned char c) { return c < 128; }))
          << "8-bit: " << line;
    }
    const DecodedMail mail = DecodeMail(raw);
    // The decoder gives the lines back in the DOS character set, so they must equal the input byte
    // for byte, trailing blanks and the empty last line included.
    EXPECT_EQ(mail.body_lines, text);
    EXPECT_EQ(mail.kind, MailKind::kGame);
    EXPECT_EQ(mail.headers.from_address, "alice@quorax.test");
    EXPECT_EQ(mail.headers.from_name, "Alice \xC3\x84rger");
    EXPECT_EQ(mail.headers.to_address, "bob@quorax.test");
    EXPECT_EQ(mail.headers.subject,
              "Quorax 1.0 Datfile, Zug 5 \xC3\xA4\xC3\xB6\xC3\xBC");
    EXPECT_EQ(mail.headers.message_id, "qx.1@quorax.test");
    EXPECT_EQ(mail.headers.date_s, 890000000);
    EXPECT_TRUE(mail.headers.in_reply_to.empty());
    EXPECT_NE(raw.find("Content-Type: text/plain; charset=UTF-8"),
              std::string::npos);
    EXPECT_NE(raw.find("Content-Transfer-Encoding: quoted-printable"),
              std::string::npos);
    EXPECT_NE(raw.find("MIME-Version: 1.0"), std::string::npos);
    EXPECT_NE(raw.find("To: bob@quorax.test"), std::string::npos);
  }
}

TEST(OutgoingMessage, RepliesToTheParentAndKeepsTheThreadShort) {
  // Thirteen references and the parent's own id make 14. The result keeps ten: p1, then p6 to p14,
  // so p2 to p5 are dropped.
  ThreadParent parent{"p14@x", {}};
  for (int i = 1; i <= 13; ++i)
    parent.references.push_back("p" + std::to_string(i) + "@x");
  // The headers hold a pointer to the parent, which must live until the mail is built.
  OutgoingHeaders headers{
      {"alice@quorax.test", ""}, "qx.2@quorax.test", 0, &parent};
  const DecodedMail mail = DecodeMail(
      BuildOutgoingMessage(FileWith({"x"}), headers, LineEnds::kCrLf));
  EXPECT_EQ(mail.headers.in_reply_to, std::vector<std::string>{"p14@x"});
  // The first of the thread, then the latest nine.
  EXPECT_EQ(
      mail.headers.references,
      (std::vector<std::string>{"p1@x", "p6@x", "p7@x", "p8@x", "p9@x", "p10@x",
                                "p11@x", "p12@x", "p13@x", "p14@x"}));
}

StoreEntry Received(int id, const char* from, MailKind kind, int turn,
                    int64_t date, const char* message_id) {
  StoreEntry entry;
  entry.id = id;
  entry.kind = kind;
  entry.game.turn = turn;
  entry.headers.from_address = from;
  entry.headers.date_s = date;
  entry.headers.message_id = message_id;
  // The same reference in each entry lets the test see that FindThreadParent passes the list on.
  entry.headers.references = {"first@x"};
  return entry;
}

// A reply of the user with the given number of turns. The move is the same in each turn, so the
// cases differ in their turn count and not in the play.
std::vector<std::string> Reply(int turns) {
  std::vector<std::string> lines = {"*** QUORAX DatFile Begin ***", " 0 ", "",
                                    "alice@quorax.test", "1"};
  for (int t = 1; t <= turns; ++t)
    lines.insert(lines.end(), {"#" + std::to_string(t), "*52", "36"});
  lines.push_back("***  QUORAX DatFile End  ***");
  return lines;
}

TEST(ThreadParent, TheLatestMailOfTheTurnBeforeFromTheRecipient) {
  const std::vector<StoreEntry> received = {
      Received(1, "bob@quorax.test", MailKind::kInvitation, 0, 100, "invite@x"),
      Received(2, "bob@quorax.test", MailKind::kGame, 4, 200, "old4@x"),
      Received(3, "Bob@Quorax.test", MailKind::kGame, 4, 300, "new4@x"),
      Received(4, "carol@quorax.test", MailKind::kGame, 4, 400, "carol4@x"),
      Received(5, "bob@quorax.test", MailKind::kGame, 2, 500, "bob2@x"),
      Received(6, "bob@quorax.test", MailKind::kGame, 6, 600, ""),
      Received(7, "bob@quorax.test", MailKind::kPlain, 0, 700, "plain@x"),
  };
  struct Case {
    std::vector<std::string> lines;
    const char* recipient;
    const char* parent;  // nullptr: none
  };
  // Reply(5) looks for turn 4. Bob has two such mails and the later wins, with capitals in the
  // address ignored; Carol's still later one is not his. Reply(3) takes turn 2 although its mail
  // is dated last of his game turns with an id. Reply(1) takes the invitation, not the later plain
  // mail that also has turn 0. Turn 8 never came, Dave wrote nothing, and the opponent search has
  // no game block.
  const Case cases[] = {
      {Reply(5), "bob@quorax.test", "new4@x"},
      {Reply(5), "carol@quorax.test", "carol4@x"},
      {Reply(3), "bob@quorax.test", "bob2@x"},
      {Reply(1), "bob@quorax.test", "invite@x"},
      {Reply(7), "bob@quorax.test",
       nullptr},  // turn 6 came without a Message-ID
      {Reply(9), "bob@quorax.test", nullptr},
      {Reply(5), "dave@quorax.test", nullptr},
      {{"*** Schachgegnersuche Quorax ***", "alice@quorax.test"},
       "bob@quorax.test",
       nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<ThreadParent> parent =
        FindThreadParent(received, c.recipient, c.lines);
    // ASSERT ends the test on a mismatch, so no absent parent is read below.
    ASSERT_EQ(parent.has_value(), c.parent != nullptr)
        << c.recipient << " " << c.lines.size();
    if (!parent) continue;
    EXPECT_EQ(parent->message_id, c.parent);
    EXPECT_EQ(parent->references, std::vector<std::string>{"first@x"});
  }
}

TEST(MessageFile, MessageIdFollowsTheContentAlone) {
  // The two files differ in one letter of the text, which must be enough for another id.
  const std::string a = "Empfaenger: b@x\r\nBetreff: Zug 5\r\n\r\n\r\nA\r\n";
  const std::string b = "Empfaenger: b@x\r\nBetreff: Zug 5\r\n\r\n\r\nB\r\n";
  const std::string id = MessageIdOf(a, "alice@quorax.test");
  EXPECT_EQ(id, MessageIdOf(a, "alice@quorax.test"));
  EXPECT_NE(id, MessageIdOf(b, "alice@quorax.test"));
  EXPECT_EQ(id.substr(id.find('@')), "@quorax.test");
  EXPECT_EQ(id.size(), std::string("qx.@quorax.test").size() + 32);
  // An id needs a usable domain after the @, so these senders get the fixed one.
  for (const char* odd : {"", "ohne-at", "x@bad domain>"}) {
    const std::string fallback = MessageIdOf(a, odd);
    EXPECT_EQ(fallback.substr(fallback.find('@')), "@qxpost.invalid") << odd;
  }
}

}  // namespace
}  // namespace qx::post
