#include "platform/run_error.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/text_screen.h"

namespace qx {
namespace {

std::string RowText(int row, int length) {
  std::string text;
  for (int col = 1; col <= length; ++col) text += static_cast<char>(ReadCellCharacter(row, col));
  return text;
}

TEST(RunErrorTest, ReportGoesToTheScreenAndToStandardError) {
  Machine::CreateNew(Clock::kVirtual);
  Locate(7, 30);
  ::testing::internal::CaptureStderr();
  int code = ReportRunError(RunError(ErrorNo::kFileNotFound, "/drive/QRXSETUP.SET"));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 53);
  EXPECT_EQ(err, "Datei nicht gefunden (/drive/QRXSETUP.SET)\n");
  EXPECT_EQ(RowText(7, 20), "Datei nicht gefunden");
}

TEST(RunErrorTest, ProgramsEndWithTheErrorNumber) {
  auto fails = [](int, char**) -> int { throw RunError(ErrorNo::kIllegalCall); };
  auto succeeds = [](int argc, char**) -> int { return argc + 1; };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(fails, 0, nullptr), 5);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unzul\xC3\xA4ssiger Funktionsaufruf\n");
  EXPECT_EQ(RunProgram(succeeds, 2, nullptr), 3);
}

}  // namespace
}  // namespace qx
