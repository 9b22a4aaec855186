// SPDX-License-Identifier: GPL-3.0-or-later
// The mails a plan must not answer although it foresees their move, each
// fetched by the real qxpost into a store of its own beside the one mail
// that is answered: an invitation, a mail with a problem mark of the game
// book, one whose move list is not the user's own game, one whose last
// move is illegal, and a turn that has its reply already.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

#include "tests/post/written_mails.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using Plies = std::vector<std::string>;

constexpr const char* kUser = "tweiss@example.org";
constexpr const char* kKarin = "kschwarz@example.org";

// The user (White) sent 1. Nf3 Nf6 2. Nc3; the plan answers 2... d5 with
// 3. d4, and 3... c5 then with 4. e3.
const Plies kUserTurn3 = {"g1f3", "g8f6", "b1c3"};
constexpr const char* kPlan =
    "[FEN \"rnbqkb1r/pppppppp/5n2/8/8/2N2N2/PPPPPPPP/R1BQKB1R b KQkq - 3 "
    "2\"]\n\n2... d5 (2... e6 3. e3) 3. d4 {Zug 5} 3... c5 4. e3 *\n";

// Record square: a8 is 1, h1 is 64.
std::string Square(std::string_view square) {
  return std::to_string((8 - (square[1] - '0')) * 8 + (square[0] - 'a') + 1);
}

// A game block with no capture among its plies ("g1f3", White first), sent
// by `address` playing `colour` (1 White, 2 Black); CR LF after each line.
std::string Block(const std::string& address, int colour, const Plies& plies,
                  const std::string& message = "") {
  std::string text = "*** QUORAX DatFile Begin ***\r\n 0 \r\n" + message +
                     "\r\n" + address + "\r\n" + std::to_string(colour) +
                     "\r\n";
  for (size_t i = 0; i < plies.size(); ++i) {
    const std::string turn = std::to_string(i + 1);
    const std::string from = Square(plies[i].substr(0, 2));
    const std::string to = Square(plies[i].substr(2, 2));
    text.append("#").append(turn).append("\r\n");
    text.append(i % 2 ? "**" : "*").append(from).append("\r\n");
    text.append(to).append("\r\n");
  }
  return text + "***  QUORAX DatFile End  ***\r\n";
}

// A reply file of the user, as QUORAX leaves it in Autoexec\.
std::string UserReply(const Plies& plies, const std::string& message = "") {
  return std::string("Empfaenger: ") + kKarin +
         "\r\nBetreff: Quorax 1.0 Datfile, Zug " +
         std::to_string(plies.size()) + "\r\n\r\n\r\n" +
         Block(kUser, 1, plies, message);
}

struct Mail {
  std::string id;  // Message-ID without angle brackets
  Plies plies;
  std::string in_reply_to;   // empty: none
  std::string before_block;  // lines of the text before the game block
};

std::string MailText(const Mail& mail) {
  std::string head = std::string("From: Karin Schwarz <") + kKarin +
                     ">\r\nTo: " + kUser +
                     "\r\nSubject: Quorax 1.0 Datfile, Zug " +
                     std::to_string(mail.plies.size()) +
                     "\r\nDate: Sat, 14 Mar 2026 19:42:00 +0000\r\n"
                     "Message-ID: <" +
                     mail.id + ">\r\n";
  if (!mail.in_reply_to.empty())
    head += "In-Reply-To: <" + mail.in_reply_to + ">\r\n";
  return head + "MIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n" +
         "Hallo,\r\n\r\n" + mail.before_block + Block(kKarin, 2, mail.plies);
}

class PlanAnswers : public qx::testing::DriveTest {
 public:
  PlanAnswers() : DriveTest(Options{.name = "qxplans", .machine = false}) {}

 protected:
  void SetUp() override {
    DriveTest::SetUp();
    ::setenv("XDG_CONFIG_HOME", (root() / "config").c_str(), 1);
    ::setenv("TZ", "UTC", 1);
  }
  int Run(const std::string& arguments) {
    const std::string command = std::string(QX_QXPOST) + " " + arguments +
                                " >" + (root() / "out").string() + " 2>" +
                                (root() / "err").string() + " </dev/null";
    const int status = std::system(command.c_str());
    out_ = FileBytes((root() / "out").string());
    err_ = FileBytes((root() / "err").string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Fetches the mails, each from a file of its own.
  int Fetch(const std::vector<Mail>& mails) {
    std::string arguments = "fetch";
    for (const Mail& mail : mails) {
      const fs::path path = root() / "mails" / (mail.id + ".eml");
      fs::create_directories(path.parent_path());
      WriteFile(fs::relative(path, drive()).string(), MailText(mail));
      arguments.append(" ").append(path.string());
    }
    return Run(arguments);
  }
  // A fresh drive: the user's turn 3 sent (its message kept beside it, so
  // that a mail can answer it), the plan set.
  void StartGame() {
    fs::remove_all(drive() / "XP");
    fs::remove_all(root() / "mails");
    WriteConfig({"C:\\XP\\", kUser, "Thomas Weiss", "C:\\QUORAX\\", "x"});
    WriteFile("XP/Autoexec/sent/chess1.a1.msd", UserReply(kUserTurn3));
    WriteFile("XP/Autoexec/sent/chess1.a1.eml",
              "Date: Fri, 13 Mar 2026 10:00:00 +0000\r\n"
              "Message-ID: <turn3@example.org>\r\n\r\n");
    MakeDir("XP/POST");
    WriteFile("../plan.pgn", kPlan);
    ASSERT_EQ(Run("plan 1 --set " + (root() / "plan.pgn").string()), 0) << err_;
  }
  // Every file in Autoexec\ and in the plans' folder, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const char* dir : {"XP/Autoexec", "XP/POST/plans"}) {
      if (!fs::is_directory(drive() / dir)) continue;
      for (const fs::directory_entry& entry :
           fs::directory_iterator(drive() / dir)) {
        if (entry.is_regular_file())
          files[entry.path().lexically_relative(drive()).string()] =
              FileBytes(entry.path().string());
      }
    }
    return files;
  }
  // What a send does with the replies waiting: into sent\.
  void SendWaiting() const {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(drive() / "XP/Autoexec")) {
      if (entry.path().extension() == ".msd")
        fs::rename(entry.path(),
                   drive() / "XP/Autoexec/sent" / entry.path().filename());
    }
  }

  std::string out_, err_;
};

