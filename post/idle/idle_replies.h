// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what the server says on the connection that waits for new mail:
// its bytes cut into lines of a bounded length, the capabilities it offers,
// and the number of mails in the folder as EXAMINE, EXISTS and EXPUNGE tell
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace qx::post {

// Cuts the bytes a server sends into lines (without their CR LF). Of a line
// longer than `longest` bytes only the start is kept, so that no server can
// fill the memory with one line.
class ReplyLines {
 public:
  explicit ReplyLines(size_t longest) : longest_(longest) {}
  void Add(std::string_view bytes);
  // The next whole line, oldest first; nullopt until one has come.
  std::optional<std::string> Next();

 private:
  size_t longest_;
  std::string partial_;  // the line still coming, at most `longest_` bytes
  bool cut_ = false;     // it passed `longest_`: the rest of it is dropped
  std::deque<std::string> lines_;
};

// Whether the untagged CAPABILITY reply or the [CAPABILITY ...] code of a
// status reply in `line` names `capability` (in any case).
bool NamesCapability(std::string_view line, std::string_view capability);

// What an untagged reply on the waiting connection means.
enum class FolderNews {
  kNone,
  kNewMail,  // the folder holds more mails than before
  kGoodbye,  // "* BYE": the server ends the connection
};

// The examined folder as its untagged replies tell it: the number of mails
// (EXISTS, one less at each EXPUNGE), UIDVALIDITY and UIDNEXT.
class FolderCount {
 public:
  FolderNews Take(std::string_view line);
  uint64_t messages() const { return messages_; }
  uint64_t uidvalidity() const { return uidvalidity_; }
  uint64_t uidnext() const { return uidnext_; }

 private:
  bool counted_ = false;  // the first EXISTS (EXAMINE's) has come
  uint64_t messages_ = 0;
  uint64_t uidvalidity_ = 0;
  uint64_t uidnext_ = 0;
};

}  // namespace qx::post
