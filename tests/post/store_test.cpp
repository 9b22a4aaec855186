// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "platform/dos_path.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/post_error.h"
#include "post/sources/game_candidate.h"
#include "post/sources/local_source.h"
#include "post/sources/maildir_source.h"
#include "post/sources/mbox_source.h"
#include "post/store/imap_state.h"
#include "post/store/mail_loader.h"
#include "post/store/mail_source_ref.h"
#include "tests/post/written_mails.h"
#include "tests/support/drive_test.h"
#include "tests/support/file_modes.h"

namespace qx::post {
namespace {

using qx::testing::ModeOf;
using qx::testing::OpenUmask;
using testing::FileBytes;
using testing::WrittenMail;

std::string Mail(const std::string& message_id, const std::string& body) {
  std::string raw = "From: k@example.org\r\nSubject: s\r\n";
  if (!message_id.empty()) raw += "Message-ID: <" + message_id + ">\r\n";
  return raw + "\r\n" + body + "\r\n";
}

class Store : public qx::testing::DriveTest {
 public:
  Store() : DriveTest(Options{.name = "qxstore", .machine = false}) {}

 protected:
  std::filesystem::path StoreDir() const { return drive() / "XP" / "POST"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(StoreDir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Store, KeepsEveryMailOnceByMessageIdOrElseByItsBytes) {
  auto store = std::make_unique<MailStore>(MailStore::Open());
  struct Case {
    std::string raw;
    int id;
    Added added;
  };
  const Case cases[] = {
      {Mail("a@x", "eins"), 1, Added::kNew},
      {Mail("b@x", "zwei"), 2, Added::kNew},
      // The same mail through another path (other line ends, headers).
      {"Received: by mx\nFrom: k@example.org\nSubject: s\n"
       "Message-ID: <a@x>\n\neins\n\n",
       1, Added::kDuplicate},
      {Mail("", "ohne"), 3, Added::kNew},
      {Mail("", "ohne"), 3, Added::kDuplicate},
      {Mail("", "ohne, anders"), 4, Added::kNew},
      // A later mail that reuses a Message-ID is a mail of its own, once.
      {Mail("a@x", "eins, der naechste Zug"), 5, Added::kNew},
      {Mail("a@x", "eins, der naechste Zug"), 5, Added::kDuplicate},
      {Mail("a@x", "eins"), 1, Added::kDuplicate},
  };
  for (const Case& c : cases) {
    const AddResult result = store->Add(c.raw);
    EXPECT_EQ(result.id, c.id) << c.raw;
    EXPECT_EQ(result.added, c.added) << c.raw;
  }
  store->SaveIndex();
  EXPECT_EQ(FileBytes((StoreDir() / "1.eml").string()), Mail("a@x", "eins"));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{".lock", "1.eml", "2.eml", "3.eml",
                                      "4.eml", "5.eml", "index.txt"}));
  // Read again from the files alone, the two mails of one Message-ID stay
  // two, and the later one is named as such.
  store.reset();
  std::filesystem::remove(StoreDir() / "index.txt");
  MailStore again = MailStore::Open();
  ASSERT_EQ(again.entries().size(), 5u);
  EXPECT_EQ(StoreNotes(again.entries()),
            (std::map<int, std::string>{{5, "gleiche Message-ID wie Mail 1"}}));
}

// The index is only a cache: what a killed run left (files the index does
// not know, a temporary file, no index at all, a damaged one) is put right
// when the store is opened, and the numbers go on after the highest file.
TEST_F(Store, OpeningRepairsWhatAKilledRunLeft) {
  {
    MailStore store = MailStore::Open();
    store.Add(Mail("a@x", "eins"));
    store.SaveIndex();
    store.Add(Mail("b@x", "zwei"));  // the index is not written again
  }
  WriteFile("XP/POST/.7.eml.123.0.tmp", "From: halb");
  {
    MailStore store = MailStore::Open();
    ASSERT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.entries()[1].headers.message_id, "b@x");
    EXPECT_EQ(store.Add(Mail("b@x", "zwei")).added, Added::kDuplicate);
    EXPECT_EQ(store.Add(Mail("c@x", "drei")).id, 3);
    store.SaveIndex();
  }
  EXPECT_FALSE(Exists("XP/POST/.7.eml.123.0.tmp"));
  for (const char* damage :
       {"", "qxpost-index 1\r\n1\tkaputt\r\n", "anderes\r\n"}) {
    WriteFile("XP/POST/index.txt", damage);
    MailStore store = MailStore::Open();
    ASSERT_EQ(store.entries().size(), 3u) << damage;
    EXPECT_EQ(store.Find(3)->headers.message_id, "c@x");
    store.SaveIndex();
  }
  // A file removed by hand leaves the list; its number is not handed out
  // again while a higher one exists.
  std::filesystem::remove(StoreDir() / "2.eml");
  MailStore store = MailStore::Open();
  EXPECT_FALSE(store.Find(2).has_value());
  EXPECT_EQ(store.Add(Mail("d@x", "")).id, 4);
}

TEST_F(Store, IndexKeepsWhatListAndThreadingNeed) {
  {
    MailStore store = MailStore::Open();
    store.Add(FileBytes(WrittenMail("base64")));
    store.Add(
        "From: a\tb <x@y>\r\nSubject: Re:\tZug\r\nIn-Reply-To: <p@x>\r\n"
        "References: <o@x> <p@x>\r\nMessage-ID: <q@x>\r\n\r\nHallo\r\n");
    store.SaveIndex();
  }
  // Read back from the index (the files are not decoded again).
  MailStore store = MailStore::Open();
  ASSERT_EQ(store.entries().size(), 2u);
  const StoreEntry game = store.entries()[0];
  EXPECT_EQ(game.kind, MailKind::kGame);
  EXPECT_EQ(game.game.turn, 4);
  EXPECT_EQ(game.game.to_move, Side::kWhite);
  EXPECT_EQ(game.headers.from_name, "Karin Schwarz");
  EXPECT_EQ(game.headers.date_s, 889904520);
  EXPECT_EQ(game.game.address, "kschwarz@example.org");
  EXPECT_EQ(game.game.turns,
            (std::vector<std::string>{"#1 *52 36", "#2 **13 29",
                                      "#3 **29 0 *36 29", "#4 **6 34"}));
  const StoreEntry reply = store.entries()[1];
  EXPECT_EQ(reply.headers.subject, "Re: Zug");
  EXPECT_EQ(reply.headers.from_name, "a b");
  EXPECT_EQ(reply.headers.in_reply_to, std::vector<std::string>{"p@x"});
  EXPECT_EQ(reply.headers.references, (std::vector<std::string>{"o@x", "p@x"}));
}

// An index of the earlier form, which knew no move lists, is rebuilt from
// the mail files.
TEST_F(Store, AnIndexOfTheEarlierFormIsRebuilt) {
  {
    MailStore store = MailStore::Open();
    store.Add(FileBytes(WrittenMail("base64")));
    store.SaveIndex();
  }
  const std::string size =
      std::to_string(std::filesystem::file_size(StoreDir() / "1.eml"));
  WriteFile("XP/POST/index.txt",
            "qxpost-index 1\r\n1\t" + size +
                "\t889904520\tg\t4\tw\t<m@x>\tm@x\tk@x\tK\tS\t\t\r\n");
  MailStore store = MailStore::Open();
  ASSERT_EQ(store.entries().size(), 1u);
  EXPECT_EQ(store.entries()[0].game.turns.size(), 4u);
  EXPECT_EQ(store.entries()[0].game.address, "kschwarz@example.org");
  store.SaveIndex();
  EXPECT_EQ(ReadFile("XP/POST/index.txt").rfind("qxpost-index 4\r\n", 0), 0u);
}

// A reader of the store (list, game, pgn, the screen) never waits for the
// writer that holds it, sees what that writer has put in place so far, and
// neither removes nor creates anything; the index it found out of date is
// written only once no writer holds the store.
TEST_F(Store, AReaderNeitherWaitsNorDisturbsTheWriter) {
  {
    MailStore reader = MailStore::OpenToRead();
    EXPECT_TRUE(reader.entries().empty());
    reader.RefreshIndex();
    EXPECT_FALSE(Exists("XP"));
    MakeDir("XP");
    EXPECT_TRUE(MailStore::OpenToRead().entries().empty());
    EXPECT_FALSE(Exists("XP/POST"));
  }
  {
    MailStore writer = MailStore::Open();
    writer.Add(Mail("a@x", "eins"));
    writer.SaveIndex();
  }
  const std::string index = ReadFile("XP/POST/index.txt");
  {
    MailStore writer = MailStore::Open();
    writer.Add(Mail("b@x", "zwei"));  // a fetch under way: not indexed yet
    WriteFile("XP/POST/.3.eml.99.0.tmp", "From: halb");

    MailStore reader = MailStore::OpenToRead();
    ASSERT_EQ(reader.entries().size(), 2u);
    EXPECT_EQ(reader.Find(2)->headers.message_id, "b@x");
    reader.RefreshIndex();
    EXPECT_EQ(ReadFile("XP/POST/index.txt"), index);
    EXPECT_TRUE(Exists("XP/POST/.3.eml.99.0.tmp"));
    EXPECT_THROW(reader.Add(Mail("c@x", "drei")), std::logic_error);
  }
  // The writer ended without its index: the next reader writes it, unless
  // a writer has written one since the reader looked.
  MailStore reader = MailStore::OpenToRead();
  reader.RefreshIndex();
  EXPECT_NE(ReadFile("XP/POST/index.txt").find("\tb@x\t"), std::string::npos);
  EXPECT_TRUE(Exists("XP/POST/.3.eml.99.0.tmp"));
  std::filesystem::remove(StoreDir() / "index.txt");
  MailStore late = MailStore::OpenToRead();
  {
    MailStore writer = MailStore::Open();
    writer.Add(Mail("c@x", "drei"));
    writer.SaveIndex();
  }
  late.RefreshIndex();
  EXPECT_NE(ReadFile("XP/POST/index.txt").find("\tc@x\t"), std::string::npos);
}

// Mails and all that is kept about them (index, IMAP marks, text copies)
// are their owner's only, whatever the umask; a file of an earlier version
// that others could read is not any more once it is written again, and the
// store's folder is closed when it is opened to write. CrossPoint's folder,
// which was there before, and a mail that is never written again keep
// their modes.
TEST_F(Store, WhatIsKeptAboutMailsIsTheOwnersOnly) {
  const OpenUmask open_umask;
  const auto path = [this](const std::string& relative) {
    return (drive() / relative).string();
  };
  {
    MailStore fresh = MailStore::Open();
    EXPECT_EQ(ModeOf(path("XP")), 0700);
    EXPECT_EQ(ModeOf(path("XP/POST")), 0700);
  }
  std::filesystem::remove_all(drive() / "XP");
  MakeDir("XP/POST");
  for (const char* old : {"XP", "XP/POST"}) ::chmod(path(old).c_str(), 0755);
  for (const char* old : {"index.txt", "imap.state", "1.txt"})
    WriteFile(std::string("XP/POST/") + old, "alt");
  WriteFile("XP/POST/1.eml", Mail("a@x", "eins"));
  for (const char* old : {"index.txt", "imap.state", "1.txt", "1.eml"})
    ::chmod(path(std::string("XP/POST/") + old).c_str(), 0644);
  {
    MailStore store = MailStore::Open();
    store.Add(Mail("b@x", "zwei"));
    store.SaveIndex();
    ImapStateFile(store.StatePath("imap.state")).Save("k", {1, 2});
    WriteTextCopy(MailStore::TextCopyDosPath(1),
                  DecodeMail(ReadFile("XP/POST/1.eml")));
  }
  struct Case {
    const char* path;
    int mode;
  };
  const Case cases[] = {
      {"XP", 0755},
      {"XP/POST", 0700},
      {"XP/POST/.lock", 0600},
      {"XP/POST/2.eml", 0600},
      {"XP/POST/index.txt", 0600},
      {"XP/POST/imap.state", 0600},
      {"XP/POST/1.txt", 0600},
      {"XP/POST/1.eml", 0644},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModeOf(path(c.path)), c.mode) << c.path;
  }
}

