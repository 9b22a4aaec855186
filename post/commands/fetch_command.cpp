// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

#include "common/config.h"
#include "platform/console.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "post/commands/commands.h"
#include "post/games/sent_replies.h"
#include "post/plans/plan_answers.h"
#include "post/sources/imap_source.h"
#include "post/sources/local_source.h"
#include "post/sources/maildir_source.h"
#include "post/sources/maildir_tree.h"
#include "post/sources/stdin_source.h"
#include "post/step.h"
#include "post/store/local_mailbox.h"
#include "post/store/mail_source_ref.h"
#include "post/store/store.h"
#include "post/store/store_entry.h"
#include "post/transport/sent_folder.h"

namespace qx::post {
namespace {

// Mails of a local mailbox made durable with one sync.
constexpr int kSyncEvery = 200;

// A long fetch shows how far it is, on a terminal only.
constexpr size_t kProgressFrom = 20;

void ShowProgress(size_t taken, size_t total) {
  if (total < kProgressFrom) return;
  const size_t step = std::max<size_t>(1, total / 100);
  if (taken % step != 0 && taken != total) return;
  ErrorProgress("Abholen: " + std::to_string(taken) + " von " +
                std::to_string(total) + " Mails (" +
                std::to_string(taken * 100 / total) + " %)");
}

struct FetchCounts {
  int added = 0;
  int known = 0;
};

// "3 neu, 12 schon da: ", before the source's name.
std::string CountsText(const FetchCounts& counts) {
  return std::to_string(counts.added) + " neu, " +
         std::to_string(counts.known) + " schon da: ";
}

// How a fetch keeps what it takes.
struct Keeping {
  // The step a failure of the source is reported in.
  std::string step;
  // Whether the fetch syncs the mails it copies itself: kSyncEvery at a time
  // and before the index lists them. An IMAP folder syncs them at its
  // checkpoints with the server instead.
  bool syncs = true;
};

// Makes the mails added so far durable, then lists them in the index.
void Commit(MailStore& store, const Keeping& keeping) {
  if (keeping.syncs) store.Sync();
  store.SaveIndex();
}

bool AnyMail(std::string_view) { return true; }

bool GameMail(std::string_view raw) {
  return DescribeMail(raw).kind == MailKind::kGame;
}

// The mails of a source into a store; `wanted` says which whole mails the
// store keeps (the others are passed over). Counts the messages the source
// passed over as known among those already there.
FetchCounts FetchInto(MailStore& store, MailSource& source,
                      const Keeping& keeping,
                      const std::function<bool(std::string_view)>& wanted) {
  FetchCounts counts;
  int copied = 0;
  auto take = [&](const SourceMail& mail) {
    if (mail.source.empty() && !wanted(mail.bytes)) return;
    const AddResult result = InStep("Postablage", [&] {
      return mail.source.empty()
                 ? store.Add(mail.bytes, Durability::kLater)
                 : store.AddListed(mail.bytes,
                                   static_cast<long long>(mail.size),
                                   mail.source);
    });
    if (result.added != Added::kNew) {
      ++counts.known;
      return;
    }
    ++counts.added;
    // A mail only listed needs no sync: a kill costs reading it again.
    if (keeping.syncs && mail.source.empty() && ++copied % kSyncEvery == 0) {
      InStep("Postablage", [&] {
        store.Sync();
        store.SaveIndexNowAndThen();
      });
    }
  };
  try {
    InStep(keeping.step, [&] { source.Fetch(take); });
  } catch (...) {
    // What was fetched before the failure stays listed; the failure itself
    // is what gets reported.
    try {
      Commit(store, keeping);
    } catch (const RunError&) {
    }
    throw;
  }
  InStep("Postablage", [&] { Commit(store, keeping); });
  counts.known += static_cast<int>(source.Skipped());
  return counts;
}

// An IMAP folder's fetch: its source syncs at its checkpoints.
const Keeping kImapKeeping{"Postablage", false};

// Shows a long fetch's progress on a terminal, and clears it at its end.
class FetchProgress {
 public:
  explicit FetchProgress(MailStore& store)
      : store_(store), terminal_(ErrorProgressForm() != ProgressForm::kNone) {}
  ~FetchProgress() { End(); }
  FetchProgress(const FetchProgress&) = delete;
  FetchProgress& operator=(const FetchProgress&) = delete;

