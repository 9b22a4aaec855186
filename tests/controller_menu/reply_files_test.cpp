// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controller/main_menu.h"
#include "controller/reply_mail.h"
#include "platform/input.h"
#include "platform/run_error.h"
#include "tests/controller_menu/menu_fixture.h"

namespace qx::testing {
namespace {

using Keys = std::vector<std::string>;

const std::string kBegin = "*** QUORAX DatFile Begin ***";
const std::string kEnd = "***  QUORAX DatFile End  ***";

// The text of a row without the blanks around it.
std::string RowText(int row) {
  std::string text = CellText(row, 1, 80);
  const size_t first = text.find_first_not_of(" \xDB");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \xDB") - first + 1);
}

class ReplyFilesTest : public MenuTest {
 protected:
  std::filesystem::path Autoexec() const { return drive() / "XP" / "Autoexec"; }

  // A continued game as Black after 1. e4, the reply d7-d5 made: MoveMade,
  // the announcement "Schach" and a message, as the move entry leaves them.
  void AnsweredGame(const std::string& message) {
    GameState& game = run_.game;
    game = GameState{};
    game.PlayerSide = 2;
    game.OpponentKnown = 1;
    game.OpponentAddress = "weiss@example.org";
    game.SendMode = SendMode::kContinuing;
    game.GameSerial = 1;
    game.MoveLines = {"#1", "*53", "37"};
    game.TurnMove = {53, 37};  // display squares: d7 is 53 for Black
    game.MoveMade = MoveMade::kMade;
    game.Announcement = Announcement::kCheck;
    game.ShortMessage = message;
    run_.config.own_address = "schwarz@example.org";
  }
  static std::string AnswerFile(const std::string& message) {
    return CrLf({"Empfaenger: weiss@example.org",
                 "Betreff: Quorax 1.0 Datfile, Zug 2", "", "", kBegin, " 1 ",
                 message, "schwarz@example.org", "2", "#1", "*53", "37", "#2",
                 "**12", "28", kEnd});
  }
};

// A Send that cannot write the reply shows why, comes back to the menu
// with the move kept, and sends once the cause is mended.
TEST_F(ReplyFilesTest, FailedSendKeepsTheMoveForTheNextSend) {
  const bool root = ::geteuid() == 0;
  const std::string dir = Autoexec().string();
  struct Case {
    const char* name;
    const char* shown;
    std::function<bool()> break_it;  // false: not possible here
    std::function<void()> mend;
  };
  const std::vector<Case> cases = {
      {"Autoexec missing", "Spiel-Msg nicht geschrieben: Pfad nicht gefunden",
       [&] { return std::filesystem::remove(dir); },
       [&] { std::filesystem::create_directory(dir); }},
      {"Autoexec read-only", "Spiel-Msg nicht geschrieben: Zugriff verweigert",
       [&] {
         if (root)
           return ::mount("qxtest", dir.c_str(), "tmpfs", MS_RDONLY,
                          "size=64k") == 0;
         return ::chmod(dir.c_str(), 0555) == 0;
       },
       [&] { root ? ::umount(dir.c_str()) : ::chmod(dir.c_str(), 0755); }},
      {"disk full", "Spiel-Msg nicht geschrieben: Festplatte/Diskette voll",
       [&] {
         if (!root ||
             ::mount("qxtest", dir.c_str(), "tmpfs", 0, "size=4k") != 0)
           return false;
         FILE* filler = std::fopen((dir + "/filler").c_str(), "w");
         while (filler != nullptr && std::fputc('x', filler) != EOF &&
                std::fflush(filler) == 0) {
         }
         if (filler != nullptr) std::fclose(filler);
         return true;
       },
       [&] { ::umount(dir.c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnsweredGame(c.name);
    if (!c.break_it()) {
      std::printf("[  SKIPPED ] %s: needs root for a mount\n", c.name);
      continue;
    }
    std::vector<std::string> failure;
    std::string confirmation;
    GameState after_failure;
    std::vector<std::string> entries_after_failure;
    const unsigned beeps = BeepCount();
    unsigned failure_beeps = 0;
    Then({kEnter});
    ThenDo([&] {
      failure = {RowText(24), RowText(25)};
      failure_beeps = BeepCount() - beeps;
      PushKeys({" "});
    });
    ThenDo([&] {
      failure.push_back(CellText(24, 39, 22));
      after_failure = run_.game;
      entries_after_failure.clear();
      std::error_code missing;
      for (const auto& entry :
           std::filesystem::directory_iterator(dir, missing)) {
        if (entry.path().filename() != "filler") {
          entries_after_failure.push_back(entry.path().filename().string());
        }
      }
      c.mend();
      PushKeys({kEnter});
    });
    ThenDo([&] {
      confirmation = RowText(24);
      PushKeys({" "});
    });
    Then({kEsc});
    run_.game.MenuSelection = 4;
    DrawMenuBar(run_.game);
    ASSERT_EQ(RunMainMenu(run_), MenuExit::kEscape);

    ASSERT_EQ(failure.size(), 3u);
    EXPECT_EQ(failure[0], c.shown);
    EXPECT_EQ(failure[1], "Zug bleibt erhalten. Ordner: C:\\XP\\Autoexec\\");
    EXPECT_EQ(failure[2], "\x10Spiel-Msg abschicken\x11");
    EXPECT_EQ(failure_beeps, 1u);
    EXPECT_EQ(after_failure.MoveMade, MoveMade::kMade);
    EXPECT_EQ(after_failure.ReplyNumber, 0);
    EXPECT_EQ(after_failure.ShortMessage, c.name);
    EXPECT_TRUE(entries_after_failure.empty()) << entries_after_failure.front();
    EXPECT_EQ(confirmation, "QUORAX-DatFile wurde an CrossPoint gesendet.");
    EXPECT_EQ(ReadDriveFile("XP/Autoexec/chess1.msd"), AnswerFile(c.name));
    EXPECT_EQ(AutoexecEntries(), Keys{"chess1.msd"});
    std::filesystem::remove(Autoexec() / "chess1.msd");
  }
}

// Names taken by anything are passed over; a waiting reply of another game
// or another turn is never touched, while this turn's own waiting reply
// from an earlier run on the same mail is replaced.
TEST_F(ReplyFilesTest, WaitingRepliesOfTheSameTurnAreReplacedOthersKept) {
  const std::string other_game = CrLf(
      {"Empfaenger: weiss@example.org", "Betreff: Quorax 1.0 Datfile, Zug 2",
       "", "", kBegin, " 0 ", "", "schwarz@example.org", "2", "#1", "*52", "36",
       "#2", "**12", "28", kEnd});
  const std::string other_recipient = CrLf(
      {"Empfaenger: gruen@example.org", "Betreff: Quorax 1.0 Datfile, Zug 2",
       "", "", kBegin, " 0 ", "", "schwarz@example.org", "2", "#1", "*53", "37",
       "#2", "**13", "29", kEnd});
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>>
        waiting;          // name, bytes; "/" a directory
    std::string written;  // the file the reply goes to
    Keys entries;         // Autoexec afterwards
  };
  const std::vector<Case> cases = {
      {"nothing waiting", {}, "chess1.msd", {"chess1.msd"}},
      {"a directory and a link hold names",
       {{"chess1.msd", "/"}, {"chess2.msd", "->nowhere"}},
       "chess3.msd",
       {"chess1.msd", "chess2.msd", "chess3.msd"}},
      {"another game's reply stays",
       {{"chess1.msd", other_game}},
       "chess2.msd",
       {"chess1.msd", "chess2.msd"}},
      {"another recipient's reply stays",
       {{"chess1.msd", other_recipient}},
       "chess2.msd",
       {"chess1.msd", "chess2.msd"}},
      {"the same turn answered before is replaced",
       {{"chess1.msd", other_game}, {"chess4.msd", AnswerFile("vorher")}},
       "chess4.msd",
       {"chess1.msd", "chess4.msd"}},
      {"in any letter case",
       {{"CHESS7.MSD", AnswerFile("vorher")}},
       "CHESS7.MSD",
       {"CHESS7.MSD"}},
      {"a reply cut short is not this turn's",
       {{"chess1.msd", AnswerFile("x").substr(0, 120)}},
       "chess2.msd",
       {"chess1.msd", "chess2.msd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Autoexec());
    std::filesystem::create_directories(Autoexec());
    for (const auto& [name, bytes] : c.waiting) {
      if (bytes == "/") {
        std::filesystem::create_directory(Autoexec() / name);
      } else if (bytes.starts_with("->")) {
        std::filesystem::create_symlink(bytes.substr(2), Autoexec() / name);
      } else {
        WriteDriveFile("XP/Autoexec/" + name, bytes);
      }
    }
    AnsweredGame("neu");
    WriteReplyMail(run_);
    EXPECT_EQ(ReadDriveFile("XP/Autoexec/" + c.written), AnswerFile("neu"));
    for (const auto& [name, bytes] : c.waiting) {
      if (name == c.written || bytes == "/" || bytes.starts_with("->"))
        continue;
      EXPECT_EQ(ReadDriveFile("XP/Autoexec/" + name), bytes) << name;
    }
    EXPECT_EQ(AutoexecEntries(), c.entries);
  }
}

// An opening move has no moves to know its game by: a waiting opening to the
// same opponent from an earlier run may be another game and stays.
TEST_F(ReplyFilesTest, AWaitingOpeningIsNeverTakenForThisOne) {
  run_.game.OpponentKnown = 1;
  run_.game.OpponentAddress = "schwarz@example.org";
  run_.game.SendMode = SendMode::kOpening;
  run_.game.GameSerial = 1;
  run_.game.TurnMove = {53, 37};
  run_.game.MoveMade = MoveMade::kMade;
  WriteReplyMail(run_);
  const std::string first = ReadDriveFile("XP/Autoexec/chess1.msd");
  // A second run opens again against the same opponent.
  run_.game.ReplyNumber = 0;
  run_.game.TurnMove = {52, 36};
  WriteReplyMail(run_);
  EXPECT_EQ(ReadDriveFile("XP/Autoexec/chess1.msd"), first);
  EXPECT_NE(ReadDriveFile("XP/Autoexec/chess2.msd").find("\r\n*52\r\n36\r\n"),
            std::string::npos);
  // Within one run a second Send rewrites its own file, even the opening.
  run_.game.ShortMessage = "nochmal";
  WriteReplyMail(run_);
  EXPECT_NE(ReadDriveFile("XP/Autoexec/chess2.msd").find("\r\nnochmal\r\n"),
            std::string::npos);
  EXPECT_EQ(AutoexecEntries(), (Keys{"chess1.msd", "chess2.msd"}));
}

}  // namespace
}  // namespace qx::testing
