// DOS text files: read with CR LF or LF, written with CR LF, handed on atomically.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// A text file opened for input: the whole file read at open. Line ends (CR LF
// or a lone LF) are delivered as '\n'; a lone CR is kept as a character.
class TextInput {
 public:
  // Throws RunError 53 (missing file), 76 (missing directory), 70 (unreadable).
  explicit TextInput(std::string_view dos_path);

  bool AtEnd() const { return pos_ >= data_.size(); }
  // The next character, '\n' for a line end. Only when !AtEnd().
  char Peek() const { return data_[pos_]; }
  char Get() { return data_[pos_++]; }

 private:
  std::string data_;
  size_t pos_ = 0;
};

// A text file opened for output (create or replace). Written under a
// temporary name in the same directory and renamed over the target on
// Close(), so readers never see half a file. Open errors: 76, 70, 64.
// Write errors: 61 (disk full), 57 (other I/O). Destroying an unclosed
// output removes the temporary file and leaves any old file intact.
class TextOutput {
 public:
  explicit TextOutput(std::string_view dos_path);
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  void Write(std::string_view text);
  // Writes the text and CR LF.
  void WriteLine(std::string_view text = {});
  // Flushes, syncs and renames into place. Throws on any write failure.
  void Close();

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  std::string buffer_;
  void Flush();
};

// Opens the file for reading and closes it again (existence check as DOS did).
void CheckReadable(std::string_view dos_path);

// Deletes a file. Throws 53 when it does not exist, 76 for a missing directory.
void DeleteDosFile(std::string_view dos_path);

// True for an existing file (not a directory); false, never an error, when
// the path cannot be resolved.
bool DosFileExists(std::string_view dos_path);

// Whole binary file (the title picture). Errors as TextInput.
std::vector<uint8_t> ReadBinaryFile(std::string_view dos_path);

// A new, empty directory that only this user can enter, under $TMPDIR (an
// absolute path) or else /tmp; returns its host path. Each call makes a
// directory of its own. Throws RunError 70 when none can be made.
std::string MakePrivateTempDir();

// Removes a directory made by MakePrivateTempDir together with the files
// left in it. Failures are ignored: it is only tidying up.
void RemovePrivateTempDir(std::string_view host_dir);

}  // namespace qx
