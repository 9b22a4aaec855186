// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_choices.h"

#include <climits>
#include <cstdlib>

#include "common/blank_trim.h"

namespace qx {
namespace {

// Turns command-line options into the values of a SetupChoices and judges whether the result may
// be written. One table, indexed by the enum, ties a value to its option and its wording in
// messages, while the split into texts and numbers decides which accessor, parser and check it
// gets. ApplySetupOptions overwrites what the choices already hold, so setup runs it after reading
// the existing files. CheckSetupChoices comes last, because colours are stored without a range
// check. Both return a message on failure and an empty string on success.
struct ValueInfo {
  SetupValue value;
  const char* option;
  const char* meaning;
};

// ApplySetupOptions casts this id back to a SetupValue, so kCreateDriveOption must differ from the
// number of every SetupValue.
constexpr int IdOf(SetupValue value) { return static_cast<int>(value); }

// In the order of SetupValue, which indexes it.
const ValueInfo kValues[] = {
    {SetupValue::kCrossPointDir, "--crosspoint-dir",
     "Das CrossPoint-Verzeichnis"},
    {SetupValue::kOwnAddress, "--address", "Die eigene Adresse"},
    {SetupValue::kUserName, "--name", "Der Name"},
    {SetupValue::kInstallDir, "--install-dir", "Das Installationsverzeichnis"},
    {SetupValue::kTitleStyle, "--title-style", "Der Titelstil"},
    {SetupValue::kLightSquareColour, "--light",
     "Die Farbe f\x81r helle Felder"},
    {SetupValue::kDarkSquareColour, "--dark", "Die Farbe f\x81r dunkle Felder"},
    {SetupValue::kOwnPieceColour, "--own", "Die Farbe f\x81r eigene Figuren"},
    {SetupValue::kOpponentPieceColour, "--opponent",
     "Die Farbe f\x81r gegnerische Figuren"},
};

// The options without their "--", as the parser takes them.
const OptionRule kOptions[] = {
    {"crosspoint-dir", true, IdOf(SetupValue::kCrossPointDir)},
    {"address", true, IdOf(SetupValue::kOwnAddress)},
    {"name", true, IdOf(SetupValue::kUserName)},
    {"install-dir", true, IdOf(SetupValue::kInstallDir)},
    {"title-style", true, IdOf(SetupValue::kTitleStyle)},
    {"light", true, IdOf(SetupValue::kLightSquareColour)},
    {"dark", true, IdOf(SetupValue::kDarkSquareColour)},
    {"own", true, IdOf(SetupValue::kOwnPieceColour)},
    {"opponent", true, IdOf(SetupValue::kOpponentPieceColour)},
    {"create-drive", true, kCreateDriveOption},
};

// The enum's number is the row: a new SetupValue needs its row at the matching place, or messages
// would name another value's option.
const ValueInfo& InfoOf(SetupValue value) {
  return kValues[static_cast<int>(value)];
}

bool HasControl(const std::string& text) {
  for (char ch : text) {
    // The cast matters where char is signed: the code page 437 byte 0x84 would be -124 there and
    // count as a control character; as unsigned it is 132 and passes.
    if (static_cast<unsigned char>(ch) < 32) return true;
  }
  return false;
}

bool IsDirectory(SetupValue value) {
  return value == SetupValue::kCrossPointDir ||
         value == SetupValue::kInstallDir;
}

std::string Described(SetupValue value) {
  return std::string(MeaningOf(value)) + " (" + OptionOf(value) + ")";
}

}  // namespace

const std::vector<SetupValue>& AllSetupValues() {
  // Built from the table on the first call and kept, so the returned reference stays valid and the
  // checks follow the table's order.
  static const std::vector<SetupValue> values = [] {
    std::vector<SetupValue> all;
    for (const ValueInfo& info : kValues) all.push_back(info.value);
    return all;
  }();
  return values;
}

const char* OptionOf(SetupValue value) { return InfoOf(value).option; }
const char* MeaningOf(SetupValue value) { return InfoOf(value).meaning; }

bool InConfigFile(SetupValue value) { return !IsNumber(value); }

// The five numbers follow the four texts.
bool IsNumber(SetupValue value) {
  return static_cast<int>(value) >= static_cast<int>(SetupValue::kTitleStyle);
}

// The reference points into choices, so callers can assign through it. Ask only for texts: a
// number value would end in the default branch and yield the installation directory.
std::string& TextOf(SetupChoices& choices, SetupValue value) {
  switch (value) {
    case SetupValue::kCrossPointDir:
      return choices.crosspoint_dir;
    case SetupValue::kOwnAddress:
      return choices.own_address;
    case SetupValue::kUserName:
      return choices.user_name;
    default:
      return choices.install_dir;
  }
}

// The default branch stands for the title style, so a text value passed here would reach that
// field.
int& NumberOf(SetupChoices& choices, SetupValue value) {
  Settings& settings = choices.settings;
  switch (value) {
    case SetupValue::kLightSquareColour:
      return settings.light_square_colour;
    case SetupValue::kDarkSquareColour:
      return settings.dark_square_colour;
    case SetupValue::kOwnPieceColour:
      return settings.own_piece_colour;
    case SetupValue::kOpponentPieceColour:
      return settings.opponent_piece_colour;
    default:
      return settings.title_style;
  }
}

const std::string& TextOf(const SetupChoices& choices, SetupValue value) {
  // The cast selects the overload above; without it this function would call itself. Nothing is
  // written through it.
  return TextOf(const_cast<SetupChoices&>(choices), value);
}

int NumberOf(const SetupChoices& choices, SetupValue value) {
  return NumberOf(const_cast<SetupChoices&>(choices), value);
}

NumberRange RangeOf(SetupValue value) {
  return value == SetupValue::kTitleStyle ? NumberRange{1, 2}
                                          : NumberRange{0, 15};
}

std::optional<int> ParseWholeNumber(const std::string& text) {
  std::string trimmed(TrimSpaces(text));
  // strtol would turn an empty text into 0 with end at the terminator, which the test below could
  // not tell from a real 0.
  if (trimmed.empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(trimmed.c_str(), &end, 10);
  // Rejects trailing characters: "12x" stops at the x, and "abc" stops at its start.
  if (*end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string DirectoryWithBackslash(std::string directory) {
  directory = std::string(TrimSpaces(directory));
  // "C:\QUORAX" gains a backslash, "C:/QUORAX/" stays as it is. A blank directory stays empty, so
  // that CheckText can report it as missing instead of seeing a lone backslash.
  if (!directory.empty() && directory.back() != '\\' &&
      directory.back() != '/') {
    directory += '\\';
  }
  return directory;
}

std::string StoredText(SetupValue value, const std::string& text) {
  return IsDirectory(value) ? DirectoryWithBackslash(text)
                            : std::string(TrimSpaces(text));
}

std::span<const OptionRule> SetupOptions() { return kOptions; }

// Options take effect in order, so a repeated one ends with its last value. An error stops at that
// option and leaves the earlier ones stored.
std::string ApplySetupOptions(const std::vector<std::string>& options,
                              SetupChoices& choices) {
  const Arguments arguments =
      ParseArguments(options, kOptions, OptionPlace::kAnywhere);
  if (arguments.ask == Ask::kWrongCall) return arguments.error;
  if (!arguments.operands.empty())
    return "Unerwartetes Argument: " + arguments.operands[0];
  for (const ParsedOption& option : arguments.options) {
    const std::string& value = option.value;
    if (option.id == kCreateDriveOption) {
      choices.create_drive = value;
      continue;
    }
    const SetupValue setting = static_cast<SetupValue>(option.id);
    if (!IsNumber(setting)) {
      TextOf(choices, setting) = StoredText(setting, value);
    } else {
      std::optional<int> number = ParseWholeNumber(value);
      const NumberRange range = RangeOf(setting);
      // Only the title style has its range checked here. A colour of 16 passes and is refused
      // later by CheckSetupChoices.
      if (setting == SetupValue::kTitleStyle &&
          (!number || *number < range.low || *number > range.high)) {
        return Described(setting) +
               " muss 1 (16 Farben) oder 2 (256 Farben) sein: " + value;
      }
      if (!number) {
        return Described(setting) +
               " muss eine Zahl von 0 bis 15 sein: " + value;
      }
      NumberOf(choices, setting) = *number;
    }
    // A given value replaces one that could not be read from its file, so setup no longer has to
    // complain about it.
    choices.unread.erase(setting);
  }
  return "";
}

std::string CheckText(SetupValue value, const std::string& text) {
  const std::string meaning = MeaningOf(value);
  if (HasControl(text)) return meaning + " enth\x84lt ein Steuerzeichen.";
  if (text.find('"') != std::string::npos) {
    return meaning + " darf kein Anf\x81hrungszeichen enthalten.";
  }
  // Lines 2 to 4 are read item by item by QXSTART: a comma there would shift
  // its installation directory.
  if (value != SetupValue::kCrossPointDir &&
      text.find(',') != std::string::npos) {
    return meaning + " darf kein Komma enthalten.";
  }
  if (IsDirectory(value) && TrimSpaces(text).empty())
    return meaning + " fehlt.";
  // Applies to the installation directory alone; the CrossPoint directory may contain spaces.
  if (value == SetupValue::kInstallDir && text.find(' ') != std::string::npos) {
    return meaning +
           " darf kein Leerzeichen enthalten: QUORAX k\x94nnte seine Programme "
           "darin nicht starten.";
  }
  return "";
}

std::string CheckSetupChoices(const SetupChoices& choices) {
  for (SetupValue value : AllSetupValues()) {
    // ApplySetupOptions has already checked a title style given as an option.
    if (!IsNumber(value) || value == SetupValue::kTitleStyle) continue;
    const int number = NumberOf(choices, value);
    if (number < 0 || number > 15) {
      // The literal is split after \xE1 because a hex escape takes every hex digit that follows,
      // and the "e" would be one.
      return Described(value) +
             " liegt au\xE1"
             "erhalb von 0 bis 15: " +
             std::to_string(number);
    }
  }
  for (SetupValue value : AllSetupValues()) {
    if (IsNumber(value)) continue;
    if (std::string error = CheckText(value, TextOf(choices, value));
        !error.empty())
      return error;
  }
  return "";
}

}  // namespace qx
