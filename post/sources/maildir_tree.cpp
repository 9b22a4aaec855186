// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/maildir_tree.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/text_lines.h"
#include "post/sources/maildir_source.h"

namespace qx::post {
namespace {

// "Entwürfe" in UTF-8, as folder names are.
constexpr std::string_view kDrafts = "entw\xc3\xbcrfe";

// Deeper than any account's folders; a tree deeper is not walked further.
constexpr int kDeepest = 12;

bool IsOneOf(const std::string& name,
             std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Records a directory before its subdirectories, so a parent comes ahead of its children in
// `found`. Finding a Maildir does not end the descent, because Maildir++ folders such as .Sent lie
// inside another Maildir.
void Walk(const std::filesystem::path& dir, int depth,
          std::vector<TreeMaildir>& found) {
  const std::string path = dir.string();
  if (MaildirSource::IsMaildir(path))
    found.push_back({path, RoleOfFolder(dir.filename().string())});
  // Tested after the directory itself was recorded: with the root at depth 0, one at depth 12 is
  // still listed but its children are not.
  if (depth == kDeepest) return;
  std::error_code error;
  std::vector<std::filesystem::path> subdirs;
  // With an error code passed, a directory that cannot be opened gives an empty range, so it adds
  // no subdirectories.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::error_code kind_error;
    // is_directory() follows links, so a link to a directory needs the second test; otherwise a
    // link to a parent would be walked again and again.
    if (!entry.is_directory(kind_error) || entry.is_symlink(kind_error))
      continue;
    const std::string name = entry.path().filename().string();
    if (name == "new" || name == "cur" || name == "tmp") continue;
    subdirs.push_back(entry.path());
  }
  // The order of a directory_iterator is unspecified; sorting makes the result the same on each
  // run.
  std::sort(subdirs.begin(), subdirs.end());
  for (const auto& sub : subdirs) Walk(sub, depth + 1, found);
}

}  // namespace

FolderRole RoleOfFolder(std::string_view name) {
  if (name.starts_with('.')) {
    // ".INBOX.Sent" has its last dot at 6, so seven characters go and "Sent" stays. A name without
    // a leading dot is compared whole.
    const size_t dot = name.rfind('.');
    name.remove_prefix(dot + 1);
  }
  const std::string folder = AsciiLower(name);
  if (IsOneOf(folder, {"sent", "sent items", "sent messages", "sent mail",
                       "gesendet", "gesendete elemente", "gesendete objekte",
                       "gesendete nachrichten"})) {
    return FolderRole::kSent;
  }
  if (IsOneOf(folder,
              {"trash", "deleted", "deleted items", "deleted messages",
               "papierkorb", "gel\xc3\xb6scht", "gel\xc3\xb6schte elemente",
               "junk", "junk e-mail", "spam", "drafts", kDrafts})) {
    return FolderRole::kSkipped;
  }
  // An unknown name counts as received, so mail in a user's own folders is not passed over.
  return FolderRole::kReceived;
}

std::vector<TreeMaildir> MaildirsUnder(const std::string& host_dir) {
  std::vector<TreeMaildir> found;
  Walk(host_dir, 0, found);
  return found;
}

}  // namespace qx::post
