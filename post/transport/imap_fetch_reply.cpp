// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_fetch_reply.h"

#include <algorithm>

#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A server's bytes as a message may quote them: ASCII, control codes as "?".
std::string Printable(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        static_cast<unsigned char>(c) > 0x7E)
      c = '?';
  }
  return printable;
}

// The size N of a "{N}" (or "{N+}") that ends `text`; nullopt without one.
std::optional<uint64_t> LiteralAtEnd(std::string_view text) {
  if (!text.ends_with('}')) return std::nullopt;
  const size_t open = text.rfind('{');
  if (open == std::string_view::npos) return std::nullopt;
  std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  if (digits.ends_with('+')) digits.remove_suffix(1);
  return ImapNumber(digits);
}

// "Mail UID N: " for a FETCH reply that has named its UID so far, else "".
std::string MailOfReply(std::string_view text) {
  const size_t at = text.find(" FETCH (");
  if (at == std::string_view::npos) return {};
  size_t uid = text.find("UID ", at);
  if (uid == std::string_view::npos) return {};
  uid += 4;
  size_t end = uid;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == uid) return {};
  return "Mail UID " + std::string(text.substr(uid, end - uid)) + ": ";
}

// Walks the text of a FETCH reply, a literal at a time.
class ItemReader {
 public:
  // Reads `text` from `start` on; the literals' places count from its
  // beginning.
  ItemReader(std::string_view text, size_t start,
             std::vector<ReplyLiteral>& literals)
      : text_(text), literals_(literals), at_(start) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipBlanks() {
    while (!AtEnd() && text_[at_] == ' ') ++at_;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }

  // An item's name: up to a blank outside brackets ("BODY[HEADER.FIELDS
  // (FROM TO)]" is one name, and "BODY[]<0>" too).
  std::string_view Name() {
    const size_t start = at_;
    int depth = 0;
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c == '[') ++depth;
      if (c == ']') --depth;
      if (depth == 0 && (c == ' ' || c == ')')) break;
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  // A value: a number or atom, NIL, a quoted string, a literal, or a list
  // (its text as it stands, literals left out). False when it cannot be
  // read.
  bool Value(std::string& value) {
    value.clear();
    if (Peek() == '"') return Quoted(value);
    if (Peek() == '{') return LiteralValue(value);
    if (Peek() == '(') {
      const size_t start = at_;
      if (!SkipList()) return false;
      value = text_.substr(start, at_ - start);
      return true;
    }
    const size_t start = at_;
    while (!AtEnd() && text_[at_] != ' ' && text_[at_] != ')' &&
           text_[at_] != '(') {
      ++at_;
    }
    if (at_ == start) return false;
    const std::string_view atom = text_.substr(start, at_ - start);
    if (atom != "NIL") value = atom;
    return true;
  }

 private:
  bool Quoted(std::string& value) {
    ++at_;
    while (!AtEnd()) {
      char c = text_[at_++];
      if (c == '"') return true;
      if (c == '\\') {
        if (AtEnd()) return false;
        c = text_[at_++];
      }
      value += c;
    }
    return false;
  }
  bool LiteralValue(std::string& value) {
    const size_t close = text_.find('}', at_);
    if (close == std::string_view::npos) return false;
    at_ = close + 1;
    if (next_literal_ >= literals_.size() ||
        literals_[next_literal_].at != at_) {
      return false;
    }
    value = std::move(literals_[next_literal_++].bytes);
    return true;
  }
  bool SkipList() {
    int depth = 0;
    std::string ignored;
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '"') {
        if (!Quoted(ignored)) return false;
        continue;
      }
      if (c == '{') {
        if (!LiteralValue(ignored)) return false;
        continue;
      }
      ++at_;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return true;
    }
    return false;
  }

  std::string_view text_;
  std::vector<ReplyLiteral>& literals_;
  size_t at_;
  size_t next_literal_ = 0;
};

bool ParseNumber(const std::string& text, uint64_t& value) {
  const std::optional<uint64_t> number = ImapNumber(text);
  if (number) value = *number;
  return number.has_value();
}

}  // namespace

