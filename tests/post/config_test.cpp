// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "post/outbox/identity.h"
#include "post/post_error.h"
#include "post/store/local_mailbox.h"
#include "tests/support/drive_test.h"

namespace qx::post {
namespace {

// Parses configuration text given as strings and compares the resulting fields, defaults and error
// messages, then checks how the mailbox and the identity are chosen when the configuration leaves
// them open. HOME, XDG_CONFIG_HOME and MAIL are set in the process itself and can outlast a test,
// so a test sets the ones it depends on before the call. The last tests use DriveTest, which gives
// them a directory for the files they write.
TEST(PostConfig, ReadsEveryKey) {
  ::setenv("HOME", "/home/k", 1);
  const PostConfig config = ParsePostConfig(
      "drive = ~/quorax/drive_c\n"
      "; a comment\n"
      "[local]\nmailbox = ~/Mail/inbox\n"
      "[imap]\nurl = imaps://mail.example.org/\nfolder = INBOX\nuser = k\n"
      "password_command = pass show mail\nca_file = /etc/ssl/my.pem\n"
      "[smtp]\nurl = smtp://mail.example.org:587/\nuser = k\npassword_command "
      "= pass smtp\n"
      "ca_file = ~/ca.pem\nsendmail = /usr/sbin/sendmail\n"
      "[identity]\naddress = k@example.org\nname = Karin Schwarz\n"
      "[send]\nafter_open = no\n",
      "/c/post.conf");
  EXPECT_TRUE(config.found);
  // A leading ~ becomes HOME; the key stands before any section.
  EXPECT_EQ(config.drive, "/home/k/quorax/drive_c");
  EXPECT_EQ(config.mailbox, "/home/k/Mail/inbox");
  EXPECT_EQ(config.imap.url, "imaps://mail.example.org/");
  EXPECT_EQ(config.imap.folder, "INBOX");
  EXPECT_EQ(config.imap.user, "k");
  EXPECT_EQ(config.imap.password_command, "pass show mail");
  EXPECT_EQ(config.imap.ca_file, "/etc/ssl/my.pem");
  EXPECT_EQ(config.smtp.url, "smtp://mail.example.org:587/");
  EXPECT_EQ(config.smtp.password_command, "pass smtp");
  EXPECT_EQ(config.smtp.ca_file, "/home/k/ca.pem");
  EXPECT_EQ(config.smtp.sendmail, "/usr/sbin/sendmail");
  EXPECT_EQ(config.identity.address, "k@example.org");
  EXPECT_EQ(config.identity.name, "Karin Schwarz");
  EXPECT_EQ(config.after_open, AfterOpen::kKeep);
  EXPECT_EQ(
      ParsePostConfig("[send]\nafter_open = yes\n", "/c/post.conf").after_open,
      AfterOpen::kSend);
  // The text has no delete_after_fetch, so this is the default: mail stays on the server.
  EXPECT_EQ(config.imap.after_fetch, ServerCopy::kKeep);
}

// The folder for the replies sent: found by the server's \Sent mark unless
// named; only "none" itself turns the copies off.
TEST(PostConfig, SentFolderIsFoundNamedOrOff) {
  struct Case {
    const char* text;
    SentFolder sent;
    const char* name;
  };
  const Case cases[] = {
      {"[imap]\nurl = imaps://x/\n", SentFolder::kFind, ""},
      {"[imap]\nsent_folder = Gesendete Objekte\n", SentFolder::kNamed,
       "Gesendete Objekte"},
      {"[imap]\nsent_folder = none\n", SentFolder::kNone, ""},
      {"[imap]\nsent_folder = None\n", SentFolder::kNamed, "None"},
  };
  for (const Case& c : cases) {
    const ImapConfig imap = ParsePostConfig(c.text, "/c").imap;
    EXPECT_EQ(imap.sent, c.sent) << c.text;
    EXPECT_EQ(imap.sent_folder, c.name) << c.text;
  }
}

TEST(PostConfig, DeletesOnTheServerOnlyWhenAskedTo) {
  EXPECT_EQ(ParsePostConfig("[imap]\ndelete_after_fetch = yes\n", "/c")
                .imap.after_fetch,
            ServerCopy::kDelete);
  EXPECT_EQ(ParsePostConfig("[imap]\ndelete_after_fetch = no\n", "/c")
                .imap.after_fetch,
            ServerCopy::kKeep);
}

// The screen waits with IDLE and checks every five minutes where it cannot,
// unless told otherwise.
TEST(PostConfig, HowTheScreenLearnsOfNewMail) {
  const struct Case {
    const char* text;
    NewMailWait new_mail;
    int check_minutes;
  } cases[] = {
      {"", NewMailWait::kIdle, 5},
      {"[imap]\nidle = no\n", NewMailWait::kChecks, 5},
      {"[imap]\nidle = yes\ncheck_minutes = 0\n", NewMailWait::kIdle, 0},
      {"[imap]\nidle = no\ncheck_minutes = 1\n", NewMailWait::kChecks, 1},
      {"[imap]\ncheck_minutes = 1440\n", NewMailWait::kIdle, 1440},
  };
  for (const Case& c : cases) {
    const PostConfig config = ParsePostConfig(c.text, "/c");
    EXPECT_EQ(config.imap.new_mail, c.new_mail) << c.text;
    EXPECT_EQ(config.imap.check_minutes, c.check_minutes) << c.text;
  }
}

// Each refusal names the file, the line and why, in one message.
TEST(PostConfig, RefusesPasswordsUnknownKeysAndBrokenLines) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"[imap]\nuser = k\npassword = geheim\n",
       "Konfiguration: /c/post.conf Zeile 3: [imap] password: ein Passwort "
       "steht nie im "
       "Klartext in dieser Datei; password_command (z. B. \"pass show mail\") "
       "oder ~/.netrc "
       "verwenden"},
      {"[smtp]\n\n\npass = x\n", "Zeile 4: [smtp] pass: ein Passwort"},
      {"[imap]\nurl = imaps://k:geheim@mail.example.org/\n",
       "Zeile 2: [imap] url: ein Passwort steht nie im Klartext"},
      {"[smtp]\nurl = smtp://k:g%40h@mail.example.org:587/x\n",
       "Zeile 2: [smtp] url: ein Passwort"},
      {"[imap]\nurll = imaps://x/\n",
       "Zeile 2: [imap] urll: unbekannter Schl\x81ssel"},
      {"mailbox = /x\n", "Zeile 1: mailbox: unbekannter Schl\x81ssel"},
      {"[pop3]\nurl = x\n", "Zeile 2: [pop3] url: unbekannter"},
      {"[imap]\nurl\n", "Zeile 2: unlesbar"},
      {"[imap\n", "Zeile 1: unlesbar"},
      {"[imap]\ndelete_after_fetch = ja\n",
       "Zeile 2: [imap] delete_after_fetch: yes oder no erwartet"},
      {"[imap]\nsent_folder =\n",
       "Zeile 2: [imap] sent_folder: ein Ordnername oder none erwartet"},
      {"[send]\nafter_open = ja\n",
       "Zeile 2: [send] after_open: yes oder no erwartet"},
      {"[send]\nsofort = yes\n", "Zeile 2: [send] sofort: unbekannter"},
      {"[imap]\nidle = ja\n", "Zeile 2: [imap] idle: yes oder no erwartet"},
      {"[imap]\ncheck_minutes = 1441\n",
       "Zeile 2: [imap] check_minutes: eine ganze Zahl von 0 bis 1440 "
       "erwartet"},
      {"[imap]\ncheck_minutes = -1\n", "Zeile 2: [imap] check_minutes: eine"},
      {"[imap]\ncheck_minutes = 5 min\n",
       "Zeile 2: [imap] check_minutes: eine"},
  };
  for (const Case& c : cases) {
    try {
      ParsePostConfig(c.text, "/c/post.conf");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PostError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what();
    }
  }
}

