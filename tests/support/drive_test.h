// SPDX-License-Identifier: GPL-3.0-or-later
// Base test fixture: a temporary directory whose subdirectory is drive C
// (QUORAX_DRIVE_C), a fresh headless machine with virtual time, and helpers
// to lay out and read back the files of the drive; all removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "common/config.h"
#include "common/settings.h"
#include "tests/support/test_machine.h"

namespace qx::testing {

class DriveTest : public ::testing::Test {
 protected:
  struct Options {
    // Start of the temporary directory's name, to tell leftovers apart.
    std::string name = "qxtest";
    // Creates a machine (CreateTestMachine) after the drive is set.
    bool machine = true;
    // A directory "tmp" beside the drive as TMPDIR, set after the machine
    // (whose file would otherwise land in it) and restored afterwards.
    bool temp_dir = false;
  };

  DriveTest() = default;
  explicit DriveTest(Options options) : options_(std::move(options)) {}

  void SetUp() override;
  // Detaches any front-end from the machine, restores TMPDIR and removes the
  // whole temporary directory, even where a test took permissions away.
  void TearDown() override;

  // The name of the drive directory inside the temporary root.
  virtual std::string DriveName() const { return "drive"; }

  // Files and directories of drive C by relative host path; parent
  // directories are created, bytes written as given.
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  void MakeDir(const std::string& relative) const;
  // The file's bytes, empty when it cannot be read.
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

  // C:\Quorax.cfg with the given lines, or with the five fields of a config
  // in their order; every line ends in CR LF.
  void WriteConfig(std::initializer_list<std::string> lines) const;
  void WriteConfig(const Config& config) const;
  // QRXSETUP.SET in the drive directory `directory` (the host side of
  // InstallDir): the five numbers, one per CR LF line.
  void WriteSettings(const std::string& directory,
                     const Settings& settings) const;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& drive() const { return drive_; }
  std::filesystem::path TempDir() const { return root_ / "tmp"; }

  std::filesystem::path drive_;

 private:
  Options options_;
  std::filesystem::path root_;
  std::optional<std::string> saved_tmpdir_;
};

// Lines joined with CR LF after each, as DOS text files are written.
std::string CrLf(std::initializer_list<std::string> lines);

}  // namespace qx::testing
