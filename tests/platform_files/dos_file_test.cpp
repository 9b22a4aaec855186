// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/run_error.h"
#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

using testing::ErrorOf;

// Reads through TextInput byte by byte, so the result shows its line-end and end-of-file handling,
// not the raw bytes on disk.
std::string ReadAll(std::string_view dos_path) {
  TextInput input(dos_path);
  std::string text;
  while (!input.AtEnd()) text += input.Get();
  return text;
}

// Counts every entry of the directory itself, whatever its name, so a leftover temporary file
// shows up as one too many.
size_t EntryCount(const std::filesystem::path& dir) {
  size_t count = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    (void)entry;
    ++count;
  }
  return count;
}

class DosFileTest : public testing::ScratchDrive {};

// Only the pair CR LF is folded into one newline. A lone LF stays a newline and a lone CR is kept
// as it is. The path is given in lower case while the file is MAIL.TXT, so the lookup must ignore
// case.
TEST_F(DosFileTest, InputDeliversLineEndsAsNewlines) {
  Put("MAIL.TXT", "a\r\nb\nc\rd\r\n\r\n");
  EXPECT_EQ(ReadAll("C:\\mail.txt"), "a\nb\nc\rd\n\n");
  // A DOS end-of-file mark ends a text file, not a binary one.
  Put("EOF.TXT", "a\r\n\x1a\r\nb");
  // Reading stops before the mark: neither the mark nor the "b" after it is delivered. The binary
  // read below returns all 7 bytes.
  EXPECT_EQ(ReadAll("C:\\EOF.TXT"), "a\n");
  EXPECT_EQ(ReadBinaryFile("C:\\EOF.TXT").size(), 7u);
  // The explicit length 4 is needed because the literal holds a zero byte, at which the string
  // would otherwise end.
  Put("PIC", std::string("\r\n\0\xFF", 4));
  EXPECT_EQ(ReadBinaryFile("C:\\pic"),
            (std::vector<uint8_t>{'\r', '\n', 0, 0xFF}));
}

// Error 53 means the directory exists but the file does not; 76 means the path to it fails, also
// when a plain file stands where a directory is needed.
TEST_F(DosFileTest, OpenErrorsNameTheMissingPart) {
  MakeDir("XP");
  Put("READ.ME", "x");
  struct Case {
    const char* dos;
    int error;
  };
  const Case cases[] = {
      {"C:\\XP\\NONE.TXT", 53},
      {"C:\\NODIR\\NONE.TXT", 76},
      {"C:\\READ.ME\\NONE.TXT", 76},
      {"C:\\XP", 70},  // a directory is no text file
  };
  // All three ways of reading must agree on each path, so that CheckReadable predicts what a later
  // open will do.
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { TextInput input(c.dos); }), c.error) << c.dos;
    EXPECT_EQ(ErrorOf([&] { CheckReadable(c.dos); }), c.error) << c.dos;
    EXPECT_EQ(ErrorOf([&] { ReadBinaryFile(c.dos); }), c.error) << c.dos;
  }
  // An output reports a bad path when it is constructed, before anything is written or closed.
  EXPECT_EQ(ErrorOf([] { TextOutput output("C:\\NODIR\\NEW.TXT"); }), 76);
  EXPECT_EQ(ErrorOf([] { TextOutput output("C:\\XP"); }), 70);
  EXPECT_EQ(ErrorOf([] { CheckReadable("C:\\READ.ME"); }), 0);
}