const Plies kTurn4 = {"g1f3", "g8f6", "b1c3", "d7d5"};
const Mail kForeseen = {"turn4@example.org", kTurn4, "turn3@example.org", ""};

TEST_F(PlanAnswers, OnlyAMailThatContinuesTheUsersOwnReply) {
  struct Case {
    const char* what;
    std::vector<Mail> earlier;  // fetched before, their answers sent
    std::string waiting;        // a reply of the user's waiting in Autoexec\.
    std::vector<Mail> mails;    // fetched together
    bool answered;
  };
  const Mail invitation = {"invite@example.org", kTurn4, "turn3@example.org",
                           "*** Morvane Quorax: Call NewGame ***\r\n" +
                               std::string(kKarin) + "\r\n\r\n"};
  // Knights out and back: after turn 7 the position of the plan again, but
  // Karin's turns 4 to 7 never came.
  const Mail gap = {
      "turn8@example.org",
      {"g1f3", "g8f6", "b1c3", "f6g8", "c3b1", "g8f6", "b1c3", "d7d5"},
      "",
      ""};
  // The plan's position by another move order.
  const Plies transposed = {"b1c3", "g8f6", "g1f3", "d7d5"};
  const Case cases[] = {
      {"the mail the plan foresees", {}, "", {kForeseen}, true},
      {"two copies of it at once",
       {},
       "",
       {kForeseen, {"again@example.org", kTurn4, "turn3@example.org", ""}},
       true},
      {"an invitation", {}, "", {invitation}, false},
      {"a mail marked: turn 4 missing", {}, "", {gap}, false},
      {"a move list that differs, answering the user's reply",
       {},
       "",
       {{"other@example.org", transposed, "turn3@example.org", ""}},
       false},
      {"a move list that differs, answering nothing",
       {},
       "",
       {{"other@example.org", transposed, "", ""}},
       false},
      {"an illegal last move (d7-d4)",
       {},
       "",
       {{"illegal@example.org",
         {"g1f3", "g8f6", "b1c3", "d7d4"},
         "turn3@example.org",
         ""}},
       false},
      {"the turn answered by hand, the reply waiting",
       {},
       UserReply({"g1f3", "g8f6", "b1c3", "d7d5", "e2e3"}),
       {kForeseen},
       false},
      {"the turn answered by the plan, then the mail again",
       {kForeseen},
       "",
       {{"again@example.org", kTurn4, "turn3@example.org", ""}},
       false},
      {"the turn answered by the plan, the same mail redelivered",
       {kForeseen},
       "",
       {kForeseen},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGame();
    for (const Mail& mail : c.earlier) {
      ASSERT_EQ(Fetch({mail}), 0) << err_;
      SendWaiting();
    }
    if (!c.waiting.empty()) WriteFile("XP/Autoexec/chess1.msd", c.waiting);
    const std::map<std::string, std::string> before = Files();
    ASSERT_EQ(Fetch(c.mails), 0) << err_;
    const std::map<std::string, std::string> after = Files();
    if (!c.answered) {
      EXPECT_EQ(out_.find("Bedingter Zug"), std::string::npos) << out_;
      EXPECT_EQ(out_.find("Plan verworfen"), std::string::npos) << out_;
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_NE(out_.find(std::string("Bedingter Zug: 3. d4 (Plan) an ") +
                        kKarin + "\n"),
              std::string::npos)
        << out_;
    EXPECT_EQ(out_.find("Bedingter Zug"), out_.rfind("Bedingter Zug"));
    ASSERT_TRUE(after.contains("XP/Autoexec/chess1.msd"));
    EXPECT_EQ(after.at("XP/Autoexec/chess1.msd"),
              UserReply({"g1f3", "g8f6", "b1c3", "d7d5", "d2d4"}, "Zug 5"));
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const auto& file) {
                              return file.first.ends_with(".msd");
                            }),
              1);
  }
}

}  // namespace
}  // namespace qx::post
