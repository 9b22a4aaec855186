// SPDX-License-Identifier: GPL-3.0-or-later
// Host programs run through pipes, and files moved and told apart by id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_file.h"
#include "platform/host_file.h"
#include "platform/host_process.h"
#include "platform/run_error.h"

namespace qx {
namespace {

TEST(HostPipe, FeedsInputAndCollectsBothOutputsWithoutDeadlock) {
  // More than any pipe buffer in both directions at once.
  std::string input;
  for (int i = 0; input.size() < 3 * 1024 * 1024; ++i)
    input += "Zeile " + std::to_string(i) + "\n";
  const PipedRun run = RunHostProgramPiped(
      "/bin/sh", {"-c", "cat; echo warnung >&2; exit 3"}, input);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.output, input);
  EXPECT_EQ(run.errors, "warnung\n");
}

TEST(HostPipe, AChildThatReadsNothingOrIsMissing) {
  const PipedRun ignores =
      RunHostProgramPiped("true", {}, std::string(1 << 20, 'x'));
  EXPECT_EQ(ignores.status, 0);  // and no SIGPIPE ended this test
  EXPECT_EQ(RunHostProgramPiped("/nicht/da", {}, "x").status, -1);
  const PipedRun by_path =
      RunHostProgramPiped("printf", {"%s|", "a b", "c"}, std::nullopt);
  EXPECT_EQ(by_path.output, "a b|c|");
}

TEST(HostFileMove, MovesInOneStepAndIdsTellReplacedFilesApart) {
  const std::string dir = MakePrivateTempDir();
  const std::string a = dir + "/a.msd", b = dir + "/b.msd";
  std::ofstream(a) << "eins";
  HostFileId read_id;
  EXPECT_EQ(ReadHostFile(a, read_id), "eins");
  EXPECT_EQ(HostFileIdOf(a), read_id);
  // Replaced by rename, as every writer here replaces a file.
  std::ofstream(dir + "/new") << "zwei";
  std::filesystem::rename(dir + "/new", a);
  EXPECT_NE(HostFileIdOf(a), read_id);

  const std::optional<HostFileId> before = HostFileIdOf(a);
  MoveHostFile(a, b);
  EXPECT_FALSE(HostFileIdOf(a));
  EXPECT_EQ(HostFileIdOf(b), before);
  EXPECT_EQ(ReadHostFile(b), "zwei");
  EXPECT_THROW(MoveHostFile(a, b), RunError);
  RemovePrivateTempDir(dir);
}

}  // namespace
}  // namespace qx
