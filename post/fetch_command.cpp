// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <memory>

#include "platform/console.h"
#include "platform/host_install.h"
#include "post/commands.h"
#include "post/local_mailbox.h"
#include "post/sources/imap_source.h"
#include "post/sources/local_source.h"
#include "post/step.h"
#include "post/store.h"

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

// New mails of the configured IMAP folder into the store.
int FetchImap(const PostConfig& config) {
  MailStore store = InStep("Postablage", [] { return MailStore::Open(); });
  const bool progress = ErrorIsTerminal();
  bool shown = false;
  int added = 0, known = 0;
  ImapSource source(
      config.imap, store.StatePath("imap.state"),
      [&] {
        InStep("Postablage", [&] {
          store.Sync();
          store.SaveIndexNowAndThen();
        });
      },
      [&](size_t taken, size_t total) {
        if (taken == 0) store.Reserve(total);
        if (!progress) return;
        ShowProgress(taken, total);
        shown = total >= kProgressFrom;
      });
  auto end_progress = [&] {
    if (shown) ErrorProgress("");
    shown = false;
  };
  try {
    InStep("Postablage", [&] {
      source.Fetch([&](std::string_view raw) {
        AddResult result = InStep(
            "Postablage", [&] { return store.Add(raw, Durability::kLater); });
        ++(result.added == Added::kNew ? added : known);
      });
    });
  } catch (...) {
    end_progress();
    try {
      store.SaveIndex();
    } catch (const RunError&) {
    }
    throw;
  }
  end_progress();
  InStep("Postablage", [&] { store.SaveIndex(); });
  ConsoleLine(std::to_string(added) + " neu, " + std::to_string(known) +
              " schon da: " + source.Name());
  return 0;
}

// Makes the mails added so far durable, then lists them in the index.
void Commit(MailStore& store) {
  store.Sync();
  store.SaveIndex();
}

// The mails of a Maildir, mbox or mail file into the store, one sync per
// batch; says how many were new.
void FetchLocal(MailStore& store, const std::string& path) {
  const std::string host_path = AbsoluteHostPath(path);
  const std::string step = SourceStep(host_path);
  std::unique_ptr<MailSource> source =
      InStep(step, [&] { return LocalSourceFor(host_path); });
  int added = 0, known = 0;
  auto take = [&](std::string_view raw) {
    const AddResult result = InStep(
        "Postablage", [&] { return store.Add(raw, Durability::kLater); });
    if (result.added != Added::kNew) {
      ++known;
    } else if (++added % kSyncEvery == 0) {
      InStep("Postablage", [&] {
        store.Sync();
        store.SaveIndexNowAndThen();
      });
    }
  };
  try {
    InStep(step, [&] { source->Fetch(take); });
  } catch (...) {
    // What was fetched before the failure stays listed; the failure itself
    // is what gets reported.
    try {
      Commit(store);
    } catch (const RunError&) {
    }
    throw;
  }
  InStep("Postablage", [&] { Commit(store); });
  ConsoleLine(std::to_string(added) + " neu, " + std::to_string(known) +
              " schon da: " + Utf8ToCp437(host_path));
}

}  // namespace

int FetchCommand(const PostConfig& config,
                 const std::vector<std::string>& paths) {
  if (paths.empty() && !config.imap.url.empty()) return FetchImap(config);
  std::vector<std::string> sources = paths;
  if (sources.empty()) sources.push_back(LocalMailbox(config));
  MailStore store = InStep("Postablage", [] { return MailStore::Open(); });
  for (const std::string& path : sources) FetchLocal(store, path);
  return 0;
}

}  // namespace qx::post
