// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/plans/plan_file.h"

#include <cctype>

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

// Keeps one plan file per opponent and, beside it, a one-line note of the last turn that was
// answered from the plan. PlanDosPath turns the opponent into a file name and the other paths
// derive from it, so reading, writing and removing meet at the same file. Readers take a missing
// folder or file as no plan, while writers make the folder first and run inside InStep. A note
// carries its turn number, and PlannedAnswerNote gives its text back only for that same turn.
constexpr const char* kPlansDir = "C:\\XP\\POST\\plans";

// The host path of the game's plan file, if the plans folder is there.
std::optional<std::string> PlanHostPath(const std::string& opponent) {
  try {
    return ResolveDosPath(PlanDosPath(opponent));
  } catch (const RunError&) {
    return std::nullopt;  // no plans folder: no plan
  }
}

}  // namespace

bool AnyPlanFile() {
  try {
    const std::string dir = ResolveDosPath(kPlansDir);
    if (!HostDirectoryExists(dir)) return false;
    for (const std::string& name : ListHostDirectory(dir)) {
      // The size test passes over a file named just ".pgn", which PlanDosPath cannot produce: even
      // an empty opponent gives "_.pgn".
      if (name.size() > 4 && name.ends_with(".pgn")) return true;
    }
  } catch (const RunError&) {
    // No folder, or one that cannot be read: no plan can be read either.
  }
  return false;
}

std::string PlanDosPath(const std::string& opponent) {
  std::string name;
  for (const char c : opponent) {
    const auto byte = static_cast<unsigned char>(c);
    name += std::isalnum(byte) != 0 && byte < 0x80
                ? static_cast<char>(std::tolower(byte))
            : (c == '@' || c == '.' || c == '-' || c == '_' || c == '+') ? c
                                                                         : '_';
  }
  // Never "." or "..": a name of dots alone gets a letter before it.
  if (name.find_first_not_of('.') == std::string::npos) name = "_" + name;
  return std::string(kPlansDir) + "\\" + name + ".pgn";
}

std::optional<GamePlan> ReadPlanFile(const std::string& opponent,
                                     std::string& error) {
  const std::optional<std::string> path = PlanHostPath(opponent);
  // Leaves `error` as it was, so a caller that passed it in empty can tell no plan from an
  // unreadable one.
  if (!path || !HostFileExists(*path)) return std::nullopt;
  std::string text;
  try {
    text = ReadHostFile(*path, kLargestPlanFile);
  } catch (const RunError& failure) {
    error = RunErrorText(failure);
    return std::nullopt;
  }
  return ReadGamePlan(text, error);
}

void WritePlanFile(const std::string& opponent, const GamePlan& plan) {
  InStep("Plan", [&] {
    // Comes before the path is resolved, since ResolveDosPath can throw when a folder on the way
    // is missing. PlanHostPath turns that into no plan, but here it would fail the write.
    MailStore::MakeDirectory();
    const std::string dir = ResolveDosPath(kPlansDir);
    if (!HostDirectoryExists(dir))
      MakeHostDirectories(dir, FileAccess::kOwnerOnly);
    TextOutput output(PlanDosPath(opponent), OutputMode::kReplace,
                      Durability::kSynced, FileAccess::kOwnerOnly);
    output.Write(WriteGamePlan(plan));
    output.Close();
  });
}

bool RemovePlanFile(const std::string& opponent) {
  const std::optional<std::string> path = PlanHostPath(opponent);
  if (!path || !HostFileExists(*path)) return false;
  InStep("Plan", [&] { RemoveHostFile(*path); });
  return true;
}

namespace {

std::string NoteDosPath(const std::string& opponent) {
  std::string path = PlanDosPath(opponent);
  // Cuts the four characters ".pgn", which PlanDosPath always appends, so the length cannot
  // underflow. The other ending also keeps AnyPlanFile from counting a note as a plan.
  return path.substr(0, path.size() - 4) + ".answered";
}

}  // namespace

void NotePlannedAnswer(const std::string& opponent, int turn,
                       const std::string& text) {
  InStep("Plan", [&] {
    MailStore::MakeDirectory();
    const std::string dir = ResolveDosPath(kPlansDir);
    if (!HostDirectoryExists(dir))
      MakeHostDirectories(dir, FileAccess::kOwnerOnly);
    TextOutput output(NoteDosPath(opponent), OutputMode::kReplace,
                      Durability::kSynced, FileAccess::kOwnerOnly);
    // Turn, tab, text, as in "3", a tab and "Bedingter Zug: 3. c3 (Plan)"; PlannedAnswerNote
    // splits the line at its first tab, so the text may hold tabs itself.
    output.WriteLine(std::to_string(turn) + "\t" + text);
    output.Close();
  });
}

std::string PlannedAnswerNote(const std::string& opponent, int turn) {
  try {
    const std::string path = ResolveDosPath(NoteDosPath(opponent));
    if (!HostFileExists(path)) return {};
    std::string line = ReadHostFile(path, 4096);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    const size_t tab = line.find('\t');
    // A note for turn 3 asked for at turn 4 gives nothing, so an outdated note needs no removal.
    if (tab == std::string::npos || line.substr(0, tab) != std::to_string(turn))
      return {};
    return line.substr(tab + 1);
  } catch (const RunError&) {
    return {};  // no note to be read: nothing to say
  }
}

}  // namespace qx::post
