// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/plan_keeping.h"

#include <optional>
#include <vector>

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "post/analysis/analysis_rows.h"
#include "post/plans/plan_edit.h"
#include "post/plans/plan_file.h"
#include "post/post_error.h"
#include "post/step.h"

namespace qx::post {
namespace {

// Puts the line on the analysis board into the game's plan or takes it out, and brings the plan
// file in step at once. Adding first passes the refusals, then edits a copy of the plan while the
// messages are asked for, and hands the copy to the game when the last one is entered. Removing
// works on the game's plan directly. Both then go through the same storing step, which reads the
// plan from the game, so the game must hold the new state before it is called. Refusals and caught
// failures come back as text with a tone.
constexpr int kMessageColumn = 30;

// The short message for one answer, asked in row 24; nullopt for Esc.
std::optional<std::string> AskMessage(const std::string& answer) {
  DrawLineRow("");
  SetTextColour(kWarningColour, kBackgroundColour);
  Locate(kMessageRow, 1);
  // The field begins in column 30, so prompt and answer have 29 columns: 11 for "Kurz-PM zu ", 1
  // for the colon, which leaves 17 for the answer.
  Print("Kurz-PM zu " + answer + ":", LineEnd::kNone);
  std::string message;
  std::string key;
  // Message and key live outside the loop: after a key other than Enter or Esc the field opens
  // again with the text typed so far.
  for (;;) {
    EditField(kMessageRow, kMessageColumn,
              static_cast<int>(kLongestPlanMessage), kEntryColour,
              kBackgroundColour, message, key);
    if (key == kEnterKey) break;
    if (key == kEscapeKey) return std::nullopt;
  }
  // Cuts trailing spaces: "ok  " has its last other character at 1 and is erased from 2. Spaces
  // alone give npos and so an empty message, which still counts as an answer, unlike Esc.
  const size_t last = message.find_last_not_of(' ');
  message.erase(last == std::string::npos ? 0 : last + 1);
  return message;
}

// Writes the plan, or removes its file when nothing is left of it; the
// failure as a message.
std::optional<KeepResult> Store(const AnalysisGame& game) {
  try {
    // A missing plan and one without branches are the same here: neither leaves a file behind.
    if (!game.plan || game.plan->branches.empty()) {
      RemovePlanFile(game.opponent);
    } else {
      WritePlanFile(game.opponent, *game.plan);
    }
  } catch (const RunError& error) {
    return KeepResult{RunErrorText(error), Tone::kError};
  } catch (const PostError& error) {
    return KeepResult{error.what(), Tone::kError};
  }
  return std::nullopt;
}

std::string CountText(const GamePlan& plan) {
  const size_t n = plan.branches.size();
  return std::to_string(n) +
         (n == 1 ? " erwarteter Zug" : " erwartete Z\x81ge");
}

// nullopt means the line may be kept. The game is asked first, then the place on the board, then
// the line itself, so the message names the first obstacle.
std::optional<KeepResult> RefuseLine(const AnalysisGame& game,
                                     const AnalysisLine& line) {
  if (!game.plan_possible)
    return KeepResult{"Ein Plan nur, wenn der Gegner am Zug ist.",
                      Tone::kError};
  if (line.shown() != line.game_length())
    return KeepResult{"Ein Plan beginnt am Ende der Partie (Ende).",
                      Tone::kError};
  switch (CheckPlanLine(line.line())) {
    case PlanLineFault::kEmpty:
      return KeepResult{
          "Erst den erwarteten Zug des Gegners und die Antwort ziehen.",
          Tone::kError};
    case PlanLineFault::kNoAnswer:
      return KeepResult{"Zum erwarteten Zug fehlt die Antwort.", Tone::kError};
    case PlanLineFault::kUnderPromotion:
      return KeepResult{"Im Plan wird ein Bauer nur zur Dame.", Tone::kError};
    case PlanLineFault::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

KeepResult KeepLineInPlan(AnalysisGame& game, const AnalysisLine& line) {
  if (std::optional<KeepResult> refused = RefuseLine(game, line))
    return *refused;
  // A copy, so that Esc at a later message leaves the game's plan as it was. A first plan starts
  // at the game's end position with no branches.
  GamePlan plan = game.plan ? *game.plan : GamePlan{game.end, {}};
  const std::vector<std::string> texts = line.LineTexts();
  std::vector<std::string> messages;
  // The indices count moves of the line and pick the text from LineTexts, so both must run in
  // parallel. Without new answers nothing is asked.
  for (const size_t index : NewAnswers(plan, line.line())) {
    std::optional<std::string> message = AskMessage(texts[index]);
    if (!message) return {"Nichts in den Plan genommen.", Tone::kInfo};
    messages.push_back(*std::move(message));
  }
  const PlanChange change = AddLineToPlan(plan, line.line(), messages);
  game.plan = std::move(plan);
  game.plan_error.clear();
  // Runs before the change is looked at, so the file is written again even for a line already
  // known.
  if (std::optional<KeepResult> failed = Store(game)) return *failed;
  switch (change) {
    case PlanChange::kKnown:
      return {"Die Linie steht schon im Plan.", Tone::kInfo};
    case PlanChange::kReplaced:
      return {"Im Plan ersetzt; er hat " + CountText(*game.plan) + ".",
              Tone::kInfo};
    case PlanChange::kAdded:
      break;
  }
  return {"Im Plan; er hat " + CountText(*game.plan) + ".", Tone::kInfo};
}

KeepResult RemoveLineFromKeptPlan(AnalysisGame& game,
                                  const AnalysisLine& line) {
  if (!game.plan || line.shown() != line.game_length())
    return {"Hier ist kein Plan.", Tone::kError};
  if (line.line().empty()) {
    DrawLineRow("Den ganzen Plan l\x94schen (j/n)?");
    std::string key;
    // An empty key means none was pressed yet. The row gets its line back before the answer is
    // judged, so yes and no both restore it.
    while ((key = PollKey(kAnyKeyUse)).empty()) {
    }
    DrawLineRow(RowsOf(game, line).line);
    if (key != "j" && key != "J") return {"Der Plan bleibt.", Tone::kInfo};
    game.plan.reset();
  } else if (!RemoveLineFromPlan(*game.plan, line.line())) {
    // Leaves before Store, so the file is not touched.
    return {"Die Linie steht nicht im Plan.", Tone::kError};
  }
  if (std::optional<KeepResult> failed = Store(game)) return *failed;
  // Taking out the last branch ends the plan as well; the game then holds no plan instead of an
  // empty one.
  if (!game.plan || game.plan->branches.empty()) {
    game.plan.reset();
    return {"Der Plan ist gel\x94scht.", Tone::kInfo};
  }
  return {"Aus dem Plan genommen; er hat " + CountText(*game.plan) + ".",
          Tone::kInfo};
}

}  // namespace qx::post
