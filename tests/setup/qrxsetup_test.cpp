// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "common/config.h"
#include "common/settings.h"
#include "platform/dos_path.h"
#include "setup/setup_choices.h"
#include "tests/setup/qrxsetup_run.h"

namespace qx {
namespace {

using testing::QrxsetupTest;

TEST_F(QrxsetupTest, CreatesADriveTheProgramsCanRead) {
  // The name is given in UTF-8 and must be stored in the DOS code page: C3 BC becomes the single
  // byte 81. The two colours cover both ways of writing an option, with "=" and with a blank.
  ASSERT_EQ(Run("--create-drive " + drive().string() +
                " --address ich@box.de --name 'Hans M\xC3\xBCller' --light=9 "
                "--opponent 1"),
            0)
      << out_;
  EXPECT_EQ(Get("Quorax.cfg"),
            "C:\\XP\\\r\nich@box.de\r\nHans "
            "M\x81ller\r\nC:\\QUORAX\\\r\nQUORAX V1.0\r\n");
  // Light 9 and opponent 1 come from the options. Title style 2, dark 6 and own 15 were not given
  // and are the defaults.
  EXPECT_EQ(Get("QUORAX/QRXSETUP.SET"), " 2 \r\n 9 \r\n 6 \r\n 15 \r\n 1 \r\n");
  // Each program reads the configuration in its own way, so one file has to satisfy all three
  // readers.
  for (ConfigReader reader : {ConfigReader::kQuorax, ConfigReader::kQxboard,
                              ConfigReader::kQxstart}) {
    Config config = ReadConfig(reader);
    EXPECT_EQ(config.install_dir, "C:\\QUORAX\\");
    EXPECT_EQ(config.user_name, "Hans M\x81ller");
  }
  Settings settings = ReadSettings("C:\\QUORAX\\");
  EXPECT_EQ(settings.light_square_colour, 9);
  EXPECT_EQ(settings.opponent_piece_colour, 1);
  EXPECT_TRUE(std::filesystem::is_directory(drive() / "XP/Autoexec"));
  // The DOS name with .EXE must lead to a host program, although the host file is called plain
  // qrxsetup.
  EXPECT_NE(ResolveProgram("C:\\QUORAX\\QRXSETUP.EXE"), std::nullopt);

  // A second run keeps what it is not told to change.
  ASSERT_EQ(Run("--dark 4 --crosspoint-dir 'D:\\Cross, Point'"), 0) << out_;
  // The comma in the directory must survive the round trip, and the missing final backslash is
  // added. A name, by contrast, may hold no comma, as the next test shows.
  Config config = ReadConfig(ConfigReader::kQuorax);
  EXPECT_EQ(config.crosspoint_dir, "D:\\Cross, Point\\");
  EXPECT_EQ(config.own_address, "ich@box.de");
  settings = ReadSettings("C:\\QUORAX\\");
  EXPECT_EQ(settings.dark_square_colour, 4);
  EXPECT_EQ(settings.light_square_colour, 9);
}

// Each refusal must name its reason and come before anything is written. As no case leaves a
// Quorax.cfg behind, the cases do not influence each other.
TEST_F(QrxsetupTest, RejectsWhatTheReadersWouldMisread) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // The literals are split after \x9F because a hex escape takes in every hex digit that follows:
  // the "e" of "erhalb" would otherwise become part of it.
  const Case cases[] = {
      {"--own 16",
       "Die Farbe f\xC3\xBCr eigene Figuren (--own) liegt au\xC3\x9F"
       "erhalb von 0 bis 15: 16"},
      {"--light -1",
       "(--light) liegt au\xC3\x9F"
       "erhalb von 0 bis 15: -1"},
      {"--dark gr\xC3\xBCn", "(--dark) muss eine Zahl von 0 bis 15 sein"},
      {"--name 'M\xC3\xBCller, Hans'", "Der Name darf kein Komma enthalten."},
      {"--install-dir 'C:\\\"Q\\'", "Anf\xC3\xBChrungszeichen"},
      {"--colour 3", "Unbekannte Option: --colour"},
      {"--light", "Bei --light fehlt der Wert."},
      // The title style takes what its question takes, 1 or 2.
      {"--title-style 3",
       "Der Titelstil (--title-style) muss 1 (16 Farben) oder 2 (256 Farben) "
       "sein: 3"},
      {"--title-style=0",
       "(--title-style) muss 1 (16 Farben) oder 2 (256 Farben) sein: 0"},
      {"--title-style 1.5",
       "(--title-style) muss 1 (16 Farben) oder 2 (256 Farben) sein: 1.5"},
      // QUORAX starts its programs with InstallDir + name + tail, cut at the
      // first blank.
      {"--install-dir 'C:\\MEIN QUORAX'",
       "Das Installationsverzeichnis darf kein Leerzeichen enthalten"},
  };
  for (const Case& c : cases) {
    // Only a non-zero exit code is asked for here; the message tells whether the run failed for
    // the expected reason.
    EXPECT_NE(Run(std::string("--create-drive ") + drive().string() + " " +
                  c.arguments),
              0)
        << c.arguments;
    EXPECT_NE(out_.find(c.message), std::string::npos)
        << c.arguments << ": " << out_;
    EXPECT_FALSE(std::filesystem::exists(drive() / "Quorax.cfg"))
        << c.arguments;
  }
  // A missing installation directory ends with the run-time error and
  // writes neither file.
  EXPECT_EQ(Run("--install-dir C:\\\\NODIR"), 76);
  // The four backslashes are two in the C++ string and one after the shell, so the program is
  // given C:\NODIR.
  EXPECT_NE(out_.find("Pfad nicht gefunden"), std::string::npos) << out_;
  EXPECT_FALSE(std::filesystem::exists(drive() / "Quorax.cfg"));

