// SPDX-License-Identifier: GPL-3.0-or-later
// The games of the stored mails and the user's replies: which mails make
// one game, the clocks from their dates, and the mails that do not fit.
#include "post/game_book.h"

#include <gtest/gtest.h>

#include <sstream>

#include "post/charset.h"
#include "post/duration_text.h"

namespace qx::post {
namespace {

// Builds small sets of game mails and user replies and checks the games that BuildGameBook makes
// of them. A test gives a mail or a reply as little more than a time and a move list in words;
// Entry and Written turn these into a stored mail and a reply file, and Book hands both lists on
// with a fixed present time, so the results do not depend on the real clock. The checks read the
// turns, clocks and order of the games, and the complaints about single mails. The last test
// covers the wording of durations on its own.
constexpr long long kDay = 86400, kHour = 3600, kMinute = 60;
constexpr long long kStart = 889904520;  // 14.03.1998 19:42 UTC
const std::string kKarin = "kschwarz@example.org";

// "e4 e5 Nf3" gives the turns "#1 e4", "#2 e5", "#3 Nf3", as a move list
// whose record lines are the words.
std::vector<std::string> Turns(const std::string& moves) {
  std::vector<std::string> turns;
  std::istringstream words(moves);
  for (std::string word; words >> word;)
    turns.push_back("#" + std::to_string(turns.size() + 1) + " " + word);
  return turns;
}

struct Mail {
  int id;
  long long date_s;
  std::string moves;
  std::string message_id = {};
  std::vector<std::string> references = {};
  std::string address = kKarin;
  Side to_move =
      Side::kNone;  // default: the user has the colour of the next turn
};

StoreEntry Entry(const Mail& m) {
  StoreEntry entry;
  entry.id = m.id;
  entry.kind = MailKind::kGame;
  entry.headers.date_s = m.date_s;
  entry.headers.from_address = m.address;
  entry.headers.from_name = "Karin Schwarz";
  // A mail without an id of its own gets one from its number, such as "m3" for mail 3, so mails
  // with different numbers do not share a Message-ID by accident.
  entry.headers.message_id =
      m.message_id.empty() ? "m" + std::to_string(m.id) : m.message_id;
  entry.headers.references = m.references;
  entry.game.address = m.address;
  entry.game.turns = Turns(m.moves);
  entry.game.turn = static_cast<int>(entry.game.turns.size());
  // An even number of turns leaves White to move: after "e4 e5" White plays turn 3, after "e4 e5
  // Nf3" Black plays turn 4.
  entry.game.to_move = m.to_move != Side::kNone   ? m.to_move
                       : entry.game.turn % 2 == 1 ? Side::kBlack
                                                  : Side::kWhite;
  return entry;
}

struct Reply {
  long long time_s;
  std::string moves;
  std::string message_id = {};
  std::string recipient = kKarin;
  ReplyState state = ReplyState::kSent;
};

// The reply file as QUORAX writes it, from line 5 on.
SentReply Written(const Reply& r) {
  SentReply reply;
  reply.recipient = r.recipient;
  reply.time_s = r.time_s;
  reply.state = r.state;
  reply.message_id = r.message_id;
  const std::vector<std::string> turns = Turns(r.moves);
  // The fifth line follows the number of turns: one or three turns give "1", two or four give "2".
  // After it each turn takes two lines, so "#2 e5" becomes "#2" and "e5".
  reply.lines = {"*** QUORAX DatFile Begin ***", " 0 ", "Gut",
                 "tweiss@example.org", turns.size() % 2 == 1 ? "1" : "2"};
  for (const std::string& turn : turns) {
    reply.lines.push_back(turn.substr(0, turn.find(' ')));
    reply.lines.push_back(turn.substr(turn.find(' ') + 1));
  }
  reply.lines.push_back("***  QUORAX DatFile End  ***");
  return reply;
}

GameBook Book(const std::vector<Mail>& mails, const std::vector<Reply>& replies,
              long long now_s) {
  std::vector<StoreEntry> entries;
  for (const Mail& m : mails) entries.push_back(Entry(m));
  std::vector<SentReply> sent;
  for (const Reply& r : replies) sent.push_back(Written(r));
  return BuildGameBook(entries, sent, now_s);
}

// One string holds the mail ids, the reasons and their order, so a single comparison also catches
// a complaint too many or too few. An empty text means that no mail was complained about.
std::string Problems(const GameBook& book) {
  std::string text;
  for (const MailCheck& check : book.problems) {
    text += std::to_string(check.mail_id) + ": " + check.reason + "\n";
  }
  return text;
}

TEST(GameBook, ClocksFromTheDatesOfMailsAndReplies) {
  // Karin plays White. The user's second reply still waits for sending.
  const GameBook book = Book({{1, kStart, "e4"},
                              {2, kStart + kDay + 3 * kHour, "e4 e5 Nf3"},
                              {3, kStart + 3 * kDay, "e4 e5 Nf3 Nc6 Bb5"}},
                             {{kStart + 3 * kHour, "e4 e5"},
                              {kStart + kDay + 5 * kHour, "e4 e5 Nf3 Nc6", "",
                               kKarin, ReplyState::kWaiting}},
                             kStart + 3 * kDay + 4 * kHour + 30 * kMinute);
  EXPECT_EQ(Problems(book), "");
  ASSERT_EQ(book.games.size(), 1u);
  const GameLine& game = book.games[0];
  EXPECT_EQ(game.opponent, kKarin);
  EXPECT_EQ(game.opponent_name, "Karin Schwarz");
  EXPECT_EQ(game.turn, 5);
  EXPECT_TRUE(game.user_to_move);
  EXPECT_EQ(game.last_time_s, kStart + 3 * kDay);
  // Counted from the latest turn, here mail 3, and not from the user's own last reply.
  EXPECT_EQ(game.waiting_s, 4 * kHour + 30 * kMinute);
  EXPECT_EQ(game.latest_mail_id, 3);
  struct Expected {
    int turn;
    bool by_user;
    long long thinking_s;
    int mail_id;
  };
  // Turn 4 was written 5 h into day 1, two hours after mail 2, and turn 5 came at the start of day
  // 3, which is 1 day 19 h later. The first turn has nothing to measure from and stays at -1. A
  // turn known from a reply has mail id 0.
  const Expected expected[] = {
      {1, false, -1, 1},
      {2, true, 3 * kHour, 0},
      {3, false, kDay, 2},
      {4, true, 2 * kHour, 0},
      {5, false, kDay + 19 * kHour, 3},
  };
  ASSERT_EQ(game.turns.size(), std::size(expected));
  for (size_t i = 0; i < game.turns.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(game.turns[i].turn, expected[i].turn);
    EXPECT_EQ(game.turns[i].by_user, expected[i].by_user);
    EXPECT_EQ(game.turns[i].thinking_s, expected[i].thinking_s);
    EXPECT_EQ(game.turns[i].mail_id, expected[i].mail_id);
  }
  // 3 h + 2 h, so a reply that still waits for sending counts too. The opponent has 24 h + 43 h;
  // the -1 of turn 1 must stay out of the sum, or it would be a second short.
  EXPECT_EQ(game.user_used_s, 5 * kHour);
  EXPECT_EQ(game.opponent_used_s, 2 * kDay + 19 * kHour);
}

// A turn whose neighbour is missing or whose date lies before the one of
// the turn before has no thinking time, and it counts for no side.
TEST(GameBook, UnknownThinkingTimesCountForNobody) {
  const GameBook book = Book(
      {{1, kStart, "e4"},
       {2, kStart + kDay, "e4 e5 Nf3 Nc6 Bb5"},
       {3, kStart - kHour, "e4 e5 Nf3 Nc6 Bb5 a6 Ba4"}},
      {{kStart + kHour, "e4 e5"}, {kStart + 2 * kDay, "e4 e5 Nf3 Nc6 Bb5 a6"}},
      kStart + 3 * kDay);
  ASSERT_EQ(book.games.size(), 1u);
  const GameLine& game = book.games[0];
  std::vector<long long> thinking;
  for (const GameTurn& turn : game.turns) thinking.push_back(turn.thinking_s);
  // The list holds turns 1, 2, 5, 6 and 7, as no mail or reply ends with turn 3 or 4. Turn 5 lacks
  // turn 4 to measure from, turn 6 came a day after turn 5, and turn 7 is dated before turn 6.
  EXPECT_EQ(thinking, (std::vector<long long>{-1, kHour, -1, kDay, -1}));
  EXPECT_EQ(game.user_used_s, kHour + kDay);
  EXPECT_EQ(game.opponent_used_s, 0);
  // The latest turn counts, whatever its date says.
  EXPECT_TRUE(game.user_to_move);
  EXPECT_EQ(game.turn, 7);
  EXPECT_EQ(game.last_time_s, kStart - kHour);
}

// Mails in the order they came into the store (by id) against what was
// known of their game then.
TEST(GameBook, MailsThatDoNotExtendTheirGame) {
  struct Case {
    const char* what;
    std::vector<Mail> mails;
    std::vector<Reply> replies;
    std::string problems;  // UTF-8 here
  };
  const long long t = kStart;
  // In the late case mail 2 brings turn 5 when turn 2 was the last one known, so turn 3 is
  // reported. Mail 3 then brings turn 3, but its higher id puts it after mail 2 although its date
  // is earlier. A step from turn 1 to turn 3 is no gap, since the turn between is the user's own
  // and stands in the mail's move list.
  const Case cases[] = {
      {"in order",
       {{1, t, "e4"}, {2, t + kDay, "e4 e5 Nf3"}},
       {{t + kHour, "e4 e5"}},
       ""},
      {"the same turn twice, not yet answered",
       {{1, t, "e4"}, {2, t + kHour, "e4"}},
       {},
       ""},
      {"the same turn twice after the answer",
       {{1, t, "e4"}, {2, t + kDay, "e4"}},
       {{t + kHour, "e4 e5"}},
       "2: Zug 1 ist schon beantwortet (Ihr Zug 2)\n"},
      {"a turn missing, then arriving late",
       {{1, t, "e4"},
        {2, t + 2 * kDay, "e4 e5 Nf3 Nc6 Bb5"},
        {3, t + kDay, "e4 e5 Nf3"}},
       {{t + kHour, "e4 e5"}},
       "2: Zug 3 fehlt: bekannt war erst Zug 2\n"
       "3: ältere Mail: Zug 3 kam nach Zug 5 (Mail 2)\n"},
      {"missing while nothing of the user is known",
       {{1, t, "e4"}, {2, t + kDay, "e4 e5 Nf3 Nc6 Bb5"}},
       {},
       "2: Zug 3 fehlt: bekannt war erst Zug 1\n"},
      {"an unanswered reply in between is no gap",
       {{1, t, "e4"}, {2, t + kDay, "e4 e5 Nf3"}},
       {},
       ""},
      {"a game known only from its later turns",
       {{4, t, "e4 e5 Nf3 Nc6 Bb5"}},
       {},
       ""},
      {"a move list that contradicts the game its threading names",
       {{1, t, "e4", "a@x"}, {2, t + kDay, "e4 c5 Nf3", "b@x", {"a@x", "r@y"}}},
       {{t + kHour, "e4 e5", "r@y"}},
       "2: Zugliste weicht ab Zug 2 vom bekannten Spiel ab\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameBook book = Book(c.mails, c.replies, kStart + 10 * kDay);
    // The table is UTF-8, while the reasons are in code page 437, where "ä" is one byte and not
    // two.
    EXPECT_EQ(Problems(book), Utf8ToCp437(c.problems));
    // A mail with a complaint opens no second game. This holds even for the move list that differs
    // from turn 2 on, because its references name the first mail and the reply.
    EXPECT_EQ(book.games.size(), 1u);
  }
}

// A mail that comes twice and late does not change the clocks: each turn
// counts from its first mail.
TEST(GameBook, ALateCopyKeepsTheFirstMailOfItsTurn) {
  const GameBook book = Book(
      {{1, kStart, "e4"},
       {2, kStart + kDay, "e4 e5 Nf3"},
       {3, kStart + 2 * kDay, "e4 e5 Nf3 Nc6 Bb5"},
       {4, kStart + kDay + kHour, "e4 e5 Nf3"}},
      {{kStart + kHour, "e4 e5"}, {kStart + kDay + 2 * kHour, "e4 e5 Nf3 Nc6"}},
      kStart + 3 * kDay);
  EXPECT_EQ(Problems(book),
            Utf8ToCp437("4: ältere Mail: Zug 3 kam nach Zug 5 (Mail 3)\n"));
  ASSERT_EQ(book.games.size(), 1u);
  const GameLine& game = book.games[0];
  ASSERT_EQ(game.turns.size(), 5u);
  EXPECT_EQ(game.turns[2].mail_id, 2);
  // From mail 2 at one day to the reply at one day and two hours. With the date of the copy it
  // would be one hour.
  EXPECT_EQ(game.turns[3].thinking_s, 2 * kHour);
  // The copy has the highest id but shows only turn 3, so mail 3 with turn 5 stays the latest.
  EXPECT_EQ(game.latest_mail_id, 3);
}

TEST(GameBook, GamesWithOneOpponentStayApartWhereTheirMoveListsDiverge) {
  const long long t = kStart;
  // A and B part at the first move, A and C at the second, and in C the user has White. The mails
  // of the games are mixed, so the one before says nothing about where a mail belongs. The opening
  // of C is sent to the address in capitals and must still land in the same game as mail 5.
  const GameBook book = Book(
      {
          {1, t, "e4"},                   // game A, Karin White
          {2, t + kHour, "d4"},           // game B, Karin White
          {3, t + kDay, "e4 e5 Nf3"},     // A
          {4, t + 2 * kDay, "d4 d5 c4"},  // B
          {5, t + 4 * kDay, "e4 c5", {}, {}, kKarin, Side::kWhite},  // C: Karin
                                                                     // Black
          {6, t + 3 * kDay, "e4 e5", {}, {}, "anna@example.org"},  // D: another
                                                                   // opponent
      },
      {{t + 2 * kHour, "e4 e5"},
       {t + 3 * kHour, "d4 d5"},
       {t + 3 * kDay, "d4 d5 c4 e6"},
       {t + 3 * kDay + kHour,
        "e4",
        {},
        "KSCHWARZ@example.org"},  // C: the user's opening
       {t + 4 * kDay + kHour, "e4 c5 Nf3"}},
      t + 5 * kDay);
  EXPECT_EQ(Problems(book), "");
  struct Expected {
    std::string opponent;
    int turn;
    bool user_to_move;
    int latest_mail_id;
  };
  // The user to move first, then the newest first.
  const Expected expected[] = {
      {"anna@example.org", 2, true, 6},
      {kKarin, 3, true, 3},
      {kKarin, 3, false, 5},
      {kKarin, 4, false, 4},
  };
  ASSERT_EQ(book.games.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(book.games[i].opponent, expected[i].opponent);
    EXPECT_EQ(book.games[i].turn, expected[i].turn);
    EXPECT_EQ(book.games[i].user_to_move, expected[i].user_to_move);
    EXPECT_EQ(book.games[i].latest_mail_id, expected[i].latest_mail_id);
  }
  EXPECT_EQ(book.games[2].turns.size(), 3u);
  EXPECT_TRUE(book.games[2].turns[0].by_user);
}

// Shows at most two units and rounds down, so 45 min 59 s is "45 Min". From one day on the minutes
// fall away, and a second unit of zero is left out, so 2 days 59 min is just "2 T". A negative
// time, such as the -1 of an unknown thinking time, becomes "?".
TEST(DurationText, DaysAndHoursOrHoursAndMinutesOrMinutes) {
  const std::pair<long long, const char*> cases[] = {
      {-1, "?"},
      {0, "0 Min"},
      {59, "0 Min"},
      {45 * kMinute + 59, "45 Min"},
      {kHour, "1 Std"},
      {5 * kHour + 12 * kMinute, "5 Std 12 Min"},
      {kDay - 1, "23 Std 59 Min"},
      {2 * kDay + 59 * kMinute, "2 T"},
      {3 * kDay + 4 * kHour + 59 * kMinute, "3 T 4 Std"},
      {400 * kDay, "400 T"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(DurationText(seconds), text) << seconds;
}

}  // namespace
}  // namespace qx::post