// A FIFO would block the open until a writer comes, a device would be read
// without end: both are refused at once, like a directory. The alarm turns a
// hang into a failed test.
TEST_F(DosFileTest, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo(Host("FIFO.TXT").c_str(), 0600), 0);
  // Links are judged by what they lead to: ZERO.TXT and LINK.TXT are refused for their targets,
  // while GOOD.TXT opens because it ends at a regular file.
  std::filesystem::create_symlink("/dev/zero", Host("ZERO.TXT"));
  std::filesystem::create_symlink("FIFO.TXT", Host("LINK.TXT"));
  Put("MAIL.TXT", "x");
  std::filesystem::create_symlink("MAIL.TXT", Host("GOOD.TXT"));
  ::alarm(20);
  const struct {
    const char* dos;
    int error;
  } cases[] = {
      {"C:\\FIFO.TXT", 70}, {"C:\\ZERO.TXT", 70}, {"C:\\LINK.TXT", 70},
      {"/dev/zero", 70},    {"/dev/null", 70},    {"C:\\GOOD.TXT", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { TextInput input(c.dos); }), c.error) << c.dos;
    EXPECT_EQ(ErrorOf([&] { CheckReadable(c.dos); }), c.error) << c.dos;
    EXPECT_EQ(ErrorOf([&] { ReadBinaryFile(c.dos); }), c.error) << c.dos;
  }
  ::alarm(0);
}

// Up to the bound a file opens; one byte more is refused before any of it is
// read (the files are sparse: nothing is written to the disk).
TEST_F(DosFileTest, FilesLargerThanTheBoundAreRefused) {
  // resize_file needs an existing file, so both are created empty first.
  Put("HUGE.TXT", "");
  Put("LIMIT.TXT", "");
  std::filesystem::resize_file(Host("HUGE.TXT"), kMaxReadFileBytes + 1);
  std::filesystem::resize_file(Host("LIMIT.TXT"), kMaxReadFileBytes);
  EXPECT_EQ(ErrorOf([] { TextInput input("C:\\HUGE.TXT"); }), 7);
  EXPECT_EQ(ErrorOf([] { CheckReadable("C:\\HUGE.TXT"); }), 7);
  EXPECT_EQ(ErrorOf([] { ReadBinaryFile("C:\\HUGE.TXT"); }), 7);
  // The hole in a sparse file reads as zero bytes. Any other first byte, or an early end, throws
  // and makes the error nonzero. Reading one byte is enough to show that the file opened.
  EXPECT_EQ(ErrorOf([] {
              TextInput input("C:\\LIMIT.TXT");
              if (input.AtEnd() || input.Get() != '\0')
                throw RunError(ErrorNo::kDeviceIo);
            }),
            0);
}

TEST_F(DosFileTest, UnreadableAndUnwritableFilesAreDenied) {
  // Permission bits do not bind root, so none of the refusals below would occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root may read and write any file";
  Put("LOCKED.TXT", "x");
  ::chmod(Host("LOCKED.TXT").c_str(), 0);
  EXPECT_EQ(ErrorOf([] { TextInput input("C:\\LOCKED.TXT"); }), 70);
  // Putting a new file over this one would need write permission only on the directory, yet a
  // locked file must still be refused.
  EXPECT_EQ(ErrorOf([] { TextOutput output("C:\\LOCKED.TXT"); }), 70);
  MakeDir("RO");
  ::chmod(Host("RO").c_str(), 0555);
  // Here the directory is what refuses: creating an entry needs write permission on it.
  EXPECT_EQ(ErrorOf([] { TextOutput output("C:\\RO\\NEW.TXT"); }), 70);
}

