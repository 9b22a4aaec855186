// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/imap_state.h"

#include <charconv>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/host_file.h"
#include "platform/run_error.h"

namespace qx::post {
namespace {

// Keeps one mark per folder in a small text file: this line first, then a key and two numbers per
// line, separated by tabs. The constructor loads the file into a map, Mark answers from that map,
// and Save changes it and writes all of it back. A file with another first line is ignored whole,
// whereas a malformed later line only loses its own mark. Keys pass through CleanKey on saving and
// on lookup, so both find the same entry.
constexpr std::string_view kFirstLine = "qxpost imap 1";

bool ParseNumber(std::string_view text, uint64_t& value) {
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole field: "12a" stops at the "a" and is refused.
  return error == std::errc() && end == text.data() + text.size() &&
         !text.empty();
}

// "KEY<TAB>UIDVALIDITY<TAB>LAST_UID"; false for anything else.
bool ParseLine(std::string_view line, std::string& key, ImapMark& mark) {
  const size_t first = line.find('\t');
  const size_t second =
      line.find('\t', first == std::string_view::npos ? first : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos)
    return false;
  key = std::string(line.substr(0, first));
  // In "A\t7\t42" the tabs are at 1 and 3, so the middle field has length 3 - 1 - 1 = 1. A third
  // tab would end up in the last field and fail there.
  return ParseNumber(line.substr(first + 1, second - first - 1),
                     mark.uidvalidity) &&
         ParseNumber(line.substr(second + 1), mark.last_uid);
}

// A key is one field of one line.
std::string CleanKey(const std::string& key) {
  std::string clean = key;
  for (char& c : clean) {
    // A tab or line end in a key would break the line format. Without the cast, UTF-8 bytes would
    // be negative where char is signed and be blanked too.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return clean;
}

}  // namespace

ImapStateFile::ImapStateFile(std::string host_path)
    : path_(std::move(host_path)) {
  std::string text;
  try {
    text = ReadHostFile(path_);
  } catch (const RunError&) {
    return;
  }
  std::string_view rest = text;
  bool first = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kFirstLine) return;
      first = false;
      continue;
    }
    std::string key;
    ImapMark mark;
    if (ParseLine(line, key, mark)) marks_[key] = mark;
  }
}

ImapMark ImapStateFile::Mark(const std::string& folder_key) const {
  auto found = marks_.find(CleanKey(folder_key));
  return found == marks_.end() ? ImapMark{} : found->second;
}

void ImapStateFile::Save(const std::string& folder_key, const ImapMark& mark) {
  // The file is replaced as a whole, so the other folders' marks are written again along with this
  // one.
  marks_[CleanKey(folder_key)] = mark;
  TextOutput output(path_, OutputMode::kReplace, Durability::kSynced,
                    FileAccess::kOwnerOnly);
  output.WriteLine(kFirstLine);
  for (const auto& [key, value] : marks_) {
    output.WriteLine(key + '\t' + std::to_string(value.uidvalidity) + '\t' +
                     std::to_string(value.last_uid));
  }
  output.Close();
}

}  // namespace qx::post
