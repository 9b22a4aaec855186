// The two ways every text file is read: the item reader and the line reader.
// Their difference is part of the file formats.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace qx {

class TextReader {
 public:
  // Opens the DOS path for input (RunError 53/76 on failure).
  explicit TextReader(std::string_view dos_path);

  // Item reader: skips leading blanks and tabs; an item starting with '"'
  // runs to the next '"' (commas kept, quotes dropped); any other item ends
  // at a comma or the line end and loses its trailing blanks; a comma after
  // the item is consumed. Input past the end throws RunError 62.
  std::string ReadItem();

  // Numeric item: like an item, but also ends at a blank, and line ends
  // before it are skipped. Converted with ValueOf. Past the end: 62.
  double ReadNumber();

  // Line reader: the whole line unchanged. Past the end: 62.
  std::string ReadLine();

  bool AtEnd() const { return input_.AtEnd(); }

 private:
  void SkipBlanks();  // blanks and tabs
  // After an item: blanks and tabs, then one comma or line end.
  void SkipSeparator();

  TextInput input_;
};

}  // namespace qx