// The written mails reach the store whole through every kind of source,
// and each mail once, whichever source brought it first.
// A Maildir message over the size bound is never read whole: the store keeps
// its header, and the list names its size.
TEST_F(Store, MaildirMailOverTheBoundIsKeptAsItsHeader) {
  const std::string big = Mail("gross@x", std::string(3 << 20, 'A'));
  WriteFile("box/cur/1.qx:2,S", big);
  WriteFile("box/new/2.qx", Mail("klein@x", "kurz"));
  MailStore store = MailStore::Open();
  LocalSourceFor((drive() / "box").string(), {uint64_t{1} << 20, false, {}})
      ->Fetch([&](const SourceMail& mail) { store.Add(mail.bytes); });
  ASSERT_EQ(store.entries().size(), 2u);
  const StoreEntry header = store.entries()[0];
  EXPECT_EQ(header.headers.message_id, "gross@x");
  EXPECT_EQ(header.unloaded_size, static_cast<long long>(big.size()));
  EXPECT_LT(header.size, 200);
  EXPECT_EQ(store.entries()[1].unloaded_size, 0);
  EXPECT_EQ(StoreNotes(store.entries()),
            (std::map<int, std::string>{
                {header.id, "zu gro\xE1 (4 MB), nur der Kopf geladen"}}));
}

