// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's screen: cursor and scroll steps, the keys and the
// mouse's poll, the rows of the list and the viewer's line breaks.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "post/screen/list_rows.h"
#include "post/screen/list_view.h"
#include "post/screen/screen_keys.h"
#include "post/screen/screen_layout.h"
#include "tests/support/test_machine.h"

namespace qx::post {
namespace {

// Rows 0 and 4 are headings: "Partien", three games, "Mails", two mails.
const std::vector<bool> kRows = {false, true, true, true, false, true, true};
// Rows visible at once. With the 7 rows above, the last useful top row is 7 - 3 = 4.
constexpr int kPage = 3;

// A view is written as {cursor, top}. Beyond the cursor's own row, the steps must keep it off
// headings and inside the rows top to top + 2.
TEST(ScreenListView, StepsSkipHeadingsAndKeepTheCursorVisible) {
  struct Case {
    ListView from;
    Move move;
    ListView to;
  };
  // Down from {3, 1} would land on heading 4 and goes on to 5; to show row 5, the top becomes 3. A
  // page moves cursor and top together: Page Up from {6, 4} gives {3, 1}, whereas scrolling just
  // far enough would have left the top at 3. Page Down from {5, 3} aims at {8, 6} and is held at
  // {6, 4}.
  const Case cases[] = {
      {{1, 0}, Move::kDown, {2, 0}},
      {{3, 1}, Move::kDown, {5, 3}},  // over the heading, scrolled to show it
      {{5, 3}, Move::kUp, {3, 3}},
      {{1, 0}, Move::kUp, {1, 0}},    // first row: stays
      {{2, 2}, Move::kUp, {1, 0}},    // the first row brings its heading along
      {{6, 4}, Move::kDown, {6, 4}},  // last row: stays
      {{6, 4}, Move::kHome, {1, 0}},
      {{1, 0}, Move::kEnd, {6, 4}},
      {{1, 0},
       Move::kPageDown,
       {5, 3}},  // the target is a heading: the row after it
      {{6, 4}, Move::kPageUp, {3, 1}},
      {{5, 3}, Move::kPageDown, {6, 4}},  // no full page left
      {{2, 0}, Move::kPageUp, {1, 0}},
      {{-1, 0}, Move::kDown, {1, 0}},  // no cursor yet: it only lands
      {{4, 2}, Move::kUp, {3, 2}},     // on a heading: it only lands
  };
  for (const Case& c : cases) {
    const ListView got = StepView(c.from, c.move, kRows, kPage);
    EXPECT_EQ(got, c.to) << "from " << c.from.cursor << "/" << c.from.top
                         << " move " << static_cast<int>(c.move) << " gave "
                         << got.cursor << "/" << got.top;
  }
  // With nothing but headings, or no rows at all, there is nothing to select: the cursor becomes
  // -1 and the top 0, wherever they stood before.
  for (Move move : {Move::kUp, Move::kDown, Move::kPageDown, Move::kEnd}) {
    EXPECT_EQ(StepView({0, 0}, move, {false, false}, kPage), (ListView{-1, 0}));
    EXPECT_EQ(StepView({3, 2}, move, {}, kPage), (ListView{-1, 0}));
  }
}

TEST(ScreenListView, FitAfterAReloadKeepsTheCursorNearItsPlace) {
  // Row 10 no longer exists, so the cursor takes the last row, 6, and the top moves back to 4 to
  // keep the page full.
  EXPECT_EQ(FitView({10, 8}, kRows, kPage),
            (ListView{6, 4}));                                 // fewer rows now
  // Row 4 is a heading with games above it: the cursor goes to 3, which the window from 2 to 4
  // already shows, so the top stays.
  EXPECT_EQ(FitView({4, 2}, kRows, kPage), (ListView{3, 2}));  // now a heading
  EXPECT_EQ(FitView({-1, 0}, kRows, kPage), (ListView{1, 0}));
  EXPECT_EQ(FitView({5, 3}, {false}, kPage), (ListView{-1, 0}));
}

TEST(ScreenListView, TextScrollsWithinItsLines) {
  struct Case {
    int top;
    Move move;
    int lines;
    int to;
  };
  // A page has 23 lines here, so 50 lines allow a top of at most 50 - 23 = 27. Page Down from 20
  // would reach 43 and stops there; Page Up from 27 gives 4. A text of 23 lines or fewer cannot
  // scroll, and one of 24 scrolls by exactly one.
  const Case cases[] = {
      {0, Move::kDown, 50, 1},    {0, Move::kUp, 50, 0},
      {0, Move::kEnd, 50, 27},    {20, Move::kPageDown, 50, 27},
      {27, Move::kPageUp, 50, 4}, {27, Move::kHome, 50, 0},
      {0, Move::kEnd, 10, 0},     {0, Move::kDown, 23, 0},
      {0, Move::kDown, 24, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepScroll(c.top, c.move, c.lines, 23), c.to)
        << c.top << " " << static_cast<int>(c.move) << " " << c.lines;
  }
}

TEST(ScreenKeys, KeysAndTheirActions) {
  struct Case {
    std::string key;
    KeyAction action;
  };
  // Cursor keys arrive as two bytes, the first of them null. The length 2 is needed: built from
  // the literal alone, the string would end at the null byte and be empty, like the last case. An
  // empty action means that the key does nothing.
  const Case cases[] = {
      {std::string("\0H", 2), {Action::kMove, Move::kUp}},
      {" \x50", {Action::kMove, Move::kDown}},  // the mouse's Down
      {std::string("\0I", 2), {Action::kMove, Move::kPageUp}},
      {std::string("\0Q", 2), {Action::kMove, Move::kPageDown}},
      {std::string("\0G", 2), {Action::kMove, Move::kHome}},
      {std::string("\0O", 2), {Action::kMove, Move::kEnd}},
      {std::string("\0K", 2), {}},  // Left means nothing here
      {"\r", {Action::kOpen}},
      {"\x1b", {Action::kQuit}},
      {"h", {Action::kFetch}},
      {"H", {Action::kFetch}},
      {"s", {Action::kSend}},
      {"S", {Action::kSend}},
      {"t", {Action::kShowText}},
      {"N", {Action::kNewGame}},
      {"x", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The message shows the last byte as a number because many keys are not printable. An empty
    // key has no last byte, and back() must not be called on it, hence -1.
    EXPECT_EQ(ActionOfKey(c.key), c.action)
        << static_cast<int>(c.key.empty() ? -1 : c.key.back());
  }
}

// The mouse as QUORAX's menu reads it, up and down only: a sideways
// movement is no key and leaves the pointer where it is.
TEST(ScreenKeys, PointerGivesUpAndDownButNothingSideways) {
  CreateTestMachine();
  SetMousePosition(100, 120);
  EXPECT_EQ(PollScreenKey(), " \x50");
  EXPECT_EQ(MouseY(), 100);
  SetMousePosition(100, 80);
  EXPECT_EQ(PollScreenKey(), " \x48");
  SetMousePosition(130, 100);
  EXPECT_EQ(PollScreenKey(), "");
  EXPECT_EQ(MouseX(), 130);
}

// Builds an entry as the store would hand it to the list. The address is the same for each, so an
// entry without a name shows which text takes its place.
StoreEntry Mail(int id, MailKind kind, long long date_s,
                const std::string& name, const std::string& subject) {
  StoreEntry entry;
  entry.id = id;
  entry.kind = kind;
  entry.headers.date_s = date_s;
  entry.headers.from_name = name;
  entry.headers.from_address = "k@example.org";
  entry.headers.subject = subject;
  // Each game mail gets turn 4, whatever its subject says; the other kinds keep the default game
  // fields.
  if (kind == MailKind::kGame) {
    entry.game.turn = 4;
    entry.game.to_move = Side::kWhite;
  }
  return entry;
}

// 14.03.1998 19:42 UTC (the tests run with TZ=UTC).
constexpr long long kMarch14 = 889904520;

TEST(ScreenListRows, GamesThenTheOtherMailsNewestFirst) {
  // Mails 2 and 5 share a date, so the order between them has to come from the number: 5, the
  // later one, stands first. Mail 3 has no sender name and is listed by its address.
  const std::vector<StoreEntry> mails = {
      Mail(1, MailKind::kGame, kMarch14, "Karin Schwarz",
           "Quorax 1.0 Datfile, Zug 4"),
      Mail(2, MailKind::kPlain, kMarch14 + 86400, "K\xC3\xB6hler",
           "Gr\xC3\xBC\xC3\x9F"
           "e"),
      Mail(3, MailKind::kInvitation, kMarch14 + 2 * 86400, "", "Neue Partie"),
      Mail(4, MailKind::kGame, kMarch14 - 86400, "Karin Schwarz",
           "Quorax 1.0 Datfile, Zug 2"),
      Mail(5, MailKind::kPlain, kMarch14 + 86400, "Bernd",
           "Gleiches Datum, sp\xC3\xA4ter"),
  };
  GameBook book;
  GameLine game;
  game.opponent = "k@example.org";
  game.opponent_name = "Karin Schwarz";
  game.turn = 4;
  game.user_to_move = true;
  game.last_time_s = kMarch14;
  // Two days and three hours, shown in the game row as "seit 2 T 3 Std".
  game.waiting_s = 2 * 86400 + 3 * 3600;
  game.latest_mail_id = 1;
  game.turns = {GameTurn{2, false, kMarch14 - 86400, -1, 4},
                GameTurn{4, false, kMarch14, 86400, 1}};
  // Two findings about the same mail end up in one row, joined by "; ".
  book.games.push_back(game);
  book.problems = {MailCheck{4, "Zug 2 ist schon beantwortet"},
                   MailCheck{4, "zu alt"}};

  ListInput input;
  // The input holds addresses, so `mails` and `book` must outlive the call of BuildListRows().
  input.mails = &mails;
  input.book = &book;
  // Both places where the star for new mail can appear: mail 1 marks the game's row, mail 3 its
  // own.
  input.new_ids = {1, 3};
  const std::vector<ListRow> rows = BuildListRows(input);

  std::vector<std::string> texts;
  for (const ListRow& row : rows) {
    // Rows are padded to the full screen width. Counting bytes works because the text is in code
    // page 437, one byte for each character.
    EXPECT_EQ(row.text.size(), 80u) << row.text;
    // Removes the padding to keep the expected texts short. For a row of blanks alone, npos + 1
    // wraps to 0 and the text is empty.
    texts.push_back(row.text.substr(0, row.text.find_last_not_of(' ') + 1));
  }
  // Mail 1 has no row of its own because the game row stands for it; mail 4 is listed for its
  // problem, which leaves four mails. The last text is cut at column 80.
  const std::vector<std::string> expected = {
      " Partien (1)",
      // One 80-column row in two literals:
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      " *Karin Schwarz              Zug 4   Sie sind am Zug 14.03.1998 seit 2 "
      "T 3 Std",
      " Mails (4)",
      " *16.03.1998 19:42  k@example.org            Einladung: Neue Partie",
      "  15.03.1998 19:42  Bernd                    Gleiches Datum, sp\x84ter",
      "  15.03.1998 19:42  K\x94hler                   Gr\x81\xE1"
      "e",
      "  13.03.1998 19:42  Karin Schwarz            ! Zug 2 ist schon "
      "beantwortet; zu a",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(rows[1].kind, RowKind::kGame);
  EXPECT_EQ(rows[1].mail_id, 1);
  EXPECT_EQ(rows[1].style, RowStyle::kUserToMove);
  EXPECT_EQ(rows[3].style, RowStyle::kInvitation);
  EXPECT_EQ(rows[6].style, RowStyle::kProblem);
  // The row's text lost its end at the screen edge, but `problem` keeps all of it.
  EXPECT_EQ(rows[6].problem, "Zug 2 ist schon beantwortet; zu alt");
  EXPECT_EQ(rows[6].mail_id, 4);
  EXPECT_EQ(rows[4].detail.substr(0, 30), "Nr. 5  Bernd <k@example.org>: ");
  // The detail line is padded as well: 42 characters of text and 38 blanks make 80.
  EXPECT_EQ(rows[6].detail, "Nr. 4: Zug 2 ist schon beantwortet; zu alt" +
                                std::string(38, ' '));
}

// A game that is over says how it ended where an open one says whose move
// it is, and has no waiting time; the list keeps the book's order. A mail
// of its own says so too.
TEST(ScreenListRows, AGameThatIsOverShowsItsResult) {
  const struct {
    chess::Outcome outcome;
    bool user_to_move;
    std::string row;
    RowStyle style;
  } cases[] = {
      {chess::Outcome::kOpen, true,
       "  Karin Schwarz              Zug 7   Sie sind am Zug 14.03.1998 seit 1 "
       "T 2 Std",
       RowStyle::kUserToMove},
      {chess::Outcome::kOpen, false,
       "  Karin Schwarz              Zug 7   Gegner am Zug   14.03.1998 seit 1 "
       "T 2 Std",
       RowStyle::kPlain},
      {chess::Outcome::kWhiteWins, false,
       "  Karin Schwarz              Zug 7   Matt, 1-0       14.03.1998",
       RowStyle::kPlain},
      {chess::Outcome::kBlackWins, false,
       "  Karin Schwarz              Zug 7   Matt, 0-1       14.03.1998",
       RowStyle::kPlain},
      // \xAB is the one-half of code page 437.
      {chess::Outcome::kStalemate, false,
       "  Karin Schwarz              Zug 7   Patt, \xAB-\xAB       14.03.1998",
       RowStyle::kPlain},
  };
  GameBook book;
  for (const auto& c : cases) {
    GameLine game;
    game.opponent = "k@example.org";
    game.opponent_name = "Karin Schwarz";
    game.turn = 7;
    game.outcome = c.outcome;
    game.user_to_move = c.user_to_move;
    game.last_time_s = kMarch14;
    game.waiting_s = 86400 + 2 * 3600;
    book.games.push_back(game);
  }
  // Fool's mate.
  std::vector<StoreEntry> mails = {
      Mail(1, MailKind::kGame, kMarch14, "Karin Schwarz", "Zug 4")};
  mails[0].game.turns = {"#1 *54 46", "#2 **13 29", "#3 *55 39", "#4 **4 40"};
  ListInput input;
  input.book = &book;
  input.mails = &mails;
  const std::vector<ListRow> rows = BuildListRows(input);
  ASSERT_EQ(rows.size(), std::size(cases) + 3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ListRow& row = rows[i + 1];
    EXPECT_EQ(row.text, Fit(cases[i].row, 80));
    EXPECT_EQ(row.style, cases[i].style) << cases[i].row;
    EXPECT_EQ(row.game, static_cast<int>(i));
  }
  EXPECT_EQ(
      rows.back().text,
      Fit("  14.03.1998 19:42  Karin Schwarz            Zug 4, Matt, 0-1", 80));
}

// Neither mails nor a game book are set; both headings must appear all the same, with a count of
// 0.
TEST(ScreenListRows, WithoutAnythingOnlyTheHeadings) {
  const std::vector<ListRow> rows = BuildListRows(ListInput{});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text.substr(0, 12), " Partien (0)");
  EXPECT_EQ(rows[1].text.substr(0, 10), " Mails (0)");
}

TEST(ScreenStatus, ALongLineLosesTheMiddleOfItsPathThenItsEnd) {
  const std::string missing =
      "qxpost: Postablage: Pfad nicht gefunden "
      "(/tmp/qxe/home/.local/share/quorax/drive_c)";
  const struct {
    std::string text;
    size_t width;
    std::string shown;
  } cases[] = {
      {"Keine neuen Mails.", 79, "Keine neuen Mails."},
      {missing, missing.size(), missing},
      // As few folders as fit go; the path's start and its end stay.
      {missing, 79,
       "qxpost: Postablage: Pfad nicht gefunden "
       "(/tmp/.../.local/share/quorax/drive_c)"},
      {missing, 75,
       "qxpost: Postablage: Pfad nicht gefunden (/tmp/.../share/quorax/"
       "drive_c)"},
      {missing, 60,
       "qxpost: Postablage: Pfad nicht gefunden (/tmp/.../drive_c)"},
      // Too long even so: the end goes instead, and "..." says so.
      {missing, 55, "qxpost: Postablage: Pfad nicht gefunden (/tmp/qxe/ho..."},
      {"Holen: " + std::string(90, 'x'), 20, "Holen: xxxxxxxxxx..."},
      // The longest of two paths gives way; a relative one keeps its start.
      {"cp a/b/c/d/e /x/yy/zzz/www/vvv/uuu", 30, "cp a/b/c/d/e /x/.../vvv/uuu"},
      // A server's URL is no path: the line's end goes instead.
      {"imaps://imap.example.org Passwort: password_command endete mit 127", 40,
       "imaps://imap.example.org Passwort: pa..."},
  };
  for (const auto& c : cases) {
    const std::string shown = ShortenLine(c.text, c.width);
    EXPECT_EQ(shown, c.shown) << c.width;
    EXPECT_LE(shown.size(), c.width);
  }
}

}  // namespace
}  // namespace qx::post
