// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the replies to a UID FETCH of many mails at once, as the bytes
// come: lines, and the literals ({N} and N bytes) that carry headers and
// bodies, whatever bytes they hold. Every part of it is bounded: a line
// (without its literals) and a literal that pass their bound end the
// reading with an error, before the memory holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::post {

// What one untagged FETCH reply says of a mail.
struct FetchedItems {
  uint64_t uid = 0;   // 0: the reply named none
  uint64_t size = 0;  // RFC822.SIZE
  bool has_size = false;
  std::string body;  // the BODY[...] asked for
  bool has_body = false;
  std::string structure;  // BODYSTRUCTURE as the server wrote it (a list)
};

// A literal of a reply: its bytes, after the "{N}" that ends the reply's
// text at `at`.
struct ReplyLiteral {
  size_t at = 0;
  std::string bytes;
};

// The end of a command: its tagged reply.
struct TaggedReply {
  bool ok = false;
  std::string text;  // the whole line, for messages
};

class FetchReplyReader {
 public:
  // `tag` is the command's; `longest_line` bounds a line without its
  // literals, `longest_literal` one literal.
  FetchReplyReader(std::string tag, size_t longest_line,
                   uint64_t longest_literal);

  using OnFetch = std::function<void(FetchedItems&)>;
  // Takes bytes as they came; hands each whole FETCH reply to `on_fetch`.
  // Returns the tagged reply once it has come (the bytes after it are
  // not read). An error (a bound passed, a reply that cannot be read)
  // is returned as its German text in `error`, and nothing more is read.
  std::optional<TaggedReply> Add(std::string_view bytes,
                                 const OnFetch& on_fetch);
  const std::string& error() const { return error_; }
  // Hands every untagged reply that is no FETCH to `other` from now on.
  void OnOther(std::function<void(const std::string&)> other) {
    other_ = std::move(other);
  }
  // The last "* BYE" line, for the message when the server hangs up.
  const std::string& goodbye() const { return goodbye_; }

 private:
  std::optional<TaggedReply> TakeReply(const OnFetch& on_fetch);
  void Fail(std::string text);

  std::string tag_;
  size_t longest_line_;
  uint64_t longest_literal_;
  std::string text_;
  std::vector<ReplyLiteral> literals_;
  uint64_t literal_left_ = 0;  // bytes of a literal still to come
  bool in_literal_ = false;
  std::string error_;
  std::string goodbye_;
  std::function<void(const std::string&)> other_;
};

// The items of one untagged reply ("* 12 FETCH (UID 3 ...)") with its
// literals (the body is moved out of them); nullopt for a reply that is
// no FETCH. Sets `broken` for a FETCH reply that cannot be read.
std::optional<FetchedItems> ParseFetchReply(std::string_view text,
                                            std::vector<ReplyLiteral>& literals,
                                            bool& broken);

}  // namespace qx::post