TEST_F(Store, MaildirMboxAndFilesBringEachMailOnce) {
  MailStore store = MailStore::Open();
  int added = 0;
  auto fetch = [&](const std::string& path) {
    int before = added;
    LocalSourceFor(path)->Fetch([&](const SourceMail& mail) {
      if (store.Add(mail.bytes).added == Added::kNew) ++added;
    });
    return added - before;
  };
  EXPECT_EQ(fetch(WrittenMail("Maildir")), 15);
  EXPECT_EQ(fetch(WrittenMail("all.mbox")), 0);
  EXPECT_EQ(fetch(WrittenMail("plain_sender")), 0);
  for (const StoreEntry& entry : store.entries()) {
    EXPECT_NE(entry.kind == MailKind::kGame, entry.headers.subject == "Partie?")
        << entry.headers.message_id;
  }
  // Nothing at the sources changed: new/ stays new.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                              WrittenMail("Maildir") + "/new"),
                          std::filesystem::directory_iterator()),
            8);
}

// A mail listed from its header alone lives in the index: it survives a
// reopening with where it is, takes its own id, counts as another mail
// under a reused Message-ID only with another size, and once its file has
// come (fetched when it was shown) the file tells it.
TEST_F(Store, ListedMailsLiveInTheIndexAloneUntilTheirFileComes) {
  const std::string odd_path = "/m\tail%dir/cur/1.x:2,S";  // a tab, a %
  {
    MailStore store = MailStore::Open();
    EXPECT_EQ(store.Add(Mail("game@x", "ganz")).id, 1);
    EXPECT_EQ(
        store
            .AddListed(MailHeader(Mail("l@x", "x")), 500, "maildir " + odd_path)
            .id,
        2);
    EXPECT_TRUE(store.Pending());
    EXPECT_EQ(
        store.AddListed(MailHeader(Mail("l@x", "x")), 500, "imap 7 3 INBOX")
            .added,
        Added::kDuplicate);
    const AddResult other =
        store.AddListed(MailHeader(Mail("l@x", "y")), 501, "imap 7 4 INBOX");
    EXPECT_EQ(other.added, Added::kNew);
    store.SaveIndex();
    EXPECT_FALSE(store.Pending());
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{".lock", "1.eml", "index.txt"}));
  {
    const MailStore store = MailStore::OpenToRead();
    ASSERT_EQ(store.entries().size(), 3u);
    EXPECT_EQ(store.entries()[1].source, "maildir " + odd_path);
    EXPECT_EQ(store.entries()[1].size, 500);
    EXPECT_EQ(
        StoreNotes(store.entries()),
        (std::map<int, std::string>{{3, "gleiche Message-ID wie Mail 2"}}));
  }
  WriteFile("XP/POST/2.eml", Mail("l@x", "*** QUORAX DatFile Begin ***"));
  MailStore store = MailStore::Open();
  ASSERT_EQ(store.entries().size(), 3u);
  EXPECT_FALSE(store.entries()[1].ListedOnly());
  EXPECT_TRUE(store.entries()[2].ListedOnly());
  // Ids stay unique above the listed mails, whose files are not there.
  EXPECT_EQ(store.Add(Mail("new@x", "neu")).id, 4);
}

