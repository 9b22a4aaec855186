// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/maildir_source.h"

#include <algorithm>
#include <vector>

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "post/mail_source_ref.h"
#include "post/sources/game_candidate.h"
#include "post/store_entry.h"

namespace qx::post {
namespace {

// The file name without the flags that mail programs change.
std::string_view UniquePart(std::string_view name) {
  return name.substr(0, name.find(':'));
}

}  // namespace

bool MaildirSource::IsMaildir(const std::string& host_dir) {
  return HostDirectoryExists(host_dir + "/new") ||
         HostDirectoryExists(host_dir + "/cur");
}

std::string MaildirMessageKey(const std::string& message_path) {
  const size_t slash = message_path.rfind('/');
  if (slash == std::string::npos || slash < 4) return {};
  const std::string_view sub =
      std::string_view(message_path).substr(slash - 4, 5);
  if (sub != "/new/" && sub != "/cur/") return {};
  return message_path.substr(0, slash - 4) + "/" +
         std::string(
             UniquePart(std::string_view(message_path).substr(slash + 1)));
}

std::string FindMaildirMessage(const std::string& message_path) {
  if (HostFileExists(message_path)) return message_path;
  const std::string key = MaildirMessageKey(message_path);
  if (key.empty()) return {};
  const size_t slash = key.rfind('/');
  const std::string maildir = key.substr(0, slash);
  const std::string_view unique = std::string_view(key).substr(slash + 1);
  for (const char* sub : {"/cur", "/new"}) {
    const std::string dir = maildir + sub;
    if (!HostDirectoryExists(dir)) continue;
    for (const std::string& name : ListHostDirectory(dir)) {
      if (UniquePart(name) == unique) return dir + "/" + name;
    }
  }
  return {};
}

void MaildirSource::Fetch(const MailTaker& take) {
  struct Message {
    std::string name;
    std::string path;
  };
  std::vector<Message> messages;
  skipped_ = 0;
  for (const char* sub : {"new", "cur"}) {
    const std::string dir = dir_ + "/" + sub;
    if (!HostDirectoryExists(dir)) continue;
    for (const std::string& name : ListHostDirectory(dir)) {
      // Dot files are no messages (and tmp/ is never read: half-delivered).
      if (name.empty() || name[0] == '.') continue;
      std::string path = dir + "/" + name;
      if (!reading_.known.empty() &&
          reading_.known.contains(MaildirMessageKey(path))) {
        ++skipped_;
        continue;
      }
      messages.push_back({name, std::move(path)});
    }
  }
  std::sort(messages.begin(), messages.end(),
            [](const Message& a, const Message& b) { return a.name < b.name; });
  for (const Message& message : messages) {
    const long long size = HostFileSize(message.path);
    if (size < 0) continue;  // gone meanwhile, or no plain file
    if (static_cast<uint64_t>(size) > reading_.max_mail_bytes) {
      constexpr size_t kHeaderBytes = size_t{1} << 20;
      const std::string unloaded =
          UnloadedMail(MailHeader(ReadHostFile(message.path, kHeaderBytes)),
                       static_cast<uint64_t>(size));
      take({unloaded, static_cast<uint64_t>(size), {}});
      continue;
    }
    const std::string raw = ReadHostFile(message.path);
    if (raw.empty()) continue;
    if (!reading_.in_place || MayHoldGame(raw)) {
      take({raw, raw.size(), {}});
      continue;
    }
    MailSourceRef ref;
    ref.kind = MailSourceRef::Kind::kMaildir;
    ref.path = message.path;
    take({MailHeader(raw), raw.size(), SourceText(ref)});
  }
}

}  // namespace qx::post
