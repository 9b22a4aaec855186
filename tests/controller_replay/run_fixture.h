// Test fixture for the menu actions that run whole screens: a fresh headless
// machine in 640x350 with virtual time, a temporary drive C and TMPDIR, a
// configured run whose companions are recorded, and scripted input that is
// fed to the program between its keyboard polls.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller/companions.h"
#include "controller/controller.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx::testing {

// Runs one step at each keyboard poll or key wait that finds nothing to
// read (the pauses after a button do not count), so that pointer moves,
// buttons and keys reach the program in a known order. With no step left it
// fails instead of letting the program wait for ever.
class ScriptedInput : public FrontEnd {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Pump() override {
    const uint64_t polls = Machine::Get().state().idle_polls;
    if (polls == seen_polls_) return;
    seen_polls_ = polls;
    if (steps_.empty()) {
      if (++idle_ > 1000) throw std::logic_error("scripted input exhausted");
      return;
    }
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }
  void Beep() override {}

 private:
  std::deque<std::function<void()>> steps_;
  uint64_t seen_polls_ = 0;
  int idle_ = 0;
};

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qxrun.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "drive");
    std::filesystem::create_directories(root_ / "tmp");
    ::setenv("QUORAX_DRIVE_C", (root_ / "drive").c_str(), 1);
    Machine::CreateNew(Clock::kVirtual);
    // After the machine, whose file may live in the temp directory too.
    ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    SetVideoMode(VideoMode::kEga640x350, false);
    SetTextWindow(1, 25);
    SetMousePosition(100, 100);
    run_.companions = &companions_;
    run_.config.crosspoint_dir = "C:\\XP\\";
    run_.config.own_address = "tweiss@example.org";
    run_.config.user_name = "Thomas Weiss";
    run_.config.install_dir = "C:\\QX\\";
  }
  void TearDown() override {
    Machine::Get().SetFrontEnd(nullptr);
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(root_);
  }

  // Keys as the keyboard delivers them: one character, or "\0" + scan code.
  static void PushKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key.size() == 2 && key[0] == '\0') {
        PushExtendedKey(static_cast<unsigned char>(key[1]));
      } else {
        for (char ch : key) PushKey(static_cast<unsigned char>(ch));
      }
    }
  }
  // Feeds the program through ScriptedInput from now on.
  ScriptedInput& Scripted() {
    Machine::Get().SetFrontEnd(&input_);
    return input_;
  }

  // The characters read back from row 24 or 25, columns from .. from+count-1.
  static std::string CellText(int row, int column, int count) {
    std::string text;
    for (int c = column; c < column + count; ++c) {
      text += static_cast<char>(ReadCellCharacter(row, c));
    }
    return text;
  }
  // Whether any pixel of the cell shows the colour.
  static bool CellHasColour(int row, int column, int colour) {
    for (int y = (row - 1) * 14; y < row * 14; ++y) {
      for (int x = (column - 1) * 8; x < column * 8; ++x) {
        if (GetPixel(x, y) == colour) return true;
      }
    }
    return false;
  }

  // Files under drive C, by relative host path.
  void WriteDriveFile(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = root_ / "drive" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadDriveFile(const std::string& relative) const {
    std::ifstream in(root_ / "drive" / relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool DriveFileExists(const std::string& relative) const {
    return std::filesystem::exists(root_ / "drive" / relative);
  }
  std::filesystem::path TempDir() const { return root_ / "tmp"; }

  // The recorded command lines with InstallDir taken off.
  std::vector<std::string> Commands() const {
    std::vector<std::string> tails;
    for (const std::string& line : companions_.commands) {
      tails.push_back(line.rfind(run_.config.install_dir, 0) == 0
                          ? line.substr(run_.config.install_dir.size())
                          : "(elsewhere) " + line);
    }
    return tails;
  }

  RecordingCompanions companions_;
  Controller run_;

 private:
  std::filesystem::path root_;
  ScriptedInput input_;
};

inline const std::string kLeftKey = std::string(1, '\0') + "K";
inline const std::string kRightKey = std::string(1, '\0') + "M";
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";

}  // namespace qx::testing
