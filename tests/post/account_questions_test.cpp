// SPDX-License-Identifier: GPL-3.0-or-later
// The first start's account questions: server answers into URLs, refused
// answers asked again, and the post.conf they give, read back by the
// post office's own reader.
#include "post/first_start/account_questions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "post/config.h"

namespace qx::post {
namespace {

// Answers from a list, in order; the end of the list ends the input.
class ScriptedDialogue : public Dialogue {
 public:
  explicit ScriptedDialogue(std::deque<std::string> answers)
      : answers_(std::move(answers)) {}
  // Say and Warn go to separate lists, so a test can tell a refusal or a hint from ordinary text.
  void Say(std::string_view line) override { said.emplace_back(line); }
  void Warn(std::string_view line) override { warned.emplace_back(line); }
  // The question is recorded before the list is checked, so asked also holds a question that got
  // no answer. An empty string is an answer, as from pressing Enter, while nullopt means that the
  // input has ended.
  std::optional<std::string> Ask(std::string_view question) override {
    asked.emplace_back(question);
    if (answers_.empty()) return std::nullopt;
    std::string answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::vector<std::string> said, warned, asked;

 private:
  std::deque<std::string> answers_;
};

// The part must lie within a single line; text spread over two recorded lines is not found.
bool Holds(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Without a scheme the port decides: for IMAP 143 gives imap, while 993 or no port gives imaps;
// for SMTP 465 gives smtps, 2525 gives smtp, and no port becomes smtp on 587. A URL with a fitting
// scheme stays as typed, even in capitals. Spaces around the answer are dropped, but one inside it
// is refused, and a refusal is the empty string.
TEST(AccountQuestions, ServerAnswersBecomeUrls) {
  const struct {
    const char* answer;
    ServerKind kind;
    const char* url;
  } cases[] = {
      {"mail.example.org", ServerKind::kImap, "imaps://mail.example.org/"},
      {" mail.example.org:993 ", ServerKind::kImap,
       "imaps://mail.example.org:993/"},
      {"mail.example.org:143", ServerKind::kImap,
       "imap://mail.example.org:143/"},
      {"imap://127.0.0.1:24143/", ServerKind::kImap, "imap://127.0.0.1:24143/"},
      {"[::1]:993", ServerKind::kImap, "imaps://[::1]:993/"},
      {"mail.example.org", ServerKind::kSmtp, "smtp://mail.example.org:587/"},
      {"mail.example.org:465", ServerKind::kSmtp,
       "smtps://mail.example.org:465/"},
      {"mail.example.org:2525", ServerKind::kSmtp,
       "smtp://mail.example.org:2525/"},
      {"SMTPS://mail.example.org/", ServerKind::kSmtp,
       "SMTPS://mail.example.org/"},
      // Nothing that names a server of the kind.
      {"", ServerKind::kImap, ""},
      {"smtp://mail.example.org/", ServerKind::kImap, ""},
      {"imaps://mail.example.org/", ServerKind::kSmtp, ""},
      {"mail example.org", ServerKind::kImap, ""},
      {"mail.example.org:99x", ServerKind::kImap, ""},
      {"ich@mail.example.org", ServerKind::kImap, ""},
      {"imaps:///", ServerKind::kImap, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServerUrlOf(c.answer, c.kind), c.url) << c.answer;
}

// Gives each test a folder of its own and sends answers through the written file and back, so the
// writer and the reader are checked against each other.
class AccountFile : public testing::Test {
 protected:
  // The post.conf of the answers as the post office reads it.
  PostConfig ReadBack(const AccountAnswers& answers, const std::string& drive) {
    // Kept in a member so that a test can also search the raw text, not only the values read from
    // it.
    text_ = PostConfText(answers, drive);
    const std::string path = dir_ + "/post.conf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << text_;
    return LoadPostConfig(path);
  }
  void SetUp() override {
    // A folder of this test's own: ctest runs the tests side by side.
    std::string pattern = testing::TempDir() + "/account_file.XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the folder's
    // name can be taken from pattern only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
  std::string text_;
};

TEST_F(AccountFile, AnsweredToTheEndWithRefusedAnswersAskedAgain) {
  const std::string ca = dir_ + "/ca.pem";
  // The file must exist before the questions run, because a path that does not exist is refused.
  std::ofstream(ca) << "-----BEGIN CERTIFICATE-----\n";
  // Six questions and five refusals use up these eleven answers. A refused answer brings the same
  // question again, so a question more or less would shift every answer after it.
  ScriptedDialogue dialogue({
      "smtp://mail.example.org/",  // not an IMAP server
      "mail.example.org",
      "",  // the SMTP server offered: the same host, port 587
      "",  // the user offered: the own address
      "4",
      "1",
      "",  // a command is needed
      "pass show mail ;konto",
      "pass show mail",
      dir_ + "/missing.pem",
      ca,
  });
  AccountAnswers answers;
  // Set before the questions, this address is what the user question offers and what the empty
  // answer accepts.
  answers.user = "tweiss@example.org";
  ASSERT_TRUE(AskAccount(dialogue, answers, ""));
  // One message for each of the five refused answers, in the order they are given.
  for (const char* why :
       {"Bitte einen Servernamen (mail.example.org) oder eine URL (imaps://",
        "Bitte 1, 2 oder 3 eingeben.", "Bitte den Befehl eingeben.",
        "post.conf n\x84hme den Rest als Kommentar",
        "missing.pem gibt es nicht"})
    EXPECT_TRUE(Holds(dialogue.warned, why)) << why;
  EXPECT_TRUE(
      Holds(dialogue.asked, "SMTP-Server [smtp://mail.example.org:587/]"));

  const PostConfig config = ReadBack(answers, "/home/tweiss/c");
  EXPECT_EQ(config.drive, "/home/tweiss/c");
  EXPECT_EQ(config.imap.url, "imaps://mail.example.org/");
  EXPECT_EQ(config.smtp.url, "smtp://mail.example.org:587/");
  // User, password command and certificate file are asked once and must reach both servers.
  for (const auto* account : {&config.imap.user, &config.smtp.user})
    EXPECT_EQ(*account, "tweiss@example.org");
  EXPECT_EQ(config.imap.password_command, "pass show mail");
  EXPECT_EQ(config.smtp.password_command, "pass show mail");
  EXPECT_EQ(config.imap.ca_file, ca);
  EXPECT_EQ(config.smtp.ca_file, ca);
}

TEST_F(AccountFile, NetrcOrAskedLeaveThePasswordOut) {
  // The second way relies on ~/.netrc, whose text is passed in as a string here. An entry for
  // another machine does not help, while one for the host or a default entry does, and then no
  // hint is given. The third way does not use the file, so its absence brings no hint.
  const struct {
    const char* way;
    const char* netrc;
    bool says_entry;  // what ~/.netrc still needs
  } cases[] = {
      {"2", "", true},
      {"2", "machine other.org login x password y\n", true},
      {"2", "machine mail.example.org\n  login tweiss\n  password y\n", false},
      {"2", "default login x password y\n", false},
      {"3", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.way) + " " + c.netrc);
    // The answers are the IMAP server, the offered SMTP server, the user, the way and no
    // certificate file. These ways have no command to ask for, so there is one answer fewer than
    // with way 1.
    ScriptedDialogue dialogue({"mail.example.org", "", "tweiss", c.way, ""});
    AccountAnswers answers;
    ASSERT_TRUE(AskAccount(dialogue, answers, c.netrc));
    EXPECT_EQ(Holds(dialogue.warned,
                    "machine mail.example.org login tweiss password ..."),
              c.says_entry);
    const PostConfig config = ReadBack(answers, "");
    EXPECT_EQ(config.imap.user, "tweiss");
    EXPECT_TRUE(config.imap.password_command.empty());
    EXPECT_TRUE(config.smtp.password_command.empty());
    EXPECT_TRUE(config.drive.empty());
    // Searches the whole text, because the values read back would not show a password line that
    // the reader passed over.
    EXPECT_EQ(text_.find("password ="), std::string::npos) << text_;
  }
}

TEST_F(AccountFile, WithoutServersTheLocalMailboxAndSendmail) {
  ScriptedDialogue dialogue({"", ""});
  AccountAnswers answers;
  ASSERT_TRUE(AskAccount(dialogue, answers, ""));
  // With neither server given there is nothing to log in to, so the questions end after the two
  // about servers.
  EXPECT_EQ(dialogue.asked.size(), 2u);  // nothing about a login
  const PostConfig config = ReadBack(answers, "");
  EXPECT_TRUE(config.imap.url.empty());
  EXPECT_TRUE(config.smtp.url.empty());

  // "-" takes away the SMTP server that the IMAP server's answer offers.
  ScriptedDialogue without_smtp({"mail.example.org", "-", "tweiss", "3", ""});
  AccountAnswers imap_only;
  ASSERT_TRUE(AskAccount(without_smtp, imap_only, ""));
  // An empty answer would have accepted the offered server on port 587, so declining it needs an
  // answer of its own.
  EXPECT_TRUE(ReadBack(imap_only, "").smtp.url.empty());
}

TEST(AccountQuestions, TheEndOfTheInputAtAnyQuestionEndsThem) {
  const std::deque<std::string> all = {"mail.example.org", "", "tweiss", "1",
                                       "pass show mail"};
  // Cuts the list after 0 to 4 answers, so the input ends first at the IMAP server and last at the
  // password command. With one answer given, the end of the input at the SMTP question must not
  // pass for the empty answer that accepts the offer.
  for (size_t given = 0; given < all.size(); ++given) {
    std::deque<std::string> typed = all;
    typed.resize(given);
    ScriptedDialogue dialogue(typed);
    AccountAnswers answers;
    EXPECT_FALSE(AskAccount(dialogue, answers, "")) << given;
  }
}

}  // namespace
}  // namespace qx::post
