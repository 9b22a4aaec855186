// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/plans/plan_edit.h"

#include <algorithm>

namespace qx::post {
namespace {

// Checks a line of moves and adds it to, looks it up in or removes it from a plan's tree, walking
// both together two moves a step: even indexes hold expected moves, odd ones answers.
// CheckPlanLine comes first, then NewAnswers tells which answers want a message, and AddLineToPlan
// uses the messages in that order. An expected move alone identifies a branch among its siblings;
// following the line deeper needs the same answer too.
std::vector<PlanBranch>::iterator FindBranch(std::vector<PlanBranch>& branches,
                                             chess::Move expected) {
  return std::find_if(
      branches.begin(), branches.end(),
      [&](const PlanBranch& branch) { return branch.expected == expected; });
}

}  // namespace

PlanLineFault CheckPlanLine(const std::vector<chess::Move>& line) {
  if (line.empty()) return PlanLineFault::kEmpty;
  if (line.size() % 2 != 0) return PlanLineFault::kNoAnswer;
  // Starts at 1 to test the answers only: the opponent may promote to any piece. ReadGamePlan
  // refuses the same answers.
  for (size_t i = 1; i < line.size(); i += 2) {
    if (line[i].kind == chess::MoveKind::kPromotion &&
        line[i].promotion != chess::Piece::kQueen)
      return PlanLineFault::kUnderPromotion;
  }
  return PlanLineFault::kNone;
}

std::vector<size_t> NewAnswers(const GamePlan& plan,
                               const std::vector<chess::Move>& line) {
  std::vector<size_t> fresh;
  const std::vector<PlanBranch>* branches = &plan.branches;
  for (size_t i = 0; i + 1 < line.size(); i += 2) {
    const PlanBranch* known = nullptr;
    if (branches != nullptr) {
      for (const PlanBranch& branch : *branches) {
        if (branch.expected == line[i] && branch.answer == line[i + 1])
          known = &branch;
      }
    }
    if (known == nullptr) {
      fresh.push_back(i + 1);
      // Once off the plan there is nothing to compare with, so each later answer is new. If the
      // plan holds Bb4+ c3 Ba5 b4, the line Bb4+ c3 Nf6 Nf3 gives index 3.
      branches = nullptr;
    } else {
      branches = &known->next;
    }
  }
  return fresh;
}

PlanChange AddLineToPlan(GamePlan& plan, const std::vector<chess::Move>& line,
                         const std::vector<std::string>& messages) {
  PlanChange change = PlanChange::kKnown;
  size_t next_message = 0;
  std::vector<PlanBranch>* branches = &plan.branches;
  for (size_t i = 0; i + 1 < line.size(); i += 2) {
    auto branch = FindBranch(*branches, line[i]);
    // Another answer makes everything planned after the old one pointless, so the whole branch
    // goes and a new one is appended below.
    if (branch != branches->end() && branch->answer != line[i + 1]) {
      branches->erase(branch);
      branch = branches->end();
      change = PlanChange::kReplaced;
    }
    if (branch == branches->end()) {
      const std::string message =
          next_message < messages.size() ? messages[next_message] : "";
      ++next_message;
      branches->push_back({line[i], line[i + 1], message, {}});
      // push_back may move the list's elements, so the iterator is taken anew.
      branch = branches->end() - 1;
      if (change == PlanChange::kKnown) change = PlanChange::kAdded;
    }
    branches = &branch->next;
  }
  return change;
}

bool RemoveLineFromPlan(GamePlan& plan, const std::vector<chess::Move>& line) {
  std::vector<PlanBranch>* deepest_list = nullptr;
  std::vector<PlanBranch>::iterator deepest;
  std::vector<PlanBranch>* branches = &plan.branches;
  for (size_t i = 0; i < line.size(); i += 2) {
    const auto branch = FindBranch(*branches, line[i]);
    if (branch == branches->end()) break;
    deepest_list = branches;
    deepest = branch;
    // An expected move counts as on the line even if its answer differs or is missing, but the
    // walk ends there. With Bb4+ c3 Ba5 b4 planned, Bb4+ c3 Ba5 removes Ba5, and Bb4+ c3 Nf6
    // removes Bb4+.
    if (i + 1 >= line.size() || branch->answer != line[i + 1]) break;
    branches = &branch->next;
  }
  if (deepest_list == nullptr) return false;
  deepest_list->erase(deepest);
  return true;
}

// An empty line gives the plan's own branches. An empty list means the plan ends there, unlike
// nullptr.
const std::vector<PlanBranch>* BranchesAfter(
    const GamePlan& plan, const std::vector<chess::Move>& line) {
  if (line.size() % 2 != 0) return nullptr;
  const std::vector<PlanBranch>* branches = &plan.branches;
  for (size_t i = 0; i < line.size(); i += 2) {
    const PlanBranch* found = nullptr;
    for (const PlanBranch& branch : *branches) {
      if (branch.expected == line[i] && branch.answer == line[i + 1])
        found = &branch;
    }
    if (found == nullptr) return nullptr;
    branches = &found->next;
  }
  return branches;
}

}  // namespace qx::post
