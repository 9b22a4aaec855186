// SPDX-License-Identifier: GPL-3.0-or-later
// Where a server's password comes from, and that it never shows in a
// message.
#include "post/credentials.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "post/post_error.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

// Resolves a server's credentials from a shell command, a .netrc file or neither, and checks
// source, password and error text. The tests run with HOME pointing at the test directory, so a
// .netrc written there is the one found. SetUp saves the old HOME and TearDown puts it back.
class CredentialsTest : public qx::testing::DriveTest {
 public:
  CredentialsTest() : DriveTest(Options{.name = "qxcred", .machine = false}) {}

 protected:
  void SetUp() override {
    DriveTest::SetUp();
    // Copied into home_ because setenv may invalidate the pointer from getenv.
    const char* home = std::getenv("HOME");
    home_ = home != nullptr ? home : "";
    ::setenv("HOME", root().c_str(), 1);
  }
  void TearDown() override {
    ::setenv("HOME", home_.c_str(), 1);
    DriveTest::TearDown();
  }
  std::string home_;
};

TEST_F(CredentialsTest, PasswordCommandGivesItsFirstLineAndComesFirst) {
  WriteFile("../.netrc", "machine h login u password n\n");
  const Credentials credentials = ResolveCredentials(
      {"smtp://h", "u", "printf 'geheim 1\\r\\nzweite Zeile\\n'", ""},
      "smtp://h");
  EXPECT_EQ(credentials.source, PasswordSource::kCommand);
  // The CR and the second line are dropped, the inner space stays; the .netrc password n is not
  // used.
  EXPECT_EQ(credentials.password, "geheim 1");
  EXPECT_EQ(credentials.user, "u");
}

TEST_F(CredentialsTest, AFailingCommandNamesItsExitButNeverItsOutput) {
  struct Case {
    const char* command;
    const char* said;
  };
  // stderr is quoted, turned from UTF-8 into the PC code page, while stdout may hold the password
  // and is left out. An empty first line counts as no password even if text follows.
  const Case cases[] = {
      {"echo GEHEIM; echo 'kein Schl\xC3\xBCssel' >&2; exit 2",
       "password_command endete mit 2 (kein Schl\x81ssel)"},
      {"true", "password_command gab kein Passwort aus"},
      {"printf '\\nGEHEIM\\n'", "password_command gab kein Passwort aus"},
  };
  for (const Case& c : cases) {
    try {
      ResolveCredentials({"smtp://h", "u", c.command, ""}, "smtp://h");
      ADD_FAILURE() << c.command;
    } catch (const PostError& error) {
      const std::string what = error.what();
      EXPECT_EQ(what, std::string("smtp://h Passwort: ") + c.said);
      EXPECT_EQ(what.find("GEHEIM"), std::string::npos);
    }
  }
}

TEST_F(CredentialsTest, WithoutACommandNetrcThenNothing) {
  EXPECT_EQ(ResolveCredentials({"smtp://h", "", "", ""}, "smtp://h").source,
            PasswordSource::kNone);
  // A user but no way to a password, and no terminal to ask on.
  EXPECT_THROW(ResolveCredentials({"smtp://h", "u", "", ""}, "smtp://h"),
               PostError);
  WriteFile("../.netrc", "machine h login u password n\n");
  const Credentials netrc =
      ResolveCredentials({"smtp://h", "u", "", ""}, "smtp://h");
  EXPECT_EQ(netrc.source, PasswordSource::kNetrc);
  EXPECT_EQ(netrc.netrc_path, (root() / ".netrc").string());
  // For .netrc just the path comes back, not the password.
  EXPECT_TRUE(netrc.password.empty());
}

}  // namespace
}  // namespace qx::post