TEST_F(DosFileTest, OutputReplacesTheFileOnlyOnClose) {
  Put("Autoexec/chess1.msd", "old");
  ::chmod(Host("Autoexec/chess1.msd").c_str(), 0640);
  {
    // The upper-case path must find the existing lower-case file and replace it under its old
    // name, not add a second entry beside it.
    TextOutput output("C:\\AUTOEXEC\\CHESS1.MSD");
    output.WriteLine("Betreff: Quorax 1.0 Datfile, Zug 3");
    // Write adds no line end; the empty WriteLine after it supplies the CR LF, giving "x\r\n".
    output.Write("x");
    output.WriteLine();
    EXPECT_EQ(Get("Autoexec/chess1.msd"),
              "old");  // readers never see half a file
    output.Close();
  }
  EXPECT_EQ(Get("Autoexec/chess1.msd"),
            "Betreff: Quorax 1.0 Datfile, Zug 3\r\nx\r\n");
  EXPECT_EQ(EntryCount(drive() / "Autoexec"), 1u);
  struct stat st;
  ASSERT_EQ(::stat(Host("Autoexec/chess1.msd").c_str(), &st), 0);
  // The replacement takes over the old file's permissions, not those a newly created file would
  // get.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A new file keeps its name as written; an output never closed leaves
  // nothing.
  { TextOutput("C:\\Autoexec\\Mv_Servr.msd").Close(); }
  {
    TextOutput abandoned("C:\\Autoexec\\QuoraxB.msd");
    abandoned.WriteLine("half");
  }
  EXPECT_TRUE(std::filesystem::exists(drive() / "Autoexec/Mv_Servr.msd"));
  // Two entries are chess1.msd and Mv_Servr.msd; the abandoned output has added neither its name
  // nor a temporary file.
  EXPECT_EQ(EntryCount(drive() / "Autoexec"), 2u);
}

// Without the sync a hand-over file is still put in place in one step.
TEST_F(DosFileTest, HandOverOutputIsPlacedOnlyOnClose) {
  Put("QUORAX.tmp", "old");
  {
    TextOutput output("C:\\QUORAX.tmp", OutputMode::kReplace,
                      Durability::kLater);
    output.WriteLine(" 1 ");
    EXPECT_EQ(Get("QUORAX.tmp"), "old");
    EXPECT_TRUE(output.Close());
  }
  EXPECT_EQ(Get("QUORAX.tmp"), " 1 \r\n");
  // Taken before the abandoned output is opened, so the comparison does not depend on what else
  // lies on the drive.
  const size_t entries = EntryCount(drive());
  {
    TextOutput abandoned("C:\\QRX.tmp", OutputMode::kReplace,
                         Durability::kLater);
  }
  EXPECT_EQ(EntryCount(drive()), entries);  // nothing left behind
  {
    // The later-durability mode also respects an occupied name: Close returns false and the
    // content stays.
    TextOutput claimed("C:\\QUORAX.tmp", OutputMode::kCreateNew,
                       Durability::kLater);
    EXPECT_FALSE(claimed.Close());
  }
  EXPECT_EQ(Get("QUORAX.tmp"), " 1 \r\n");
}

TEST_F(DosFileTest, FullDiskKeepsTheOldFile) {
  std::filesystem::path small = root() / "small";
  std::filesystem::create_directories(small);
  // The mount is attempted only as root, and a refused mount skips the test as well.
  if (::geteuid() != 0 ||
      ::mount("qxtest", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs root and a tmpfs mount to fill a disk";
  }
  ::setenv("QUORAX_DRIVE_D", small.c_str(), 1);
  {
    TextOutput old_file("D:\\CHESS1.MSD");
    old_file.WriteLine("old reply");
    old_file.Close();
  }
  // The 200 lines of 1000 characters plus CR LF make 200,400 bytes, far beyond the 64 KB disk. The
  // lambda spans both writing and closing, so the error may surface in either.
  int error = ErrorOf([] {
    TextOutput output("D:\\CHESS1.MSD");
    std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) output.WriteLine(line);
    output.Close();
  });
  std::string kept;
  {
    TextInput input("D:\\CHESS1.MSD");
    while (!input.AtEnd()) kept += input.Get();
  }
  // Must be counted before the unmount, after which the path shows the empty directory underneath.
  // The checks wait until the mount and the drive setting are gone.
  size_t entries = EntryCount(small);
  ::umount(small.c_str());
  ::unsetenv("QUORAX_DRIVE_D");
  EXPECT_EQ(error, 61);
  EXPECT_EQ(kept, "old reply\n");
  EXPECT_EQ(entries, 1u);  // the temporary file is gone
}

