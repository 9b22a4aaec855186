// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_fetch_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::post {
namespace {

// Checks that FetchReplyReader cuts a FETCH reply into the items of each mail and finds the tagged
// line that ends it. Feed() hands the bytes over in pieces and gathers the outcome in Read: the
// items passed to the callback, the closing reply and the error text. It stops at the first
// closing reply or error, so bytes behind either are not fed. The same reply is read in several
// piece sizes, which must make no difference.
struct Read {
  std::vector<FetchedItems> fetched;
  std::optional<TaggedReply> done;
  std::string error;
};

// Feeds the bytes in pieces of `piece` bytes, as they may come.
Read Feed(const std::string& bytes, size_t piece = 7,
          uint64_t longest_literal = 1 << 20) {
  FetchReplyReader reader("F1", 256, longest_literal);
  Read read;
  for (size_t at = 0; at < bytes.size() && !read.done && read.error.empty();
       at += piece) {
    // The callback runs inside Add(), so the mails completed by a piece are stored before its
    // result is looked at; one piece may complete several.
    read.done = reader.Add(bytes.substr(at, piece), [&](FetchedItems& items) {
      read.fetched.push_back(items);
    });
    read.error = reader.error();
  }
  return read;
}

TEST(FetchReplyReader, ReadsHeadersAndBodiesOfManyMails) {
  const std::string header = "From: a@x\r\nSubject: (x) {3}\r\n\r\n";
  // It looks like another FETCH and the closing F1 line. Only counting the announced bytes keeps
  // the reader from ending the mail, or the whole reply, too early.
  const std::string body = "* 9 FETCH (UID 9)\r\nF1 OK\r\n)";  // lies inside
  const std::string reply =
      "* 1 FETCH (UID 11 RFC822.SIZE 716 BODY[HEADER.FIELDS (FROM SUBJECT)] {" +
      std::to_string(header.size()) + "}\r\n" + header +
      ")\r\n* 3 EXISTS\r\n* 2 FETCH (FLAGS (\\Seen) UID 12 BODYSTRUCTURE "
      "((\"TEXT\" \"PLAIN\" NIL)(\"APPLICATION\" \"OCTET-STREAM\" "
      "(\"NAME\" \"a)b.msd\"))) BODY[] {" +
      std::to_string(body.size()) + "}\r\n" + body +
      " RFC822.SIZE 40)\r\n* 4 FETCH (FLAGS (\\Seen))\r\nF1 OK done\r\n";
  // Pieces of one byte split every CRLF and every literal length; the last size gives the whole
  // reply at once.
  for (size_t piece : {size_t{1}, size_t{7}, reply.size()}) {
    const Read read = Feed(reply, piece);
    ASSERT_TRUE(read.error.empty()) << read.error;
    ASSERT_TRUE(read.done);
    EXPECT_TRUE(read.done->ok);
    ASSERT_EQ(read.fetched.size(), 3u);
    EXPECT_EQ(read.fetched[0].uid, 11u);
    EXPECT_EQ(read.fetched[0].size, 716u);
    EXPECT_EQ(read.fetched[0].body, header);
    EXPECT_EQ(read.fetched[1].uid, 12u);
    EXPECT_EQ(read.fetched[1].body, body);
    EXPECT_NE(read.fetched[1].structure.find("\"a)b.msd\""), std::string::npos)
        << read.fetched[1].structure;
    // The size follows the body here, so items must still be read after a literal.
    EXPECT_TRUE(read.fetched[1].has_size);
    // A FETCH with flags alone is passed on too, its uid staying 0.
    EXPECT_EQ(read.fetched[2].uid, 0u);
  }
}

TEST(FetchReplyReader, EndsWithAnErrorWhereItCannotReadOrABoundIsPassed) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // the start of the error text; empty: none
  };
  const std::vector<Case> cases = {
      {"refused", "F1 NO [SERVERBUG] nope\r\n", ""},
      {"huge literal", "* 1 FETCH (UID 1 BODY[] {9223372036854775807}\r\n",
       "Mail UID 1: Literal von 9223372036854775807 Bytes"},
      {"literal over the bound", "* 1 FETCH (BODY[] {2000}\r\n",
       "Literal von 2000 Bytes"},
      {"endless line", "* 1 FETCH (UID 1 " + std::string(300, 'x'),
       "Antwortzeile l\x84nger"},
      {"cut item list", "* 1 FETCH (UID 1 RFC822.SIZE\r\n",
       "unlesbare FETCH-Antwort"},
      {"no number", "* 1 FETCH (UID x)\r\n", "unlesbare FETCH-Antwort"},
      {"literal not at its place", "* 1 FETCH (UID 1 BODY[] {2}x\r\nab)\r\n",
       "unlesbare FETCH-Antwort"},
  };
  for (const Case& c : cases) {
    // The literal bound of 1000 refuses {2000} by its announced length, before a byte of it has
    // come.
    const Read read = Feed(c.bytes, 5, 1000);
    // A server's NO is a finished reply with ok false, not a reading error.
    if (*c.error == '\0') {
      ASSERT_TRUE(read.done) << c.what;
      EXPECT_FALSE(read.done->ok) << c.what;
    } else {
      EXPECT_EQ(read.error.rfind(c.error, 0), 0u)
          << c.what << ": " << read.error;
      EXPECT_TRUE(read.fetched.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace qx::post