std::optional<FetchedItems> ParseFetchReply(std::string_view text,
                                            std::vector<ReplyLiteral>& literals,
                                            bool& broken) {
  broken = false;
  // "* " number " FETCH ("
  if (!text.starts_with("* ")) return std::nullopt;
  size_t at = 2;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at == 2 || !SameImapWord(text.substr(at, 7), " FETCH "))
    return std::nullopt;
  ItemReader reader(text, at + 7, literals);
  FetchedItems items;
  broken = true;
  if (!reader.Take('(')) return std::nullopt;
  std::string value;
  for (;;) {
    reader.SkipBlanks();
    if (reader.Take(')')) break;
    const std::string_view name = reader.Name();
    if (name.empty() || !reader.Take(' ')) return std::nullopt;
    reader.SkipBlanks();
    if (!reader.Value(value)) return std::nullopt;
    if (SameImapWord(name, "UID")) {
      if (!ParseNumber(value, items.uid)) return std::nullopt;
    } else if (SameImapWord(name, "RFC822.SIZE")) {
      if (!ParseNumber(value, items.size)) return std::nullopt;
      items.has_size = true;
    } else if (SameImapWord(name, "BODYSTRUCTURE")) {
      items.structure = std::move(value);
    } else if (name.size() >= 5 && SameImapWord(name.substr(0, 5), "BODY[")) {
      items.body = std::move(value);
      items.has_body = true;
    }
  }
  reader.SkipBlanks();
  if (!reader.AtEnd()) return std::nullopt;
  broken = false;
  return items;
}

FetchReplyReader::FetchReplyReader(std::string tag, size_t longest_line,
                                   uint64_t longest_literal)
    : tag_(std::move(tag)),
      longest_line_(longest_line),
      longest_literal_(longest_literal) {}

void FetchReplyReader::Fail(std::string text) {
  if (error_.empty()) error_ = std::move(text);
}

std::optional<TaggedReply> FetchReplyReader::Add(std::string_view bytes,
                                                 const OnFetch& on_fetch) {
  while (!bytes.empty() && error_.empty()) {
    if (in_literal_) {
      const size_t take =
          static_cast<size_t>(std::min<uint64_t>(literal_left_, bytes.size()));
      literals_.back().bytes.append(bytes.data(), take);
      bytes.remove_prefix(take);
      literal_left_ -= take;
      if (literal_left_ == 0) in_literal_ = false;
      continue;
    }
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (text_.size() + piece.size() > longest_line_) {
      Fail("Antwortzeile l\x84nger als " + std::to_string(longest_line_ >> 10) +
           " KB");
      break;
    }
    text_ += piece;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    if (text_.ends_with('\r')) text_.pop_back();
    if (const std::optional<uint64_t> size = LiteralAtEnd(text_)) {
      if (*size > longest_literal_) {
        Fail(MailOfReply(text_) + "Literal von " + std::to_string(*size) +
             " Bytes, mehr als " + std::to_string(longest_literal_ >> 20) +
             " MB ([imap] max_mail_mb), abgelehnt");
        break;
      }
      literals_.push_back({text_.size(), {}});
      literals_.back().bytes.reserve(static_cast<size_t>(*size));
      literal_left_ = *size;
      in_literal_ = *size > 0;
      continue;
    }
    if (std::optional<TaggedReply> tagged = TakeReply(on_fetch)) return tagged;
  }
  return std::nullopt;
}

std::optional<TaggedReply> FetchReplyReader::TakeReply(
    const OnFetch& on_fetch) {
  std::string text = std::move(text_);
  text_.clear();
  std::vector<ReplyLiteral> literals = std::move(literals_);
  literals_.clear();
  if (text.starts_with(tag_ + " ")) {
    const std::string_view status =
        std::string_view(text).substr(tag_.size() + 1);
    return TaggedReply{status.size() >= 2 &&
                           SameImapWord(status.substr(0, 2), "OK") &&
                           (status.size() == 2 || status[2] == ' '),
                       text};
  }
  if (text.starts_with("* BYE")) goodbye_ = text;
  bool broken = false;
  std::optional<FetchedItems> items = ParseFetchReply(text, literals, broken);
  if (broken) {
    Fail("unlesbare FETCH-Antwort: " + Printable(text.substr(0, 80)));
  } else if (items) {
    on_fetch(*items);
  } else if (other_) {
    other_(text);
  }
  return std::nullopt;
}

}  // namespace qx::post
