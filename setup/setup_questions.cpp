// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_questions.h"

#include <string>

#include "setup/setup_files.h"

namespace qx {
namespace {

// Turns the user's answers into checked setup values, one question at a time. AskChoices takes the
// values in AllSetupValues order and hands each to AskValue, which builds the prompt from
// QuestionOf, loops until Refusal returns an empty text, and then stores the answer in the shared
// choices. A refused answer changes nothing there. Ended input travels back up as false and then
// kInputEnded.
const char* QuestionOf(SetupValue value) {
  switch (value) {
    case SetupValue::kCrossPointDir:
      return "Verzeichnis von CrossPoint";
    case SetupValue::kOwnAddress:
      return "Eigene E-Mail-Adresse";
    case SetupValue::kUserName:
      return "Ihr Name";
    case SetupValue::kInstallDir:
      return "Installationsverzeichnis";
    case SetupValue::kTitleStyle:
      return "Titelbild (1 = 16 Farben, 2 = 256 Farben)";
    case SetupValue::kLightSquareColour:
      return "Farbe der hellen Felder (0-15)";
    case SetupValue::kDarkSquareColour:
      return "Farbe der dunklen Felder (0-15)";
    case SetupValue::kOwnPieceColour:
      return "Farbe der eigenen Figuren (0-15)";
    case SetupValue::kOpponentPieceColour:
      return "Farbe der gegnerischen Figuren (0-15)";
  }
  return "";
}

// Why an answer (already in its stored form) is refused, or "".
std::string Refusal(SetupValue value, const std::string& text) {
  // Numbers are settled here and skip the text checks. Both bounds count: with a range of 0 to 15,
  // "15" passes, while "16" and "abc" get the same message.
  if (IsNumber(value)) {
    const NumberRange range = RangeOf(value);
    std::optional<int> number = ParseWholeNumber(text);
    if (number && *number >= range.low && *number <= range.high) return "";
    return "Bitte eine Zahl von " + std::to_string(range.low) + " bis " +
           std::to_string(range.high) + " eingeben.";
  }
  if (std::string error = CheckText(value, text); !error.empty()) return error;
  // Every game mail carries it: the opponent's reply goes there.
  if (value == SetupValue::kOwnAddress && text.empty())
    return "Bitte die eigene E-Mail-Adresse eingeben: an sie gehen die "
           "Antworten des Gegners.";
  // The file name is appended directly to this text, so it must already end in the backslash that
  // StoredText adds.
  if (value == SetupValue::kInstallDir) return MissingFolderMessage(text);
  return "";
}

// Asks for one value until an answer is taken; false when the input ends.
bool AskValue(Dialogue& dialogue, SetupChoices& choices, SetupValue value) {
  const bool unread = choices.unread.count(value) != 0;
  const std::string current = IsNumber(value)
                                  ? std::to_string(NumberOf(choices, value))
                                  : TextOf(choices, value);
  const std::string question =
      std::string(QuestionOf(value)) +
      (unread ? " (nicht lesbar)" : " [" + current + "]") + ": ";
  for (;;) {
    std::optional<std::string> answer = dialogue.Ask(question);
    if (!answer) return false;
    // An empty answer or one of spaces alone keeps the current value.
    const bool keeps = answer->find_first_not_of(' ') == std::string::npos;
    if (keeps && unread) {
      dialogue.Warn("Dieser Wert war nicht lesbar; bitte eingeben.");
      continue;
    }
    // A kept value goes through Refusal too: a colour of 20 from an existing file is shown as
    // [20], but pressing Enter on it is refused.
    const std::string text = keeps ? current : StoredText(value, *answer);
    if (std::string refusal = Refusal(value, text); !refusal.empty()) {
      dialogue.Warn(refusal);
      continue;
    }
    if (IsNumber(value)) {
      // Dereferencing relies on Refusal having parsed this same text successfully.
      NumberOf(choices, value) = *ParseWholeNumber(text);
    } else {
      TextOf(choices, value) = text;
    }
    // Cleared only once the new value is stored, so input that ends earlier leaves the mark in
    // place.
    choices.unread.erase(value);
    return true;
  }
}

}  // namespace

Answers AskChoices(Dialogue& dialogue, SetupChoices& choices) {
  for (SetupValue value : AllSetupValues()) {
    if (!AskValue(dialogue, choices, value)) return Answers::kInputEnded;
  }
  return Answers::kComplete;
}

}  // namespace qx