TEST(GameCandidate, EncodedTextIsDecodedToSeeOtherPartsAreNot) {
  const struct {
    const char* what;
    std::string raw;
    bool encoded;
  } cases[] = {
      {"plain 8bit", "Subject: s\r\n\r\nHallo\r\n", false},
      {"base64 body", "Content-Transfer-Encoding: base64\r\n\r\nSGFsbG8=\r\n",
       true},
      {"quoted-printable text part",
       "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
       "Content-Type: text/plain\r\nContent-Transfer-Encoding: "
       "Quoted-Printable\r\n\r\nx\r\n--b--\r\n",
       true},
      {"base64 attachment only",
       "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
       "Content-Type: text/plain\r\n\r\nHallo\r\n--b\r\n"
       "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64"
       "\r\n\r\nJVBERi0=\r\n--b--\r\n",
       false},
      {"header only", "Content-Transfer-Encoding: base64\r\n", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasEncodedText(c.raw), c.encoded) << c.what;
  EXPECT_TRUE(MayHoldGame(FileBytes(WrittenMail("base64"))));
  EXPECT_TRUE(MayHoldGame(FileBytes(WrittenMail("forwarded"))));
  EXPECT_FALSE(MayHoldGame(FileBytes(WrittenMail("plain_sender"))));
}

// Read in place, a Maildir or an mbox gives the store its game mails whole
// and lists the others with where they are; such a mail is read from there
// when it is wanted, found again when its Maildir file was renamed, and
// said to be gone when it is.
TEST_F(Store, MaildirAndMboxAreReadInPlace) {
  const std::filesystem::path box = drive() / "Maildir";
  std::filesystem::copy(WrittenMail("Maildir"), box,
                        std::filesystem::copy_options::recursive);
  const std::string mbox = (drive() / "all.mbox").string();
  std::filesystem::copy_file(WrittenMail("all.mbox"), mbox);
  MailStore store = MailStore::Open();
  auto fetch = [&](const std::string& path, LocalReading reading) {
    std::unique_ptr<MailSource> source =
        LocalSourceFor(path, std::move(reading));
    int added = 0;
    source->Fetch([&](const SourceMail& mail) {
      const AddResult result =
          mail.source.empty()
              ? store.Add(mail.bytes)
              : store.AddListed(mail.bytes, static_cast<long long>(mail.size),
                                mail.source);
      if (result.added == Added::kNew) ++added;
    });
    return std::pair(added, source->Skipped());
  };
  EXPECT_EQ(fetch(box.string(), {UINT64_MAX, true, {}}),
            std::pair(15, size_t{0}));
  std::unordered_set<std::string> known;
  std::vector<StoreEntry> listed;  // copies: later fetches move the entries
  for (const StoreEntry& entry : store.entries()) {
    EXPECT_EQ(entry.ListedOnly(), entry.kind == MailKind::kPlain)
        << entry.headers.message_id;
    if (!entry.ListedOnly()) continue;
    listed.push_back(entry);
    known.insert(MaildirMessageKey(ParseSourceText(entry.source)->path));
  }
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(fetch(box.string(), {UINT64_MAX, true, known}),
            std::pair(0, size_t{2}));
  EXPECT_EQ(fetch(mbox, {UINT64_MAX, true, {}}).first, 0);

  const StoreEntry& first = listed[0];
  const std::string path = ParseSourceText(first.source)->path;
  const std::string bytes = FileBytes(path);
  const std::string moved =
      MaildirMessageKey(path).replace(MaildirMessageKey(path).rfind('/'), 1,
                                      "/cur/") +
      ":2,RS";
  std::filesystem::rename(path, moved);
  const std::string dir = StoreDir().string();
  EXPECT_EQ(LoadStoredMail({}, dir, first), bytes);
  EXPECT_EQ(FileBytes(dir + "/" + std::to_string(first.id) + ".eml"), bytes);
  const StoreEntry& second = listed[1];
  std::filesystem::remove(ParseSourceText(second.source)->path);
  try {
    LoadStoredMail({}, dir, second);
    ADD_FAILURE() << "a mail gone from its Maildir was loaded";
  } catch (const PostError& error) {
    EXPECT_NE(std::string(error.what()).find("nicht mehr da"),
              std::string::npos)
        << error.what();
  }

  // From the mbox, into a store of its own: the mail at its place, and
  // none once the file changed under it.
  const std::filesystem::path other_dir = drive() / "other";
  std::filesystem::create_directory(other_dir);
  MailStore other(other_dir.string());
  LocalSourceFor(mbox, {UINT64_MAX, true, {}})
      ->Fetch([&](const SourceMail& mail) {
        if (!mail.source.empty())
          other.AddListed(mail.bytes, static_cast<long long>(mail.size),
                          mail.source);
      });
  ASSERT_EQ(other.entries().size(), 2u);
  const std::string shown =
      LoadStoredMail({}, other_dir.string(), other.entries()[0]);
  EXPECT_EQ(DecodeMail(shown).headers.message_id,
            other.entries()[0].headers.message_id);
  WriteFile("all.mbox", "From x Sat Mar 14 19:42:00 1998\nSubject: neu\n\nx\n");
  EXPECT_THROW(LoadStoredMail({}, other_dir.string(), other.entries()[1]),
               PostError);
}

TEST(MboxSplit, EachMessageAsItStandsInTheFile) {
  const std::string first = "From: a@x\nSubject: eins\n\nText\n>From here on\n";
  const std::string second = "From: b@x\nSubject: zwei\n\nNoch\n";
  const std::string mbox = "From a@x Sat Mar 14 19:42:00 1998\n" + first +
                           "\n" + "From b@x Sat Mar 14 19:43:00 1998\n" +
                           second;
  std::vector<std::string> got;
  SplitMbox(mbox, [&](std::string_view raw) { got.emplace_back(raw); });
  EXPECT_EQ(got, (std::vector<std::string>{first, second}));
}

}  // namespace
}  // namespace qx::post
