// SPDX-License-Identifier: GPL-3.0-or-later
// DOS text files: read with CR LF or LF, written with CR LF, handed on
// atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/durability.h"
#include "platform/file_access.h"

namespace qx {

// The largest file the readers take (mails, configuration, pictures); a
// larger one is refused with RunError 7 instead of filling memory.
inline constexpr size_t kMaxReadFileBytes = size_t{256} << 20;

// A text file opened for input, read in pieces as it is consumed, or the
// same bytes given in memory. Line ends (CR LF or a lone LF) are delivered
// as '\n'; a lone CR is kept as a character. A DOS end-of-file mark (Ctrl-Z,
// code 26) ends the text.
class TextInput {
 public:
  // Throws RunError 53 (missing file), 76 (missing directory), 70 (unreadable,
  // a directory, or no regular file at all: a FIFO or a device is refused
  // before anything is read from it), 7 (larger than kMaxReadFileBytes).
  explicit TextInput(std::string_view dos_path);
  // Bytes as a file would hold them; 7 when larger than kMaxReadFileBytes.
  static TextInput FromBytes(std::string_view bytes);
  // The file read into memory at once, errors as the constructor and the
  // reads would give them; Rewind() can start it again.
  static TextInput ReadWhole(std::string_view dos_path);
  ~TextInput();
  TextInput(TextInput&& other) noexcept;
  TextInput& operator=(TextInput&&) = delete;

  bool AtEnd() const { return pos_ >= data_.size(); }
  // The next character, '\n' for a line end. Only when !AtEnd().
  char Peek() const {
    return data_[pos_] == '\r' && pos_ + 1 < data_.size() &&
                   data_[pos_ + 1] == '\n'
               ? '\n'
               : data_[pos_];
  }
  char Get() {
    const char ch = Peek();
    pos_ += ch == '\n' && data_[pos_] == '\r' ? 2 : 1;
    if (fd_ >= 0) Fill();
    return ch;
  }

  // The bytes held from the current position on as the file has them (a
  // line end may be CR LF): at least two unless the text ends sooner.
  std::string_view Buffered() const {
    return std::string_view(data_).substr(pos_);
  }
  // True when Buffered() is all the rest of the text.
  bool HoldsRest() const { return fd_ < 0; }
  // Moves on by `count` bytes of Buffered(), never to between the CR and
  // the LF of a line end.
  void Skip(size_t count) {
    pos_ += count;
    if (fd_ >= 0) Fill();
  }
  // Back to the first byte; only for an input that holds all of its text
  // (FromBytes, ReadWhole). Throws std::logic_error otherwise.
  void Rewind();

 private:
  TextInput() = default;
  // Keeps at least two bytes ahead (a CR LF) unless the text ends sooner.
  void Fill();
  // Cuts the text at an end-of-file mark in data_ from `from` on; true if
  // found.
  bool EndAtMark(size_t from);
  void CloseFile();

  int fd_ = -1;  // open while more bytes may follow
  std::string host_;
  std::string data_;
  size_t pos_ = 0;
  size_t taken_ = 0;     // bytes read from the file so far
  size_t expected_ = 0;  // the file's size when it was opened
  bool whole_ = false;   // data_ holds the whole text from its first byte
};

// What an output does with a name that is taken when it is put in place.
enum class OutputMode {
  kReplace,    // an old file of the name is replaced
  kCreateNew,  // the name is claimed only if nothing stands there
};

// A text file opened for output. Written under a temporary name in the same
// directory and put in place on Close(), so readers never see half a file.
// Open errors: 76, 70, 64. Write errors: 61 (disk full), 57 (other I/O).
// Destroying an unclosed output removes the temporary file and leaves any
// old file intact. With FileAccess::kOwnerOnly the file is 0600 when it is
// put in place, also where it replaces one that others could read.
class TextOutput {
 public:
  explicit TextOutput(std::string_view dos_path,
                      OutputMode mode = OutputMode::kReplace,
                      Durability durability = Durability::kSynced,
                      FileAccess access = FileAccess::kAsBefore);
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  void Write(std::string_view text);
  // Writes the text and CR LF.
  void WriteLine(std::string_view text = {});
  // Flushes, syncs (kSynced) and puts the file in place. Throws on any write
  // failure. kReplace: renames over the target, returns true. kCreateNew: links
  // the complete file under the target name in one step; false, and nothing
  // written, when anything (a file, a directory, a link) stands there by
  // then, so two writers can never end as one file.
  bool Close();

 private:
  std::string target_;
  std::string temp_;
  OutputMode mode_;
  Durability durability_;
  int fd_ = -1;
  std::string buffer_;
  void Flush();
  bool PlaceAsNew();
};

// Opens the file for reading and closes it again (existence check as DOS did).
void CheckReadable(std::string_view dos_path);

// Deletes a file. Throws 53 when it does not exist, 76 for a missing directory.
void DeleteDosFile(std::string_view dos_path);

// True for an existing file (not a directory); false, never an error, when
// the path cannot be resolved.
bool DosFileExists(std::string_view dos_path);

// What stands at a DOS path, the last component itself (a link is not
// followed).
enum class DosEntry {
  kNone,   // nothing: the name is free
  kFile,   // a regular file
  kOther,  // a directory, a link, a device, a pipe
};
// Throws RunError 76 when a directory on the way is missing.
DosEntry DosEntryAt(std::string_view dos_path);

// The names in a DOS directory, "." and ".." left out, in no fixed order.
// Throws RunError 76 when the directory is missing.
std::vector<std::string> DosDirectoryNames(std::string_view dos_dir);

// Whole binary file (the title picture), no end-of-file mark. Errors as
// TextInput.
std::vector<uint8_t> ReadBinaryFile(std::string_view dos_path);

// A new, empty directory that only this user can enter, under $TMPDIR (an
// absolute path) or else /tmp; returns its host path. Each call makes a
// directory of its own. Throws RunError 70 when none can be made. The
// directory and its files are removed however the program ends (exit, a
// closed window, SIGINT, SIGTERM, SIGHUP) unless RemovePrivateTempDir came
// first.
std::string MakePrivateTempDir();

// Removes a directory made by MakePrivateTempDir together with the files
// left in it. Failures are ignored: it is only tidying up.
void RemovePrivateTempDir(std::string_view host_dir);

}  // namespace qx
