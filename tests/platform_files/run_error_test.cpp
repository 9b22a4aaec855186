// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/text_screen.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

// Checks how failures end a program: with a German message on standard error and a fixed exit
// code. ReportRunError is called directly once, to see that its message also reaches the text
// screen, which RowText reads back cell by cell from column 1. The other tests pass small bodies
// to RunProgram, which turns what they throw into a code. Standard error is captured around each
// call, so the capture must start before the body runs.
std::string RowText(int row, int length) {
  std::string text;
  for (int col = 1; col <= length; ++col)
    text += static_cast<char>(ReadCellCharacter(row, col));
  return text;
}

TEST(RunErrorTest, ReportGoesToTheScreenAndToStandardError) {
  CreateTestMachine();
  // The cursor stands in mid-row, but the message is expected at column 1 of that same row.
  Locate(7, 30);
  ::testing::internal::CaptureStderr();
  int code =
      ReportRunError(RunError(ErrorNo::kFileNotFound, "/drive/QRXSETUP.SET"));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 53);
  EXPECT_EQ(err, "Datei nicht gefunden (/drive/QRXSETUP.SET)\n");
  // The message text is exactly 20 characters long; the path in brackets is checked on standard
  // error only.
  EXPECT_EQ(RowText(7, 20), "Datei nicht gefunden");
}

TEST(RunErrorTest, ProgramsEndWithTheErrorNumber) {
  auto fails = [](int, char**) -> int {
    throw RunError(ErrorNo::kIllegalCall);
  };
  // Returning argc + 1 shows that both the argument and the result pass through: 2 goes in, 3
  // comes out.
  auto succeeds = [](int argc, char**) -> int { return argc + 1; };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(fails, 0, nullptr), 5);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Unzul\xC3\xA4ssiger Funktionsaufruf\n");
  EXPECT_EQ(RunProgram(succeeds, 2, nullptr), 3);
}

TEST(RunErrorTest, EveryOtherFailureEndsWithAMessageAndACode) {
  struct Case {
    const char* what;
    // The bodies capture nothing, so they convert to plain function pointers.
    int (*body)(int, char**);
    int code;
    const char* message;
  };
  // A library exception keeps its text in brackets, a thrown int has none to show, and a
  // MachineError's text stands alone with code 1.
  const Case cases[] = {
      {"memory", [](int, char**) -> int { throw std::bad_alloc(); }, 7,
       "Nicht gen\xC3\xBCgend Speicher\n"},
      {"a library's exception",
       [](int, char**) -> int { throw std::out_of_range("stoi"); }, 51,
       "Interner Fehler (stoi)\n"},
      {"anything thrown", [](int, char**) -> int { throw 42; }, 51,
       "Interner Fehler\n"},
      {"the machine",
       [](int, char**) -> int {
         throw MachineError("QUORAX_PC nennt keine Maschinendatei: /x");
       },
       1, "QUORAX_PC nennt keine Maschinendatei: /x\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(c.body, 0, nullptr), c.code) << c.what;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.what;
  }
}

// An exception that leaves a destructor or an exit handler would abort the
// program with a core dump.
TEST(RunErrorTest, AnExceptionPastMainEndsWithInternalError) {
  // The handler runs inside std::exit, after RunProgram has returned 0, so no catch block there
  // can see the exception. It ends in std::terminate, and the message comes without "late".
  auto throws_at_exit = [](int, char**) -> int {
    std::atexit([] { throw std::runtime_error("late"); });
    return 0;
  };
  // Runs in a child process, since the statement ends the process it runs in.
  EXPECT_EXIT(std::exit(RunProgram(throws_at_exit, 0, nullptr)),
              ::testing::ExitedWithCode(51), "^Interner Fehler\n$");
}

}  // namespace
}  // namespace qx