  ImapSource::Progress Reporter() {
    return [this](size_t taken, size_t total) {
      if (taken == 0) store_.Reserve(total);
      if (!terminal_) return;
      ShowProgress(taken, total);
      shown_ = total >= kProgressFrom;
    };
  }
  void End() {
    if (shown_) ErrorProgress("");
    shown_ = false;
  }

 private:
  MailStore& store_;
  bool terminal_;
  bool shown_ = false;
};

// The mails of a batch are synced together; mails only listed are kept
// once the index is written, which a long fetch does now and then.
ImapSource::Checkpoint Checkpoint(MailStore& store) {
  return [&store](bool now) {
    return InStep("Postablage", [&] {
      store.Sync();
      if (now) {
        store.SaveIndex();
      } else {
        store.SaveIndexNowAndThen();
      }
      return !store.Pending();
    });
  };
}

// The Message-IDs of the games' mails: those stored and the user's own
// replies. A mail that names one (In-Reply-To, References) belongs to a
// game's thread and is fetched whole, whatever the server's search said.
std::unordered_set<std::string> GameMessageIds(const MailStore& store) {
  std::unordered_set<std::string> ids;
  store.ForEachEntry([&ids](const StoreEntry& entry) {
    if (entry.kind != MailKind::kPlain && !entry.headers.message_id.empty())
      ids.insert(entry.headers.message_id);
  });
  try {
    const Config config = ReadConfig(ConfigReader::kQuorax);
    for (const SentReply& reply : ReadUserReplies(config.crosspoint_dir)) {
      if (!reply.message_id.empty()) ids.insert(reply.message_id);
    }
  } catch (const RunError&) {
    // No replies to be read: the stored mails still tell the threads.
  }
  return ids;
}

// Whether a header names one of the ids between angle brackets.
bool NamesAnyId(std::string_view header,
                const std::unordered_set<std::string>& ids) {
  for (size_t open = header.find('<'); open != std::string_view::npos;
       open = header.find('<', open + 1)) {
    const size_t close = header.find('>', open + 1);
    if (close == std::string_view::npos) break;
    if (ids.contains(std::string(header.substr(open + 1, close - open - 1))))
      return true;
  }
  return false;
}

// The user's own replies from the account's Sent folder into their store,
// when the Sent folder is another one than the folder fetched.
void FetchSentFolder(const ImapConfig& imap, ImapSession& session,
                     ImapStateFile& state) {
  if (!UsesSentFolder(imap)) return;
  const std::string fetched = session.Folder();
  const std::optional<std::string> folder = SentFolderName(imap, session);
  if (!folder) {
    ConsoleLine("Eigene Antworten: " + NoSentFolderText(session));
    return;
  }
  if (*folder == fetched) return;
  MailStore copies =
      InStep("Postablage", [] { return MailStore::OpenSentCopies(); });
  FetchProgress progress(copies);
  // Never deleted there, whatever delete_after_fetch says.
  ImapSource source(imap, session,
                    {*folder, kReplySearch, ServerCopy::kKeep, false, {}},
                    state, Checkpoint(copies), progress.Reporter());
  const FetchCounts counts = FetchInto(copies, source, kImapKeeping, GameMail);
  progress.End();
  ConsoleLine("Eigene Antworten: " + CountsText(counts) +
              Utf8ToCp437(source.Name()));
}

// New mails of the configured IMAP folder into the store, then the user's
// replies of the Sent folder.
int FetchImap(const PostConfig& config) {
  MailStore store = InStep("Postablage", [] { return MailStore::Open(); });
  ImapSession session(config.imap);
  ImapStateFile state(store.StatePath("imap.state"));
  {
    FetchProgress progress(store);
    ImapFolder folder{session.Folder(), "", config.imap.after_fetch, true, {}};
    folder.wants_body = [ids = GameMessageIds(store)](std::string_view header) {
      return NamesAnyId(header, ids);
    };
    ImapSource source(config.imap, session, std::move(folder), state,
                      Checkpoint(store), progress.Reporter());
    const FetchCounts counts = FetchInto(store, source, kImapKeeping, AnyMail);
    progress.End();
    ConsoleLine(CountsText(counts) + source.Name());
  }
  FetchSentFolder(config.imap, session, state);
  return 0;
}

// The mails of a local source into a store, one sync per batch; `wanted`
// says which whole mails the store keeps. Says how many were new, on a line
// that starts with `label`.
void FetchLocalSource(MailStore& store, MailSource& source,
                      const std::string& step, const std::string& label,
                      const std::function<bool(std::string_view)>& wanted) {
  const FetchCounts counts = FetchInto(store, source, {step, true}, wanted);
  ConsoleLine(label + CountsText(counts) + source.Name());
}

// How a Maildir, mbox or mail file is read: in place, so that only game
// mails are copied and the others are listed with where they are; the
// Maildir messages a store lists already are not read again.
LocalReading ReadingFor(const MailStore& store, uint64_t max_mail_bytes) {
  LocalReading reading{max_mail_bytes, true, {}};
  store.ForEachEntry([&reading](const StoreEntry& entry) {
    if (!entry.ListedOnly()) return;
    if (std::optional<MailSourceRef> ref = ParseSourceText(entry.source);
        ref && ref->kind == MailSourceRef::Kind::kMaildir) {
      reading.known.insert(MaildirMessageKey(ref->path));
    }
  });
  return reading;
}

void FetchLocalPath(MailStore& store, const std::string& host_path,
                    uint64_t max_mail_bytes) {
  const std::string step = SourceStep(host_path);
  std::unique_ptr<MailSource> source = InStep(step, [&] {
    return LocalSourceFor(host_path, ReadingFor(store, max_mail_bytes));
  });
  FetchLocalSource(store, *source, step, "", AnyMail);
}

// The Maildirs of an account's folder tree: the received ones into the
// store, the user's own game mails of a sent folder to the sent replies,
// trash, junk and drafts passed over.
void FetchMaildirTree(MailStore& store, const std::string& host_dir,
                      uint64_t max_mail_bytes) {
  const std::vector<TreeMaildir> maildirs = MaildirsUnder(host_dir);
  if (maildirs.empty()) {
    throw PostError(SourceStep(host_dir),
                    "ein Verzeichnis ohne Maildir (weder new/ noch cur/, "
                    "auch nicht darunter)");
  }
  std::optional<MailStore> copies;
  for (const FolderRole role : {FolderRole::kReceived, FolderRole::kSent}) {
    for (const TreeMaildir& maildir : maildirs) {
      if (maildir.role != role) continue;
      if (role == FolderRole::kReceived) {
        FetchLocalPath(store, maildir.path, max_mail_bytes);
        continue;
      }
      if (!copies) {
        copies.emplace(
            InStep("Postablage", [] { return MailStore::OpenSentCopies(); }));
      }
      MaildirSource source(maildir.path, ReadingFor(*copies, max_mail_bytes));
      FetchLocalSource(*copies, source, SourceStep(maildir.path),
                       "Eigene Antworten: ", GameMail);
    }
  }
  for (const TreeMaildir& maildir : maildirs) {
    if (maildir.role == FolderRole::kSkipped)
      ConsoleLine(
          "\x81"
          "bergangen: " +
          Utf8ToCp437(maildir.path));
  }
}

// The mails of a Maildir, mbox or mail file, of every Maildir of a folder
// tree, or the one mail on standard input ("-") into the store.
void FetchLocal(MailStore& store, const std::string& path,
                uint64_t max_mail_bytes) {
  if (IsStandardInput(path)) {
    StdinSource source(max_mail_bytes);
    FetchLocalSource(store, source, "Standardeingabe", "", AnyMail);
    return;
  }
  const std::string host_path = AbsoluteHostPath(path);
  if (HostDirectoryExists(host_path) && !MaildirSource::IsMaildir(host_path)) {
    FetchMaildirTree(store, host_path, max_mail_bytes);
  } else {
    FetchLocalPath(store, host_path, max_mail_bytes);
  }
}

}  // namespace

int FetchCommand(const PostConfig& config,
                 const std::vector<std::string>& paths) {
  if (paths.empty() && !config.imap.url.empty()) {
    FetchImap(config);
  } else {
    std::vector<std::string> sources = paths;
    if (sources.empty()) sources.push_back(LocalMailbox(config));
    MailStore store = InStep("Postablage", [] { return MailStore::Open(); });
    for (const std::string& path : sources)
      FetchLocal(store, path, config.imap.max_mail_bytes);
  }
  // What the plans foresee is answered now; the next send takes it along.
  for (const std::string& line : InStep("Plan", [] { return AnswerByPlans(); }))
    ConsoleLine(line);
  return 0;
}

}  // namespace qx::post
