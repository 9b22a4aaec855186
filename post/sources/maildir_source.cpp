// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/maildir_source.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "post/sources/game_candidate.h"
#include "post/store/mail_source_ref.h"
#include "post/store/store_entry.h"

namespace qx::post {
namespace {

// The file name without the flags that mail programs change.
std::string_view UniquePart(std::string_view name) {
  // "17.M1.host:2,S" becomes "17.M1.host"; without a colon, find gives npos and the whole name
  // stays.
  return name.substr(0, name.find(':'));
}

// One message file as the fetch hands it over.
struct ReadMessageFile {
  std::string bytes;  // the whole mail, or its header
  uint64_t size = 0;
  bool whole = false;
  bool decode = false;  // whole only if its decoded text holds a game
  bool skip = false;    // gone meanwhile, empty, or no plain file
};

// Sorts a file into whole, to be decoded, or header only. It runs on the worker threads of Fetch,
// so it does not decode but sets `decode` and leaves the decision to the fetching thread.
ReadMessageFile ReadMessage(const std::string& path,
                            const LocalReading& reading) {
  ReadMessageFile got;
  const long long size = HostFileSize(path);
  if (size < 0) {
    got.skip = true;
    return got;
  }
  got.size = static_cast<uint64_t>(size);
  if (got.size > reading.max_mail_bytes) {
    constexpr size_t kHeaderBytes = size_t{1} << 20;
    got.bytes =
        UnloadedMail(MailHeader(ReadHostFile(path, kHeaderBytes)), got.size);
    // Marks the stand-alone text made from the header as whole, so Fetch passes it on without a
    // reference to the file; `size` is still that of the file.
    got.whole = true;
    return got;
  }
  std::string raw = ReadHostFile(path);
  got.skip = raw.empty();
  got.whole = !reading.in_place || HoldsMarker(raw);
  got.decode = !got.whole && HasEncodedText(raw);
  // Must come last, since it may empty `raw`. A body that is not needed is dropped here and not
  // held for the rest of the batch.
  got.bytes =
      got.whole || got.decode ? std::move(raw) : std::string(MailHeader(raw));
  return got;
}

}  // namespace

bool MaildirSource::IsMaildir(const std::string& host_dir) {
  return HostDirectoryExists(host_dir + "/new") ||
         HostDirectoryExists(host_dir + "/cur");
}

// "/m/new/17.host:2,S" gives "/m/17.host", and so does the same message under cur, so the key
// survives the move and a change of flags. The test for slash < 4 keeps slash - 4 from wrapping
// below zero. A path outside new and cur has no key.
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

// Tries the path as given, then looks through cur and new for a file with the same unique part.
// The result is empty when neither has it.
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
  // Starts again at zero, so the count covers this fetch only.
  skipped_ = 0;
  for (const char* sub : {"new", "cur"}) {
    const std::string dir = dir_ + "/" + sub;
    if (!HostDirectoryExists(dir)) continue;
    for (const std::string& name : ListHostDirectory(dir)) {
      // Dot files are no messages (and tmp/ is never read: half-delivered).
      if (name.empty() || name[0] == '.') continue;
      std::string path = dir + "/" + name;
      // Testing for an empty set first spares building a key for every file.
      if (!reading_.known.empty() &&
          reading_.known.contains(MaildirMessageKey(path))) {
        ++skipped_;
        continue;
      }
      messages.push_back({name, std::move(path)});
    }
  }
  // Sorts new and cur together. Maildir names by convention begin with the delivery time, which
  // puts the oldest first.
  std::sort(messages.begin(), messages.end(),
            [](const Message& a, const Message& b) { return a.name < b.name; });
  // The files are read and looked at by several threads, a batch at a
  // time, and handed over in order: reading is most of the work.
  constexpr size_t kBatch = 512;
  // hardware_concurrency may return 0 when the number is not known; the clamp then gives one
  // worker.
  const size_t workers =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<ReadMessageFile> batch;
  for (size_t first = 0; first < messages.size(); first += kBatch) {
    const size_t count = std::min(kBatch, messages.size() - first);
    // Sized before the threads start, so the vector does not move while they write into it.
    batch.assign(count, {});
    std::vector<std::future<void>> done;
    for (size_t w = 0; w < workers; ++w) {
      done.push_back(std::async(std::launch::async, [&, w] {
        // Worker w takes every workers-th message: with 8 workers, number 3 fills 3, 11, 19 and so
        // on. No two threads write the same element, so no lock is needed.
        for (size_t at = w; at < count; at += workers)
          batch[at] = ReadMessage(messages[first + at].path, reading_);
      }));
    }
    // If one get() throws, the destructors of the other futures still wait for their threads, so
    // none outlives the locals it refers to.
    for (std::future<void>& d : done) d.get();  // rethrows a failed read
    for (size_t at = 0; at < count; ++at) {
      const ReadMessageFile& got = batch[at];
      if (got.skip) continue;
      // The decoding happens here, on the one thread that also calls `take`.
      if (got.whole || (got.decode && MayHoldGame(got.bytes))) {
        take({got.bytes, got.size, {}});
        continue;
      }
      MailSourceRef ref;
      ref.kind = MailSourceRef::Kind::kMaildir;
      ref.path = messages[first + at].path;
      // Bytes read for decoding that turned out to hold no game are still the whole mail and are
      // cut to the header here.
      take({MailHeader(got.bytes), got.size, SourceText(ref)});
    }
  }
}

}  // namespace qx::post
