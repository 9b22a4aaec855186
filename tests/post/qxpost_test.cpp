// SPDX-License-Identifier: GPL-3.0-or-later
// The real qxpost program: its command line, exit codes, one-line errors,
// and the list after a fetch.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "tests/post/written_mails.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

using testing::FileBytes;
using testing::WrittenMail;

// Starts the real qxpost through the shell and checks its exit code, standard output and standard
// error word for word. The fixture gives a test its own drive, configuration folder and time zone;
// Run then leaves the two outputs in out_ and err_, where the next Run replaces them. State passes
// from one run to the next only through files: what a fetch stores, a later list, game or plan
// reads. Most checks therefore depend on the order of the runs within their test. Servers are
// addresses on the local host that refuse connections, and sendmail is /bin/true or a path that
// does not exist.
class Qxpost : public qx::testing::DriveTest {
 public:
  Qxpost() : DriveTest(Options{.name = "qxpostcli", .machine = false}) {}

 protected:
  void SetUp() override {
    // The variables set below are inherited by the programs that Run starts. They keep the user's
    // own post.conf out of the test and make the printed times UTC, as Date expects.
    DriveTest::SetUp();
    ::setenv("XDG_CONFIG_HOME", (root() / "config").c_str(), 1);
    ::setenv("TZ", "UTC", 1);
  }
  // Runs `program` (the real qxpost unless given) with a shell argument
  // line; standard output in out_, standard error in err_.
  int Run(const std::string& arguments, const std::string& program = QX_QXPOST,
          const std::string& input = "/dev/null") {
    // The parts are joined without quoting, so a path with a blank would fall apart into two
    // arguments. Input comes from /dev/null by default, so a program that reads it meets its end
    // at once.
    const std::string command = program + " " + arguments + " >" +
                                (root() / "out").string() + " 2>" +
                                (root() / "err").string() + " <" + input;
    const int status = std::system(command.c_str());
    out_ = FileBytes((root() / "out").string());
    err_ = FileBytes((root() / "err").string());
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // WriteFile starts from the drive, and the configuration folder lies beside it, hence the "../".
  void WritePostConf(const std::string& text) const {
    WriteFile("../config/quorax/post.conf", text);
  }

  std::string out_, err_;
};

TEST_F(Qxpost, UsageErrorsExitWithTwo) {
  // Asking for help is no error: exit code 0, and the text goes to standard output.
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(out_.find("Aufruf: qxpost [--config DATEI] [BEFEHL [ARGUMENTE]]"),
            std::string::npos);
  EXPECT_NE(out_.find("open [--no-send] NUMMER|DATEI"), std::string::npos);
  EXPECT_NE(out_.find("  send "), std::string::npos);
  EXPECT_NE(out_.find("  check "), std::string::npos);
  EXPECT_NE(out_.find("  watch "), std::string::npos);
  // Unknown commands, missing or surplus arguments, an option without its value, and options given
  // to a command that does not know them.
  for (const char* arguments :
       {"frobnicate", "open", "open 1 2", "list x", "game", "game 1 2",
        "--config", "--verbose list", "send x", "check now", "open --no-send",
        "send --summary x", "list --no-send", "check --summary", "watch now"}) {
    EXPECT_EQ(Run(arguments), 2) << arguments;
    // rfind from position 0 is a test of the beginning only.
    EXPECT_EQ(err_.rfind("qxpost: ", 0), 0u) << arguments;
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
  }
}

// A failed step: exit code 1 and one line naming the step and the cause.
TEST_F(Qxpost, AFailedStepIsOneLineWithStepAndCause) {
  // Nothing creates this path, so it serves as a missing source, mail file and drive.
  const std::string missing = (root() / "nichts").string();
  struct Case {
    std::string arguments;
    std::string conf;
    std::string message;
  };
  const Case cases[] = {
      {"fetch " + missing, "",
       "qxpost: Quelle " + missing + ": nicht gefunden\n"},
      {"fetch /dev/null", "",
       "qxpost: Quelle /dev/null: keine Datei und kein Verzeichnis "
       "(Ger\u00e4t, FIFO oder "
       "Socket)\n"},
      {"fetch " + root().string(), "",
       "qxpost: Quelle " + root().string() +
           ": ein Verzeichnis ohne Maildir (weder new/ noch cur/, auch nicht "
           "darunter)\n"},
      {"open 7", "",
       "qxpost: Postablage: keine Mail Nr. 7 (qxpost list zeigt alle)\n"},
      {"open " + missing, "",
       "qxpost: Mail " + missing + ": Datei nicht gefunden (" + missing +
           ")\n"},
      {"list", "[imap]\npassword = geheim\n",
       "qxpost: Konfiguration: " +
           (root() / "config/quorax/post.conf").string() +
           " Zeile 2: [imap] password: ein Passwort steht nie im Klartext in "
           "dieser Datei; "
           "password_command (z. B. \"pass show mail\") oder ~/.netrc "
           "verwenden\n"},
      {"list", "drive = " + missing + "\n",
       "qxpost: Postablage: Pfad nicht gefunden (" + missing + ")\n"},
      {"watch", "",
       "qxpost: Empfang: kein [imap] url in post.conf (watch braucht einen "
       "IMAP-Server)\n"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, also when empty. Otherwise the last case would still meet the
    // bad drive of the case before it and fail there instead.
    WritePostConf(c.conf);
    EXPECT_EQ(Run(c.arguments), 1) << c.arguments;
    // The whole of standard error is compared, so a second line would fail too.
    EXPECT_EQ(err_, c.message);
  }
}

TEST_F(Qxpost, ListsWhatFetchBrought) {
  ASSERT_EQ(
      Run("fetch " + WrittenMail("base64") + " " + WrittenMail("plain_sender")),
      0)
      << err_;
  EXPECT_EQ(out_, "1 neu, 0 schon da: " + WrittenMail("base64") +
                      "\n1 neu, 0 schon da: " + WrittenMail("plain_sender") +
                      "\n");
  // The default source: $MAIL, here the mbox of all written mails.
  ::setenv("MAIL", WrittenMail("all.mbox").c_str(), 1);
  // The mbox has 15 mails. The two fetched above are recognised in it, which leaves 13 new ones.
  ASSERT_EQ(Run("fetch"), 0) << err_;
  EXPECT_EQ(out_, "13 neu, 2 schon da: " + WrittenMail("all.mbox") + "\n");
  ASSERT_EQ(Run("list"), 0) << err_;
  // The one game first (every game mail carries the same turn), then the mails.
  const std::string game_line =
      "Spiel 1  Karin Schwarz <kschwarz@example.org>  Zug 4  Sie sind am Zug  "
      "14.03.1998 19:42  seit ";
  // Only the start can be compared: the waiting time after "seit" counts from 1998 to the moment
  // of the test.
  EXPECT_EQ(out_.substr(0, game_line.size()), game_line);
  // The first blank line parts the games from the mails.
  const size_t mails_at = out_.find("\n\n");
  ASSERT_NE(mails_at, std::string::npos);
  const std::string mails = out_.substr(mails_at + 2);
  const std::string game =
      "14.03.1998 19:42  Karin Schwarz <kschwarz@example.org>  Zug 4, "
      "Wei\xC3\x9F am Zug\n";
  // The numbers follow the fetches: base64 became 1, plain_sender 2, and the mbox goes on from 3.
  const std::string first_three = "   1  " + game +
                                  "   2  14.03.1998 19:42  Karin Schwarz "
                                  "<kschwarz@example.org>  Partie?\n" +
                                  "   3  " + game;
  EXPECT_EQ(mails.substr(0, first_three.size()), first_three);
  EXPECT_EQ(std::count(mails.begin(), mails.end(), '\n'), 15);
}

// One mail on standard input, as a mail reader pipes it; an account's
// folder tree as mbsync keeps it: every Maildir under it, the sent folder's
// game mails to the user's replies, the trash passed over.
TEST_F(Qxpost, FetchTakesStandardInputAndAFolderTree) {
  // The "-" stands for standard input, which Run connects to the mail file.
  ASSERT_EQ(Run("fetch -", QX_QXPOST, WrittenMail("base64")), 0) << err_;
  EXPECT_EQ(out_, "1 neu, 0 schon da: Standardeingabe\n");
  ASSERT_EQ(Run("fetch -", QX_QXPOST, WrittenMail("base64")), 0) << err_;
  EXPECT_EQ(out_, "0 neu, 1 schon da: Standardeingabe\n");

  const std::filesystem::path tree = root() / "Mail";
  // Makes a Maildir with its three subfolders and puts the mail into cur. The ":2,S" at the end of
  // the name is the Maildir mark of a mail that has been seen.
  const auto deliver = [&](const std::string& folder, const char* mail) {
    for (const char* sub : {"cur", "new", "tmp"})
      std::filesystem::create_directories(tree / folder / sub);
    std::filesystem::copy_file(
        WrittenMail(mail),
        tree / folder / "cur" / (std::string(mail) + ".1.host:2,S"));
  };
  deliver("INBOX", "plain_sender");
  deliver("Archiv/2024", "qp_soft_break");
  // This is the mail that came through standard input before. It still counts as new among the
  // user's own replies, since these are counted apart from received mails.
  deliver("Sent", "base64");
  deliver("Papierkorb", "latin1");
  const std::string in = (tree / "INBOX").string();
  const std::string archive = (tree / "Archiv/2024").string();
  const std::string sent = (tree / "Sent").string();
  ASSERT_EQ(Run("fetch " + tree.string()), 0) << err_;
  // The inboxes come first, in the order of their paths and not of their delivery, then the sent
  // folder, then what was passed over.
  EXPECT_EQ(out_,
            "1 neu, 0 schon da: " + archive + "\n1 neu, 0 schon da: " + in +
                "\nEigene Antworten: 1 neu, 0 schon da: " + sent +
                "\n\u00fcbergangen: " + (tree / "Papierkorb").string() + "\n");
  ASSERT_EQ(Run("fetch " + tree.string()), 0) << err_;
  EXPECT_EQ(out_,
            "0 neu, 1 schon da: " + archive + "\n0 neu, 1 schon da: " + in +
                "\nEigene Antworten: 0 neu, 1 schon da: " + sent +
                "\n\u00fcbergangen: " + (tree / "Papierkorb").string() + "\n");
  // The store: the mail of standard input, the archive's and the inbox's.
  ASSERT_EQ(Run("list"), 0) << err_;
  const std::string mails = out_.substr(out_.find("\n\n") + 2);
  // The sent folder's mail and the one in the trash add no line here.
  EXPECT_EQ(std::count(mails.begin(), mails.end(), '\n'), 3) << out_;
}

// A plan of conditional moves answers the opponent's mail at the fetch:
// the reply waits in Autoexec\ as QUORAX leaves one, the plan keeps what
// follows, and the same mail fetched again is not answered twice.
TEST_F(Qxpost, APlanAnswersTheMailItForesees) {
  WriteConfig(
      {"C:\\XP\\", "tweiss@example.org", "Thomas Weiss", "C:\\QUORAX\\", "x"});
  // White's turn 3 (2. dxe5), sent; Black is to move.
  WriteFile("XP/Autoexec/sent/chess1.msd",
            "Empfaenger: kschwarz@example.org\r\n"
            "Betreff: Quorax 1.0 Datfile, Zug 3\r\n\r\n\r\n"
            "*** QUORAX DatFile Begin ***\r\n 0 \r\n\r\ntweiss@example.org\r\n"
            "1\r\n#1\r\n*52\r\n36\r\n#2\r\n**13\r\n29\r\n#3\r\n**29\r\n"
            "0\r\n*36\r\n29\r\n***  QUORAX DatFile End  ***\r\n");
  std::filesystem::create_directories(drive() / "XP/POST");
  // The sent reply alone is enough to make game 1; no mail of the opponent has been fetched yet.
  ASSERT_EQ(Run("plan 1"), 0) << err_;
  EXPECT_EQ(out_, "Spiel 1 hat keinen Plan.\n");
  WriteFile(
      "../plan.pgn",
      "[FEN \"rnbqkbnr/pppp1ppp/8/4P3/8/8/PPP1PPPP/RNBQKBNR b KQkq - 0 "
      "2\"]\n\n2... Bb4+ (2... Nc6 3. Nf3) 3. c3 {Weiche!} 3... Ba5 4. b4 "
      "*\n");
  // The two expected moves are the answers possible now, 2... Bb4+ and 2... Nc6. The later 3...
  // Ba5 is not counted.
  ASSERT_EQ(Run("plan 1 --set " + (root() / "plan.pgn").string()), 0) << err_;
  EXPECT_EQ(out_, "Plan f\u00fcr Spiel 1 gesetzt: 2 erwartete Z\u00fcge\n");

  // Karin plays 2... Bb4+ (the sample game's turn 4).
  ASSERT_EQ(Run("fetch " + WrittenMail("base64")), 0) << err_;
  EXPECT_NE(out_.find("Bedingter Zug: 3. c3 (Plan) an kschwarz@example.org\n"),
            std::string::npos)
      << out_;
  const std::string reply =
      FileBytes((drive() / "XP/Autoexec/chess1.msd").string());
  // Turns count single moves, so White's third move is turn 5.
  EXPECT_NE(reply.find("Betreff: Quorax 1.0 Datfile, Zug 5\r\n"),
            std::string::npos);
  // The comment in braces of the plan becomes the message line. The user's address and colour 1,
  // White, follow it.
  EXPECT_NE(reply.find("Weiche!\r\ntweiss@example.org\r\n1\r\n"),
            std::string::npos);
  // Squares count from a8 as 1, row by row: c2 is 6 * 8 + 3 = 51 and c3 is 5 * 8 + 3 = 43. One
  // asterisk marks White's move.
  EXPECT_NE(reply.find("#5\r\n*51\r\n43\r\n***  QUORAX DatFile End  ***"),
            std::string::npos);
  ASSERT_EQ(Run("plan 1"), 0) << err_;
  // Only what follows 3. c3 is left, and the branch with 2... Nc6 is gone. The output uses German
  // piece letters, so Ba5 reads La5.
  EXPECT_EQ(
      out_,
      "Plan f\u00fcr Spiel 1 (kschwarz@example.org):\n  3... La5 -> 4. b4\n");
  // The list says so on the game's line until the game has another turn.
  ASSERT_EQ(Run("list"), 0) << err_;
  const std::string first = out_.substr(0, out_.find('\n'));
  EXPECT_NE(first.find("Zug 5  Gegner am Zug"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with("  Bedingter Zug: 3. c3 (Plan)")) << first;
  // The same mail again: the turn has its reply already.
  ASSERT_EQ(Run("fetch " + WrittenMail("qp_soft_break")), 0) << err_;
  // The plan must not announce a second answer for turn 4.
  EXPECT_EQ(out_.find("Bedingter Zug"), std::string::npos) << out_;
  ASSERT_EQ(Run("plan 1 --clear"), 0) << err_;
  EXPECT_EQ(out_, "Plan f\u00fcr Spiel 1 gel\u00f6scht.\n");
}

// "14.03.1998 19:42" in UTC, the test's time zone.
std::string Date(long long unix_s) {
  // The program prints local time, which equals this only because SetUp sets TZ to UTC.
  const std::time_t time = static_cast<std::time_t>(unix_s);
  std::tm parts{};
  ::gmtime_r(&time, &parts);
  char text[32];
  // The text has 16 characters, so it fits into the buffer with its final zero.
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &parts);
  return text;
}

// One game by real mails of known dates and the user's replies on the
// drive (see write_game_mails.py), fetched in the order they came.
TEST_F(Qxpost, ListsTheGamesWithTheirClocksAndTheMailsThatDoNotFit) {
  constexpr long long kMinute = 60, kHour = 3600, kDay = 86400;
  // Cut to the full minute because the lists print no seconds. The writer script gets the same
  // value, so its mails and the expected dates below agree.
  const long long now =
      static_cast<long long>(std::time(nullptr)) / kMinute * kMinute;
  WriteConfig(
      {"C:\\XP\\", "tweiss@example.org", "Thomas Weiss", "C:\\QUORAX\\", "x"});
  const std::filesystem::path mails = root() / "mails";
  const std::string write = std::string("python3 ") + QX_GAME_WRITER + " " +
                            mails.string() + " " + (drive() / "XP").string() +
                            " " + std::to_string(now);
  // The script must have run before the fetch: it makes the mails as well as the user's replies on
  // the drive.
  ASSERT_EQ(std::system(write.c_str()), 0);
  std::string fetch = "fetch";
  // Turn 5 comes twice and is stored once. The second mail of turn 3 comes after turn 5, to be
  // marked as out of order.
  for (const char* name : {"turn1", "turn3", "turn5", "turn3_again", "turn5"}) {
    fetch += " " + (mails / name).string() + ".eml";
  }
  ASSERT_EQ(Run(fetch), 0) << err_;
  const std::string karin = "Karin Schwarz <kschwarz@example.org>";
  // The user's 6 hours are 2 for turn 2 and 4 for turn 4. The opponent's are 46 for turn 3 and 16
  // and a half for turn 5, together 62 and a half, shown as 2 days 14 hours. The extra 30 minutes
  // in the date also keep "3 Std" true while the test runs.
  const std::string game = "Spiel 1  " + karin + "  Zug 5  Sie sind am Zug  " +
                           Date(now - 2 * kDay - 3 * kHour - 30 * kMinute) +
                           "  seit 2 T 3 Std  Sie 6 Std, Gegner 2 T 14 Std\n";
  ASSERT_EQ(Run("list"), 0) << err_;
  // Game 2 has a single turn, so neither side has a known time. The late mail of turn 3 gets a
  // line with its reason but changes neither the turn nor the clocks of game 1.
  EXPECT_EQ(out_, game + "Spiel 2  anna@example.org  Zug 1  Gegner am Zug  " +
                      Date(now - kDay) + "  seit 1 T  Sie ?, Gegner ?\n\n" +
                      "   1  " + Date(now - 5 * kDay) + "  " + karin +
                      "  Zug 1, Schwarz am Zug\n" + "   2  " +
                      Date(now - 3 * kDay) + "  " + karin +
                      "  Zug 3, Schwarz am Zug\n" + "   3  " +
                      Date(now - 2 * kDay - 3 * kHour - 30 * kMinute) + "  " +
                      karin + "  Zug 5, Schwarz am Zug\n" + "   4  " +
                      Date(now - 3 * kDay + kMinute) + "  " + karin +
                      "  Zug 3, Schwarz am Zug  ! \xC3\xA4ltere Mail: Zug 3 "
                      "kam nach Zug 5 (Mail 3)\n");
  ASSERT_EQ(Run("game 1"), 0) << err_;
  // Turn 1 has nothing before it to count from, hence the question mark. The user's own turns name
  // no mail, as they come from the reply files.
  EXPECT_EQ(out_, game + "Zug   1  Gegner  " + Date(now - 5 * kDay) +
                      "  Bedenkzeit ?  Mail 1\n" + "Zug   2  Sie     " +
                      Date(now - 5 * kDay + 2 * kHour) +
                      "  Bedenkzeit 2 Std\n" + "Zug   3  Gegner  " +
                      Date(now - 3 * kDay) +
                      "  Bedenkzeit 1 T 22 Std  Mail 2\n" +
                      "Zug   4  Sie     " + Date(now - 2 * kDay - 20 * kHour) +
                      "  Bedenkzeit 4 Std\n" + "Zug   5  Gegner  " +
                      Date(now - 2 * kDay - 3 * kHour - 30 * kMinute) +
                      "  Bedenkzeit 16 Std 30 Min  Mail 3\n");
  // Only two games exist, so a number past the end is a failed step with exit code 1, not a usage
  // error.
  EXPECT_EQ(Run("game 3"), 1);
  EXPECT_EQ(err_,
            "qxpost: Spiele: kein Spiel Nr. 3 (qxpost list zeigt alle)\n");
}

// Games that ended by mate (given by the opponent's mail and by the user's
// reply) and by stalemate, among two open ones (write_game_mails.py
// finished): each says its result instead of whose move it is, has no
// waiting time, and comes after the open games; so do their mails.
TEST_F(Qxpost, AFinishedGameSaysItsResultAndComesLast) {
  constexpr long long kMinute = 60, kHour = 3600, kDay = 86400;
  const long long now =
      static_cast<long long>(std::time(nullptr)) / kMinute * kMinute;
  WriteConfig(
      {"C:\\XP\\", "tweiss@example.org", "Thomas Weiss", "C:\\QUORAX\\", "x"});
  const std::filesystem::path mails = root() / "mails";
  const std::string write = std::string("python3 ") + QX_GAME_WRITER + " " +
                            mails.string() + " " + (drive() / "XP").string() +
                            " " + std::to_string(now) + " finished";
  // The further argument "finished" makes the script write the set of ended games.
  ASSERT_EQ(std::system(write.c_str()), 0);
  std::string fetch = "fetch";
  for (const char* name :
       {"karin2", "karin4", "anna6", "jens17", "jens19", "bernd1"}) {
    fetch += " " + (mails / name).string() + ".eml";
  }
  ASSERT_EQ(Run(fetch), 0) << err_;
  const std::string karin = "Karin Schwarz <kschwarz@example.org>";
  const std::string anna = "Anna Berg <anna@example.org>";
  const std::string jens = "Jens Roth <jroth@example.org>";
  const std::string half = "\xC2\xBD";  // ½ in UTF-8
  // The line has no "seit" part, and the result stands where an open game says whose move it is.
  const std::string karin_game = "Spiel 3  " + karin + "  Zug 4  Matt, 0-1  " +
                                 Date(now - 2 * kHour) +
                                 "  Sie 12 Std, Gegner 3 T 10 Std\n";
  // Turns 17 and 19 are 4 hours apart, which is the sum of the two times: 3 hours for the user's
  // turn 18 and 1 for the opponent's turn 19.
  const std::string jens_game =
      "Spiel 5  " + jens + "  Zug 19  Patt, " + half + "-" + half + "  " +
      Date(now - kDay - 20 * kHour) + "  Sie 3 Std, Gegner 1 Std\n";
  ASSERT_EQ(Run("list"), 0) << err_;
  // The open games keep the first numbers, with the one where the user is to move ahead. The ended
  // ones follow, here the latest first. Anna's mail still says White is to move because the mate
  // came with the user's turn 7, not with her mail.
  EXPECT_EQ(
      out_,
      "Spiel 1  Bernd Kraus <bkraus@example.org>  Zug 1  Sie sind am "
      "Zug  " +
          Date(now - 3 * kDay) + "  seit 3 T  Sie ?, Gegner ?\n" +
          "Spiel 2  maria@example.org  Zug 1  Gegner am Zug  " +
          Date(now - 5 * kDay) + "  seit 5 T  Sie ?, Gegner ?\n" + karin_game +
          "Spiel 4  " + anna + "  Zug 7  Matt, 1-0  " + Date(now - kDay) +
          "  Sie 6 Std, Gegner ?\n" + jens_game + "\n" + "   1  " +
          Date(now - 3 * kDay) + "  " + karin +
          "  Zug 2, Wei\xC3\x9F am Zug\n" + "   2  " + Date(now - 2 * kHour) +
          "  " + karin + "  Zug 4, Matt, 0-1\n" + "   3  " +
          Date(now - kDay - 6 * kHour) + "  " + anna +
          "  Zug 6, Wei\xC3\x9F am Zug\n" + "   4  " + Date(now - 2 * kDay) +
          "  " + jens + "  Zug 17, Schwarz am Zug\n" + "   5  " +
          Date(now - kDay - 20 * kHour) + "  " + jens + "  Zug 19, Patt, " +
          half + "-" + half + "\n" + "   6  " + Date(now - 3 * kDay) +
          "  Bernd Kraus <bkraus@example.org>  Zug 1, Schwarz am Zug\n");
  // The game's state as the list has it, then its turns.
  ASSERT_EQ(Run("game 3"), 0) << err_;
  EXPECT_EQ(out_.substr(0, out_.find('\n') + 1), karin_game);
  // The game's own line and one for each of its four turns.
  EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 5);
  ASSERT_EQ(Run("game 5"), 0) << err_;
  EXPECT_EQ(out_.substr(0, out_.find('\n') + 1), jens_game);
}

TEST_F(Qxpost, OpenFindsQuoraxBesideItself) {
  // A directory with a copy of qxpost and nothing else, so that the search for quorax beside the
  // program must fail.
  const std::filesystem::path alone = root() / "alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(QX_QXPOST, alone / "qxpost");
  // Run gets the copy as its program; the built qxpost would look in another directory.
  EXPECT_EQ(Run("open " + WrittenMail("base64"), (alone / "qxpost").string()),
            1);
  EXPECT_EQ(err_, "qxpost: quorax: nicht gefunden neben qxpost (" +
                      (alone / "quorax").string() + ")\n");
  // The text copy was written all the same.
  EXPECT_EQ(ReadFile("XP/POST/1.txt").substr(0, 48),
            "Absender: kschwarz@example.org (Karin Schwarz)\r\n");
}

// Without a server to take them, message files stay where QUORAX left them,
// each with one line saying why; a board posting is no failure.
TEST_F(Qxpost, SendKeepsWhatCannotGoOut) {
  WriteConfig({"C:\\XP\\", "alice@quorax.test", "Alice", "C:\\QUORAX\\", "x"});
  // Autoexec does not exist yet. That is an error, while the empty directory made next is not.
  ASSERT_EQ(Run("send"), 1);
  EXPECT_EQ(err_.substr(0, 27), "qxpost: Postausgang: Pfad n");
  MakeDir("XP/Autoexec");
  // There is no post.conf at this point, so an empty outbox needs no way of sending to succeed.
  EXPECT_EQ(Run("send"), 0);
  EXPECT_EQ(out_,
            "Nichts zu senden in " + (drive() / "XP/Autoexec").string() + "\n");
  EXPECT_EQ(Run("send --summary"), 0);
  EXPECT_EQ(out_, "Nichts zu senden.\n");

  // Begins with the line end of the recipient line, so the three files differ only in their first
  // line.
  const std::string text =
      "\r\nBetreff: Quorax 1.0 Datfile, Zug 5\r\n\r\n\r\nText\r\n";
  WriteFile("XP/Autoexec/chess1.msd", "Empfaenger: bob@quorax.test" + text);
  WriteFile("XP/Autoexec/chess2.msd", "Empfaenger: " + text);
  WriteFile("XP/Autoexec/QuoraxB.msd",
            "Empfaenger: /VISTA/SCHACHMATT/PARTIEN" + text);
  // Expected on standard output, as a board posting is no failure; the file without a recipient is
  // reported on standard error.
  const std::string board =
      "QuoraxB.msd an das Brett /VISTA/SCHACHMATT/PARTIEN: ohne Brett-Gateway "
      "nicht versendbar, "
      "bleibt liegen\n";
  const std::string no_one =
      "qxpost: chess2.msd bleibt liegen: kein Empf\xC3\xA4nger in Zeile 1\n";
  struct Case {
    std::string conf;
    std::string chess1;  // the start of chess1.msd's line
  };
  // Three ways to fail: a refused connection, a password command that ends with 4, and a sendmail
  // that cannot be started. The second uses the same refusing address as the first, so its message
  // shows that the password is fetched before the connection is tried.
  const Case cases[] = {
      {"[smtp]\nurl = smtp://127.0.0.1:1\nuser = a\npassword_command = echo "
       "pw\n",
       "qxpost: chess1.msd bleibt liegen: smtp://127.0.0.1:1 Verbindung: keine "
       "Verbindung ("},
      {"[smtp]\nurl = smtp://127.0.0.1:1\nuser = a\npassword_command = exit "
       "4\n",
       "qxpost: chess1.msd bleibt liegen: smtp://127.0.0.1:1 Passwort: "
       "password_command endete mit 4\n"},
      {"[smtp]\nsendmail = /nicht/da -x\n",
       "qxpost: chess1.msd bleibt liegen: sendmail /nicht/da Start: "
       "l\xC3\xA4sst sich nicht starten\n"},
  };
  for (const Case& c : cases) {
    WritePostConf(c.conf);
    EXPECT_EQ(Run("send"), 1) << c.conf;
    EXPECT_EQ(out_, board);
    EXPECT_EQ(err_.substr(0, c.chess1.size()), c.chess1) << err_;
    // After the line of chess1.msd nothing but the line of chess2.msd may follow.
    EXPECT_EQ(err_.substr(err_.find('\n') + 1), no_one);
    for (const char* name : {"chess1.msd", "chess2.msd", "QuoraxB.msd"}) {
      EXPECT_TRUE(Exists(std::string("XP/Autoexec/") + name)) << name;
    }
    // The same in one line, as the screen shows it.
    EXPECT_EQ(Run("send --summary"), 1) << c.conf;
    // When something failed, the summary goes to standard error as a whole, the board posting
    // included.
    EXPECT_EQ(out_, "");
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    EXPECT_EQ(err_.rfind("qxpost: ", 0), 0u) << err_;
    // The 8 skips "qxpost: ". Where the expected start has no line end, find gives npos and the
    // count becomes huge, which substr cuts to the end of the string.
    const std::string chess1 = c.chess1.substr(8, c.chess1.find('\n') - 8);
    // The parts are compared without prefix and line end, since the summary joins them into one
    // line: 9 is the prefix of 8 and the line end.
    for (const std::string& part : {chess1, no_one.substr(8, no_one.size() - 9),
                                    board.substr(0, board.size() - 1)}) {
      EXPECT_NE(err_.find(part), std::string::npos) << part << " in " << err_;
    }
  }
}

// A reply that went out is sent, also when its copy for the Sent folder
// cannot be filed: one warning line, exit code 0, and every later send tries
// the copy again until it goes in; with "sent_folder = none" no copy is due.
TEST_F(Qxpost, ACopyThatFailsWarnsAndStaysDue) {
  WriteConfig({"C:\\XP\\", "alice@quorax.test", "Alice", "C:\\QUORAX\\", "x"});
  MakeDir("XP/Autoexec");
  const std::string reply =
      "Empfaenger: bob@quorax.test\r\nBetreff: Quorax 1.0 Datfile, Zug "
      "5\r\n\r\n\r\nText\r\n";
  // Port 1 refuses the connection, so filing the copy fails while the sending itself works.
  const std::string imap = "[imap]\nurl = imaps://127.0.0.1:1/\n";
  // The literal is split after \xA4 because the next letter, c, is a hex digit and would be read
  // as part of the escape. It stops at the bracket, as the reason inside is not compared.
  const std::string warning =
      "Warnung: chess1.msd gesendet, aber nicht im Ordner f\xC3\xBCr gesendete "
      "Mails abgelegt (der n\xC3\xA4"
      "chste Versand versucht es wieder): imaps://127.0.0.1:1 Verbindung: "
      "keine Verbindung (";
  // /bin/true ends with 0 and delivers nothing, which qxpost takes as an accepted mail.
  WritePostConf("[smtp]\nsendmail = /bin/true\n" + imap);
  WriteFile("XP/Autoexec/chess1.msd", reply);
  EXPECT_EQ(Run("send"), 0) << err_;
  EXPECT_EQ(out_.rfind("chess1.msd gesendet an bob@quorax.test <", 0), 0u)
      << out_;
  EXPECT_EQ(err_.substr(0, 8 + warning.size()), "qxpost: " + warning);
  EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
  // The reply has left the outbox although its copy failed; if it stayed, the next run would send
  // it twice.
  EXPECT_FALSE(Exists("XP/Autoexec/chess1.msd"));
  // No reply is waiting now, yet the due copy is tried again. Its warning moves to standard output
  // here, after the 18 characters of "Nichts zu senden; ".
  EXPECT_EQ(Run("send --summary"), 0) << err_;
  EXPECT_EQ(out_.substr(0, 18 + warning.size()),
            "Nichts zu senden; " + warning);
  EXPECT_EQ(std::count(out_.begin(), out_.end(), '\n'), 1) << out_;

  // The added line falls under [imap], the last section of the text.
  WritePostConf("[smtp]\nsendmail = /bin/true\n" + imap +
                "sent_folder = none\n");
  WriteFile("XP/Autoexec/chess2.msd", reply);
  EXPECT_EQ(Run("send"), 0) << err_;
  EXPECT_EQ(out_.rfind("chess2.msd gesendet an bob@quorax.test <", 0), 0u)
      << out_;
  // The copy of chess1.msd was still due from before, but without a sent folder it causes no
  // warning either.
  EXPECT_EQ(err_, "");
}

TEST_F(Qxpost, CheckSaysWhatWorks) {
  WriteConfig({"C:\\XP\\", "alice@quorax.test", "Alice", "C:\\QUORAX\\", "x"});
  // The name under [identity] takes the place of the one in the QUORAX configuration, which is
  // plain "Alice".
  WritePostConf(
      "[smtp]\nurl = smtps://127.0.0.1:1/\n[identity]\nname = Alice "
      "\xC3\x84rger\n"
      "[imap]\nurl = imaps://127.0.0.1:1/\n");
  EXPECT_EQ(Run("check"), 1);
  EXPECT_EQ(out_, "Absender: Alice \xC3\x84rger <alice@quorax.test>\n");
  // Both servers' lines, receiving first.
  EXPECT_EQ(err_.substr(0, 58),
            "qxpost: imaps://127.0.0.1:1 Verbindung: keine Verbindung (");
  // The line end at the front shows that this is a line of its own after the first. The sending
  // side is tried although the receiving side has failed.
  EXPECT_NE(
      err_.find("\nqxpost: smtps://127.0.0.1:1 Verbindung: keine Verbindung ("),
      std::string::npos);
  EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 2);
  // Without [identity] the sender's name falls back to the QUORAX configuration. A missing [imap]
  // url is no failure either: check then names the local mailbox that fetch reads.
  WritePostConf("[smtp]\nsendmail = /bin/true\n[local]\nmailbox = /m/inbox\n");
  EXPECT_EQ(Run("check"), 0) << err_;
  EXPECT_EQ(
      out_,
      "Absender: Alice <alice@quorax.test>\n"
      "Empfang: kein [imap] url; fetch liest das lokale Postfach /m/inbox\n"
      "Versand sendmail /bin/true: vorhanden; er nimmt die Mails an\n");
}

}  // namespace
}  // namespace qx::post
