// SPDX-License-Identifier: GPL-3.0-or-later
// An existing configuration that qrxsetup can read only in part: with options
// it keeps every value it read, refuses while a lost value is not given, and
// writes once it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/setup/qrxsetup_run.h"

namespace qx {
namespace {

using testing::QrxsetupTest;

TEST_F(QrxsetupTest, KeepsWhatAnIncompleteConfigurationHolds) {
  struct Case {
    const char* name;
    std::string config;             // C:\Quorax.cfg as found
    std::string settings;           // C:\QUORAX\QRXSETUP.SET as found
    std::vector<std::string> lost;  // options the refusal asks for
    std::string completing;         // options that give them
    std::string config_after;
    std::string settings_after;
  };
  const std::string full_config =
      "D:\\CP\\\r\nich@box.de\r\nHans\r\nC:\\QUORAX\\\r\nV\r\n";
  const std::string full_settings = " 1 \r\n 9 \r\n 4 \r\n 14 \r\n 1 \r\n";
  const std::string written_config =
      "D:\\CP\\\r\nich@box.de\r\nHans\r\nC:\\QUORAX\\\r\nQUORAX V1.0\r\n";
  const Case cases[] = {
      {"cut after the address",
       "D:\\CP\\\r\nich@box.de\r\n",
       full_settings,
       {"--name", "--install-dir"},
       "--name Hans --install-dir C:\\\\QUORAX",
       written_config,
       full_settings},
      {"empty",
       "",
       full_settings,
       {"--crosspoint-dir", "--address", "--name", "--install-dir"},
       "--crosspoint-dir D:\\\\CP --address ich@box.de --name Hans "
       "--install-dir C:\\\\QUORAX",
       written_config,
       full_settings},
      // A non-whole title style still means the 256-colour title.
      {"two numbers",
       full_config,
       " 1.4 \r\n 9 \r\n",
       {"--dark", "--own", "--opponent"},
       "--dark 4 --own 14 --opponent 1",
       written_config,
       " 2 \r\n 9 \r\n 4 \r\n 14 \r\n 1 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("Quorax.cfg", c.config);
    Put("QUORAX/QRXSETUP.SET", c.settings);
    // --light is given, and so never among the lost values.
    EXPECT_EQ(Run("--light 9"), 2);
    for (const std::string& option : c.lost) {
      EXPECT_NE(out_.find("bitte mit " + option + " angeben."),
                std::string::npos)
          << option << ": " << out_;
    }
    EXPECT_EQ(out_.find("bitte mit --light"), std::string::npos) << out_;
    EXPECT_NE(out_.find("Nichts wurde gespeichert."), std::string::npos)
        << out_;
    EXPECT_EQ(Get("Quorax.cfg"), c.config);
    EXPECT_EQ(Get("QUORAX/QRXSETUP.SET"), c.settings);

    ASSERT_EQ(Run("--light 9 " + c.completing), 0) << out_;
    EXPECT_EQ(Get("Quorax.cfg"), c.config_after);
    EXPECT_EQ(Get("QUORAX/QRXSETUP.SET"), c.settings_after);
  }
}

TEST_F(QrxsetupTest, ReadsTheSettingsOfTheInstallDirectoryItIsGiven) {
  // Without a configuration the settings come from the installation
  // directory the options name, not from the defaults.
  Put("Q2/QRXSETUP.SET", "1,3,5,9,12");
  ASSERT_EQ(Run("--install-dir C:\\\\Q2 --dark 2"), 0) << out_;
  EXPECT_EQ(Get("Q2/QRXSETUP.SET"), " 1 \r\n 3 \r\n 2 \r\n 9 \r\n 12 \r\n");
}

}  // namespace
}  // namespace qx
