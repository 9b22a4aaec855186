// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_file.h"

namespace qx {
namespace {

// Follows private directories from creation to removal under a TMPDIR of the test's own, so that
// an empty base at the end proves that both directories and the text file went away. TMPDIR is
// changed twice and put back before the base is deleted.
TEST(PrivateTempDir, EachCallGetsItsOwnClosedDirectoryRemovedWithItsFiles) {
  std::string base =
      (std::filesystem::temp_directory_path() / "qxprivate.XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside the string itself, so base holds the real name from here
  // on.
  ASSERT_NE(::mkdtemp(base.data()), nullptr);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TMPDIR", (base + "/").c_str(), 1);

  const std::string first = MakePrivateTempDir();
  const std::string second = MakePrivateTempDir();
  EXPECT_NE(first, second);
  // TMPDIR was set with a trailing slash, yet the parent equals the base without one: no doubled
  // slash gets into the path.
  EXPECT_EQ(std::filesystem::path(first).parent_path(), base);
  struct stat st {};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  // Only the owner may enter or list the directory.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A DOS text file in it, by its host path.
  TextOutput out(first + "/CHESSTMP.$$$");
  out.WriteLine("#1");
  out.Close();
  EXPECT_TRUE(DosFileExists(first + "/CHESSTMP.$$$"));
  RemovePrivateTempDir(first);
  RemovePrivateTempDir(second);
  EXPECT_TRUE(std::filesystem::is_empty(base));

  // A relative TMPDIR is not trusted: the directory goes under /tmp.
  ::setenv("TMPDIR", "relative/dir", 1);
  const std::string fallback = MakePrivateTempDir();
  EXPECT_EQ(fallback.rfind("/tmp/quorax.", 0), 0u) << fallback;
  RemovePrivateTempDir(fallback);
  EXPECT_FALSE(std::filesystem::exists(fallback));

  if (old != nullptr) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace qx
