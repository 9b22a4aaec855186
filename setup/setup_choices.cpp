#include "setup/setup_choices.h"

#include <climits>
#include <cstdlib>

namespace qx {
namespace {

struct ColourField {
  const char* option;
  const char* meaning;
  int Settings::*field;
};

const ColourField kColours[] = {
    {"--light", "helle Felder", &Settings::light_square_colour},
    {"--dark", "dunkle Felder", &Settings::dark_square_colour},
    {"--own", "eigene Figuren", &Settings::own_piece_colour},
    {"--opponent", "gegnerische Figuren", &Settings::opponent_piece_colour},
};

std::string Trim(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(' ');
  return text.substr(start, end - start + 1);
}

bool HasControl(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) < 32) return true;
  }
  return false;
}

}  // namespace

std::optional<int> ParseWholeNumber(const std::string& text) {
  std::string trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  char* end = nullptr;
  long value = std::strtol(trimmed.c_str(), &end, 10);
  if (*end != '\0' || value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string DirectoryWithBackslash(std::string directory) {
  directory = Trim(directory);
  if (!directory.empty() && directory.back() != '\\' && directory.back() != '/') {
    directory += '\\';
  }
  return directory;
}

std::string ApplySetupOptions(const std::vector<std::string>& options, SetupChoices& choices) {
  for (size_t i = 0; i < options.size(); ++i) {
    std::string name = options[i];
    std::optional<std::string> value;
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    auto take = [&]() -> bool {
      if (value) return true;
      if (i + 1 >= options.size()) return false;
      value = options[++i];
      return true;
    };
    bool known = name == "--crosspoint-dir" || name == "--address" || name == "--name" ||
                 name == "--install-dir" || name == "--title-style" || name == "--create-drive";
    for (const ColourField& colour : kColours) known = known || name == colour.option;
    if (!known) return "Unbekannte Option: " + name;
    if (!take()) return "Bei " + name + " fehlt der Wert.";

    if (name == "--crosspoint-dir") {
      choices.crosspoint_dir = DirectoryWithBackslash(*value);
    } else if (name == "--address") {
      choices.own_address = Trim(*value);
    } else if (name == "--name") {
      choices.user_name = Trim(*value);
    } else if (name == "--install-dir") {
      choices.install_dir = DirectoryWithBackslash(*value);
    } else if (name == "--create-drive") {
      choices.create_drive = *value;
    } else if (name == "--title-style") {
      std::optional<int> style = ParseWholeNumber(*value);
      if (!style) return "Der Titelstil muss eine ganze Zahl sein: " + *value;
      choices.settings.title_style = *style;
    } else {
      for (const ColourField& colour : kColours) {
        if (name != colour.option) continue;
        std::optional<int> number = ParseWholeNumber(*value);
        if (!number) {
          return std::string("Die Farbe f\x81r ") + colour.meaning + " (" + colour.option +
                 ") muss eine Zahl von 0 bis 15 sein: " + *value;
        }
        choices.settings.*colour.field = *number;
      }
    }
  }
  return "";
}

std::string CheckSetupChoices(const SetupChoices& choices) {
  for (const ColourField& colour : kColours) {
    int value = choices.settings.*colour.field;
    if (value < 0 || value > 15) {
      return std::string("Die Farbe f\x81r ") + colour.meaning + " (" + colour.option +
             ") liegt au\xE1" "erhalb von 0 bis 15: " + std::to_string(value);
    }
  }
  struct Line {
    const char* meaning;
    const std::string* value;
  };
  const Line lines[] = {
      {"Das CrossPoint-Verzeichnis", &choices.crosspoint_dir},
      {"Die eigene Adresse", &choices.own_address},
      {"Der Name", &choices.user_name},
      {"Das Installationsverzeichnis", &choices.install_dir},
  };
  for (const Line& line : lines) {
    if (HasControl(*line.value)) {
      return std::string(line.meaning) + " enth\x84lt ein Steuerzeichen.";
    }
    if (line.value->find('"') != std::string::npos) {
      return std::string(line.meaning) + " darf kein Anf\x81hrungszeichen enthalten.";
    }
  }
  // Lines 2 to 4 are read item by item by QXSTART: a comma there would shift
  // its installation directory.
  for (size_t i = 1; i < 4; ++i) {
    if (lines[i].value->find(',') != std::string::npos) {
      return std::string(lines[i].meaning) + " darf kein Komma enthalten.";
    }
  }
  if (choices.crosspoint_dir.empty()) return "Das CrossPoint-Verzeichnis fehlt.";
  if (choices.install_dir.empty()) return "Das Installationsverzeichnis fehlt.";
  return "";
}

}  // namespace qx
