// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/maildir_source.h"

#include <algorithm>
#include <vector>

#include "platform/host_file.h"
#include "post/store_entry.h"

namespace qx::post {

bool MaildirSource::IsMaildir(const std::string& host_dir) {
  return HostDirectoryExists(host_dir + "/new") ||
         HostDirectoryExists(host_dir + "/cur");
}

void MaildirSource::Fetch(const MailTaker& take) {
  struct Message {
    std::string name;
    std::string path;
    long long size;
  };
  std::vector<Message> messages;
  for (const char* sub : {"new", "cur"}) {
    const std::string dir = dir_ + "/" + sub;
    if (!HostDirectoryExists(dir)) continue;
    for (const std::string& name : ListHostDirectory(dir)) {
      // Dot files are no messages (and tmp/ is never read: half-delivered).
      if (name.empty() || name[0] == '.') continue;
      const long long size = HostFileSize(dir + "/" + name);
      if (size < 0) continue;
      messages.push_back({name, dir + "/" + name, size});
    }
  }
  std::sort(messages.begin(), messages.end(),
            [](const Message& a, const Message& b) { return a.name < b.name; });
  for (const Message& message : messages) {
    if (static_cast<uint64_t>(message.size) > max_mail_bytes_) {
      constexpr size_t kHeaderBytes = size_t{1} << 20;
      take(UnloadedMail(MailHeader(ReadHostFile(message.path, kHeaderBytes)),
                        static_cast<uint64_t>(message.size)));
      continue;
    }
    const std::string raw = ReadHostFile(message.path);
    if (!raw.empty()) take(raw);
  }
}

}  // namespace qx::post
