// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/game_book.h"

#include <glib.h>

#include <algorithm>
#include <set>

#include "formats/side.h"
#include "platform/cp437.h"
#include "post/games/game_outcome.h"
#include "post/mail/charset.h"

namespace qx::post {
namespace {

// One turn either way: a received game mail or a reply of the user.
struct Event {
  bool by_user = false;
  int mail_id = 0;
  long long time_s = 0;
  int turn = 0;
  std::vector<std::string> turns;
  std::string opponent;      // as shown
  std::string opponent_key;  // compared
  Side opponent_colour = Side::kNone;
  std::string message_id;
  std::vector<std::string> links;  // the mails it answers
  std::string from_name;
};

struct Game {
  std::string key;
  Side opponent_colour = Side::kNone;
  std::vector<std::string> turns;  // the longest move list known
  std::vector<const Event*> events;
  std::set<std::string> ids;
};

std::string AddressKey(const std::string& address) {
  gchar* lower = g_ascii_strdown(address.c_str(), -1);
  std::string key = lower;
  g_free(lower);
  return key;
}

// The first turn (from 0) where two lists differ, or -1 when one is the
// start of the other.
int FirstDifference(const std::vector<std::string>& a,
                    const std::vector<std::string>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Event> ReceivedEvents(const std::vector<StoreEntry>& mails) {
  std::vector<Event> events;
  for (const StoreEntry& mail : mails) {
    if (mail.kind != MailKind::kGame || mail.game.turn < 1) continue;
    Event e;
    e.mail_id = mail.id;
    e.time_s = mail.headers.date_s;
    e.turn = mail.game.turn;
    e.turns = mail.game.turns;
    e.opponent = mail.game.address.empty() ? mail.headers.from_address
                                           : mail.game.address;
    e.opponent_colour = Opposite(mail.game.to_move);
    e.message_id = mail.headers.message_id;
    e.links = mail.headers.in_reply_to;
    e.links.insert(e.links.end(), mail.headers.references.begin(),
                   mail.headers.references.end());
    e.from_name = mail.headers.from_name;
    events.push_back(std::move(e));
  }
  return events;
}

std::vector<Event> ReplyEvents(const std::vector<SentReply>& replies) {
  std::vector<Event> events;
  for (const SentReply& reply : replies) {
    if (ClassifyLines(reply.lines) != MailKind::kGame) continue;
    const GameSummary summary = SummariseGame(reply.lines);
    if (summary.turn < 1) continue;
    Event e;
    e.by_user = true;
    e.time_s = reply.time_s;
    e.turn = summary.turn;
    e.turns = summary.turns;
    e.opponent = Cp437ToUtf8(reply.recipient);
    // The block names the user's colour; to_move is the receiver's.
    e.opponent_colour = summary.to_move;
    e.message_id = reply.message_id;
    e.links = reply.in_reply_to;
    events.push_back(std::move(e));
  }
  return events;
}

bool Linked(const Event& e, const Game& game) {
  return std::any_of(
      e.links.begin(), e.links.end(),
      [&](const std::string& id) { return game.ids.count(id) > 0; });
}

void Join(Game& game, const Event& e) {
  game.events.push_back(&e);
  if (!e.message_id.empty()) game.ids.insert(e.message_id);
  if (e.turns.size() > game.turns.size()) game.turns = e.turns;
}

std::string Text(const std::string& utf8) { return Utf8ToCp437(utf8); }

// Puts every event into a game: the game its threading headers point to,
// else the one of the same opponent and colours whose move list it agrees
// with, else a new one. A mail that points to a game but disagrees with its
// move list joins none and is reported.
std::vector<Game> Assign(const std::vector<Event>& events,
                         std::vector<MailCheck>& problems) {
  std::vector<const Event*> order;
  order.reserve(events.size());
  for (const Event& e : events) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(),
                   [](const Event* a, const Event* b) {
                     if (a->turn != b->turn) return a->turn < b->turn;
                     if (a->time_s != b->time_s) return a->time_s < b->time_s;
                     return a->mail_id < b->mail_id;
                   });
  std::vector<Game> games;
  for (const Event* e : order) {
    const std::string key = AddressKey(e->opponent);
    Game* linked = nullptr;
    Game* agreeing = nullptr;
    for (Game& game : games) {
      if (game.key != key || game.opponent_colour != e->opponent_colour)
        continue;
      if (Linked(*e, game)) linked = &game;
      // Later games win a tie: they hold the newer turns of that start.
      if (FirstDifference(e->turns, game.turns) < 0 &&
          (agreeing == nullptr ||
           std::min(game.turns.size(), e->turns.size()) >=
               std::min(agreeing->turns.size(), e->turns.size()))) {
        agreeing = &game;
      }
    }
    if (linked != nullptr) {
      const int differs = FirstDifference(e->turns, linked->turns);
      if (differs < 0) {
        Join(*linked, *e);
        continue;
      }
      if (!e->by_user) {
        problems.push_back({e->mail_id, Text("Zugliste weicht ab Zug " +
                                             std::to_string(differs + 1) +
                                             " vom bekannten Spiel ab")});
        continue;
      }
    }
    if (agreeing != nullptr) {
      Join(*agreeing, *e);
      continue;
    }
    Game game;
    game.key = key;
    game.opponent_colour = e->opponent_colour;
    Join(game, *e);
    games.push_back(std::move(game));
  }
  return games;
}

// Why a received mail does not extend what was known of its game when it
// arrived (the mails before it in the store, the user's replies up to its
// turn); empty when it does.
std::string CheckArrival(const Game& game, const Event& mail) {
  const Event* newest_before = nullptr;
  bool same_turn_before = false;
  int known = 0;
  int answered_by = 0;
  for (const Event* e : game.events) {
    if (e->by_user) {
      if (e->turn < mail.turn) known = std::max(known, e->turn);
      if (e->turn > mail.turn && (answered_by == 0 || e->turn < answered_by))
        answered_by = e->turn;
      continue;
    }
    if (e->mail_id >= mail.mail_id) continue;
    known = std::max(known, e->turn);
    if (e->turn == mail.turn) same_turn_before = true;
    if (newest_before == nullptr || e->turn > newest_before->turn)
      newest_before = e;
  }
  const std::string turn = std::to_string(mail.turn);
  if (newest_before != nullptr && newest_before->turn > mail.turn) {
    return "ältere Mail: Zug " + turn + " kam nach Zug " +
           std::to_string(newest_before->turn) + " (Mail " +
           std::to_string(newest_before->mail_id) + ")";
  }
  if (same_turn_before && answered_by > 0) {
    return "Zug " + turn + " ist schon beantwortet (Ihr Zug " +
           std::to_string(answered_by) + ")";
  }
  // Two turns on is the next mail of the opponent; more skips one of theirs.
  if (known > 0 && mail.turn - 2 > known) {
    const int missing =
        (known + 1) % 2 == mail.turn % 2 ? known + 1 : known + 2;
    return "Zug " + std::to_string(missing) + " fehlt: bekannt war erst Zug " +
           std::to_string(known);
  }
  return {};
}

// Each turn once, from the first mail or reply that carried it.
std::vector<GameTurn> Turns(const Game& game) {
  std::vector<const Event*> firsts;
  for (const Event* e : game.events) {
    auto same = std::find_if(firsts.begin(), firsts.end(), [&](const Event* f) {
      return f->turn == e->turn;
    });
    if (same == firsts.end()) {
      firsts.push_back(e);
    } else if (e->time_s < (*same)->time_s || (e->time_s == (*same)->time_s &&
                                               e->mail_id < (*same)->mail_id)) {
      *same = e;
    }
  }
  std::sort(firsts.begin(), firsts.end(),
            [](const Event* a, const Event* b) { return a->turn < b->turn; });
  std::vector<GameTurn> turns;
  for (const Event* e : firsts) {
    GameTurn turn;
    turn.turn = e->turn;
    turn.by_user = e->by_user;
    turn.time_s = e->time_s;
    turn.mail_id = e->by_user ? 0 : e->mail_id;
    if (!turns.empty()) {
      const GameTurn& previous = turns.back();
      if (previous.turn == turn.turn - 1 && previous.time_s > 0 &&
          turn.time_s >= previous.time_s) {
        turn.thinking_s = turn.time_s - previous.time_s;
      }
    }
    turns.push_back(turn);
  }
  return turns;
}

GameLine Line(const Game& game, long long now_s) {
  GameLine line;
  line.turns = Turns(game);
  line.outcome = OutcomeOfTurns(game.turns);
  for (const Event* e : game.events) {
    if (line.opponent.empty() || !e->by_user) line.opponent = e->opponent;
    if (!e->by_user && !e->from_name.empty()) line.opponent_name = e->from_name;
  }
  for (const GameTurn& turn : line.turns) {
    if (turn.thinking_s >= 0)
      (turn.by_user ? line.user_used_s : line.opponent_used_s) +=
          turn.thinking_s;
    if (!turn.by_user) line.latest_mail_id = turn.mail_id;
  }
  if (!line.turns.empty()) {
    const GameTurn& last = line.turns.back();
    line.turn = last.turn;
    line.last_time_s = last.time_s;
    // The last turn is the finishing move of a game that is over.
    if (line.outcome == chess::Outcome::kOpen) {
      line.user_to_move = !last.by_user;
      if (last.time_s > 0) line.waiting_s = std::max(0LL, now_s - last.time_s);
    }
  }
  return line;
}

}  // namespace

GameBook BuildGameBook(const std::vector<StoreEntry>& mails,
                       const std::vector<SentReply>& replies, long long now_s) {
  std::vector<Event> events = ReceivedEvents(mails);
  std::vector<Event> user = ReplyEvents(replies);
  events.insert(events.end(), std::make_move_iterator(user.begin()),
                std::make_move_iterator(user.end()));
  GameBook book;
  const std::vector<Game> games = Assign(events, book.problems);
  for (const Game& game : games) {
    for (const Event* e : game.events) {
      if (e->by_user) continue;
      const std::string reason = CheckArrival(game, *e);
      if (!reason.empty()) book.problems.push_back({e->mail_id, Text(reason)});
    }
    book.games.push_back(Line(game, now_s));
  }
  std::stable_sort(book.games.begin(), book.games.end(),
                   [](const GameLine& a, const GameLine& b) {
                     const bool a_open = a.outcome == chess::Outcome::kOpen;
                     const bool b_open = b.outcome == chess::Outcome::kOpen;
                     if (a_open != b_open) return a_open;
                     if (a.user_to_move != b.user_to_move)
                       return a.user_to_move;
                     return a.last_time_s > b.last_time_s;
                   });
  std::sort(book.problems.begin(), book.problems.end(),
            [](const MailCheck& a, const MailCheck& b) {
              return a.mail_id < b.mail_id;
            });
  return book;
}

}  // namespace qx::post