  // Without options and without a terminal there is nobody to ask.
  EXPECT_EQ(Run(""), 2);
  // Run() connects the input to /dev/null, so the program prints its usage instead of asking
  // questions.
  EXPECT_NE(out_.find("Aufruf: qrxsetup"), std::string::npos);
}

TEST_F(QrxsetupTest, CreatesADriveOnlyWithEverythingItLinks) {
  // qrxsetup alone, without the other programs and the title picture.
  const std::filesystem::path bin = root() / "bin";
  std::filesystem::create_directories(bin);
  // The copy looks for its companions relative to its own place, so in this otherwise empty
  // directory it finds none of them.
  std::filesystem::copy_file(QX_QRXSETUP, bin / "qrxsetup");
  const std::filesystem::path drive = root() / "neu";
  EXPECT_EQ(
      Run("--create-drive " + drive.string(), (bin / "qrxsetup").string()), 2);
  EXPECT_NE(out_.find("Das Laufwerk wird nicht angelegt, denn es fehlt:"),
            std::string::npos)
      << out_;
  // All missing files must be named in one message, not just the first one found.
  for (const char* missing : {"bin/quorax", "bin/qxboard", "bin/qxstart",
                              "quorax.pal", "quorax.pic"}) {
    EXPECT_NE(out_.find(missing), std::string::npos) << missing << ": " << out_;
  }
  // The copied program itself is there, so it must not be listed among the missing files.
  EXPECT_EQ(out_.find("bin/qrxsetup"), std::string::npos) << out_;
  // The check comes before any directory is made, so a refused drive leaves no trace on the host.
  EXPECT_FALSE(std::filesystem::exists(drive));

  // A host path with blanks is no install folder: the drive is made there
  // and its programs are found through C:\QUORAX\.
  const std::filesystem::path spaced = root() / "mein Laufwerk C";
  // The single quotes keep the host path one argument for the shell in spite of its blanks.
  ASSERT_EQ(Run("--create-drive '" + spaced.string() + "'"), 0) << out_;
  // From here on, C: in this test process means the new drive, so ReadConfig and ResolveProgram
  // below look there and not on the scratch drive.
  SetDriveRoot('C', spaced.string());
  EXPECT_EQ(ReadConfig(ConfigReader::kQuorax).install_dir, "C:\\QUORAX\\");
  for (const char* program :
       {"QUORAX.EXE", "QXBOARD.EXE", "QXSTART.EXE", "QRXSETUP.EXE"}) {
    EXPECT_NE(ResolveProgram(std::string("C:\\QUORAX\\") + program),
              std::nullopt)
        << program;
  }
  // is_regular_file follows symbolic links, so a link to the picture passes and a dangling one
  // fails.
  EXPECT_TRUE(std::filesystem::is_regular_file(spaced / "QUORAX/quorax.pic"));
}

// Blanks around the path are dropped, an ending backslash is not doubled, a path ending in "/"
// stays as it is, and an empty answer stays empty instead of turning into a lone backslash.
TEST(SetupChoicesTest, DirectoriesGetTheirBackslash) {
  struct Case {
    const char* given;
    const char* stored;
  };
  const Case cases[] = {{"C:\\XP", "C:\\XP\\"},
                        {" C:\\XP\\ ", "C:\\XP\\"},
                        {"/opt/q/", "/opt/q/"},
                        {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(DirectoryWithBackslash(c.given), c.stored) << c.given;
}

}  // namespace
}  // namespace qx