TEST(PostConfig, DefaultsWithoutAFile) {
  ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(DefaultConfigPath(), "/x/conf/quorax/post.conf");
  ::setenv("HOME", "/home/k", 1);
  ::setenv("XDG_CONFIG_HOME", "x/conf", 1);  // relative: ignored
  EXPECT_EQ(DefaultConfigPath(), "/home/k/.config/quorax/post.conf");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultConfigPath(), "/home/k/.config/quorax/post.conf");
  const PostConfig config = LoadPostConfig("/nonexistent/post.conf");
  EXPECT_FALSE(config.found);
  EXPECT_TRUE(config.imap.url.empty());
  EXPECT_EQ(config.after_open, AfterOpen::kSend);
}

class PostDefaults : public qx::testing::DriveTest {
 public:
  PostDefaults() : DriveTest(Options{.name = "qxpostdef", .machine = false}) {}
};

TEST_F(PostDefaults, LocalMailboxFromConfigThenMailThenMaildir) {
  ::setenv("HOME", root().c_str(), 1);
  const std::string spool = (root() / "spool").string();
  PostConfig config;
  ::setenv("MAIL", spool.c_str(), 1);
  // $MAIL names nothing yet: ~/Maildir.
  EXPECT_EQ(LocalMailbox(config), root().string() + "/Maildir");
  // One level above where WriteFile starts, which is root(), so the path in MAIL now exists.
  WriteFile("../spool", "From x\n");
  EXPECT_EQ(LocalMailbox(config), spool);
  config.mailbox = "/m/box";
  // The configured mailbox wins although the file in MAIL exists.
  EXPECT_EQ(LocalMailbox(config), "/m/box");
  ::unsetenv("MAIL");
}

TEST_F(PostDefaults, IdentityFallsBackToTheSetupConfiguration) {
  PostConfig config;
  EXPECT_EQ(EffectiveIdentity(config).address, "");  // no C:\Quorax.cfg
  WriteConfig({"C:\\XP\\", "ich@example.org", "J\x81rgen M\x81ller",
               "C:\\QUORAX\\", "x"});
  // The second and third values written above are the address and the name; the name goes from the
  // PC code page to UTF-8, 0x81 becoming C3 BC.
  IdentityConfig identity = EffectiveIdentity(config);
  EXPECT_EQ(identity.address, "ich@example.org");
  EXPECT_EQ(identity.name, "J\xC3\xBCrgen M\xC3\xBCller");
  config.identity.name = "Anders";
  identity = EffectiveIdentity(config);
  // Each field falls back by itself: a configured name does not drop the address from the setup.
  EXPECT_EQ(identity.address, "ich@example.org");
  EXPECT_EQ(identity.name, "Anders");
}

}  // namespace
}  // namespace qx::post