// Existence means a file: a directory or a missing path gives false, not an error. Deleting does
// tell the cases apart, with 53, 76 and 70, and never removes a directory.
TEST_F(DosFileTest, DeleteAndExistence) {
  Put("QUORAX.tmp", "1");
  MakeDir("XP");
  EXPECT_TRUE(DosFileExists("C:\\quorax.TMP"));
  EXPECT_FALSE(DosFileExists("C:\\XP"));
  EXPECT_FALSE(DosFileExists("C:\\NODIR\\X"));
  DeleteDosFile("C:\\QUORAX.TMP");
  EXPECT_FALSE(DosFileExists("C:\\QUORAX.tmp"));
  EXPECT_EQ(ErrorOf([] { DeleteDosFile("C:\\QUORAX.tmp"); }), 53);
  EXPECT_EQ(ErrorOf([] { DeleteDosFile("C:\\NODIR\\QUORAX.tmp"); }), 76);
  EXPECT_EQ(ErrorOf([] { DeleteDosFile("C:\\XP"); }), 70);
}

// A new file claims its name only when nothing stands there when it is
// complete; what stands there is left as it was, and no temporary remains.
TEST_F(DosFileTest, CreateNewClaimsOnlyAFreeName) {
  MakeDir("Autoexec/chess2.msd");
  Put("Autoexec/chess1.msd", "waiting");
  // A link to nowhere still occupies its name, although a check that follows links would find
  // nothing there.
  std::filesystem::create_symlink("nowhere", drive() / "Autoexec/chess3.msd");
  struct Case {
    const char* dos;
    bool placed;
    DosEntry before;
  };
  const Case cases[] = {
      {"C:\\Autoexec\\chess1.msd", false, DosEntry::kFile},
      {"C:\\AUTOEXEC\\CHESS1.MSD", false, DosEntry::kFile},
      {"C:\\Autoexec\\chess2.msd", false, DosEntry::kOther},
      {"C:\\Autoexec\\chess3.msd", false, DosEntry::kOther},
      {"C:\\Autoexec\\chess4.msd", true, DosEntry::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosEntryAt(c.dos), c.before) << c.dos;
    // Opening succeeds even when the name is taken; only the return value of Close tells whether
    // the file was placed.
    TextOutput output(c.dos, OutputMode::kCreateNew);
    output.WriteLine("new");
    EXPECT_EQ(output.Close(), c.placed) << c.dos;
  }
  EXPECT_EQ(Get("Autoexec/chess1.msd"), "waiting");
  EXPECT_EQ(Get("Autoexec/chess4.msd"), "new\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(drive() / "Autoexec/chess2.msd"));
  EXPECT_TRUE(std::filesystem::is_symlink(drive() / "Autoexec/chess3.msd"));
  std::vector<std::string> names = DosDirectoryNames("C:\\autoexec\\");
  // Directory order is not defined, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"chess1.msd", "chess2.msd",
                                             "chess3.msd", "chess4.msd"}));

  // A racing writer that finishes first wins the name; the later one is told.
  TextOutput first("C:\\Autoexec\\chess5.msd", OutputMode::kCreateNew);
  // Opening reserves nothing: both outputs exist side by side, and the order of the Close calls
  // alone decides. The second closes first and keeps the name.
  TextOutput second("C:\\Autoexec\\chess5.msd", OutputMode::kCreateNew);
  first.WriteLine("first");
  second.WriteLine("second");
  EXPECT_TRUE(second.Close());
  EXPECT_FALSE(first.Close());
  EXPECT_EQ(Get("Autoexec/chess5.msd"), "second\r\n");
  EXPECT_EQ(EntryCount(drive() / "Autoexec"), 5u);

  // A missing directory is an error here, distinct from DosEntry::kNone, which means a free name
  // in an existing directory.
  EXPECT_EQ(ErrorOf([] { DosEntryAt("C:\\NODIR\\chess1.msd"); }), 76);
  EXPECT_EQ(ErrorOf([] { DosDirectoryNames("C:\\NODIR\\"); }), 76);
  EXPECT_EQ(ErrorOf([] {
              TextOutput output("C:\\NODIR\\X", OutputMode::kCreateNew);
            }),
            76);
}

}  // namespace
}  // namespace qx
