// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/post/written_mails.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qx::post::testing {
namespace {

// Removes the directory when the test program ends.
struct WrittenDir {
  // Stays empty when mkdtemp fails. The constructor then returns before the writer runs, and
  // remove_all on an empty path deletes nothing.
  std::filesystem::path path;
  WrittenDir() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and is the directory's real name afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qxmails.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path = pattern;
    const std::string command = std::string("python3 ") + QX_MAIL_WRITER + " " +
                                path.string() + " >/dev/null";
    if (std::system(command.c_str()) != 0)
      ADD_FAILURE() << "write_mails.py failed";
  }
  ~WrittenDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string WrittenMail(const std::string& name) {
  // Built on the first call and shared by later ones, so the Python writer runs once, and a
  // failure is reported in whichever test asks first.
  static WrittenDir dir;
  // "all.mbox" and "Maildir" are used unchanged, while "base64" becomes "base64.eml".
  const bool bare = name.find('.') != std::string::npos || name == "Maildir";
  return (dir.path / (bare ? name : name + ".eml")).string();
}

// Binary mode keeps the CR LF pairs that SampleBodyLines splits at. A file that cannot be opened
// gives an empty string.
std::string FileBytes(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> SampleBodyLines() {
  const std::string text = FileBytes(QX_SAMPLE_MAIL);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    // Without a final CR LF, end is npos and substr cuts the oversized count to the rest of the
    // text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // The header lines of the text copy end at the first empty line.
  size_t blank = 0;
  while (blank < lines.size() && !lines[blank].empty()) ++blank;
  // The + 1 steps over the empty line itself, so the sample must contain one.
  return std::vector<std::string>(lines.begin() + static_cast<long>(blank) + 1,
                                  lines.end());
}

}  // namespace qx::post::testing
