// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "board_screen/screen_helpers.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "tests/controller_screen/screen_fixture.h"

namespace qx::testing {
namespace {

using PollKeyTest = ScreenTest;

// Pointer positions in the main menu, which takes both axes with the bounds
// 81 and 119 around the rest position (100, 100).
TEST_F(PollKeyTest, PointerMovementBecomesArrowKeyAndReturnsToRest) {
  struct Case {
    int x, y;
    int scan;  // -1: no key
  };
  for (const Case c :
       {Case{100, 130, 80}, Case{100, 120, 80}, Case{100, 80, 72},
        Case{120, 100, 77}, Case{80, 100, 75},
        Case{130, 130, 80},  // read again after the reset
        Case{100, 119, -1}, Case{100, 81, -1}, Case{119, 81, -1}}) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
    SetPointer(c.x, c.y);
    const std::string key = PollKey(kMainMenuUse);
    if (c.scan < 0) {
      EXPECT_EQ(key, "");
      EXPECT_EQ(PointerX(), c.x);
      EXPECT_EQ(PointerY(), c.y);
    } else {
      EXPECT_EQ(key, std::string(" ") + static_cast<char>(c.scan));
      EXPECT_EQ(ScanCode(key), c.scan);
      EXPECT_EQ(PointerX(), 100);
      EXPECT_EQ(PointerY(), 100);
    }
  }
}

TEST_F(PollKeyTest, KeyboardKeysPassThrough) {
  SetPointer(100, 100);
  PushKeys({"a", Ext(77)});
  EXPECT_EQ(PollKey(kMainMenuUse), "a");
  EXPECT_EQ(ScanCode(PollKey(kMainMenuUse)), 77);
  EXPECT_EQ(PollKey(kMainMenuUse), "");
}

// A button replaces a typed key and a movement of the same poll, and is
// followed by the use's pause.
TEST_F(PollKeyTest, ButtonBeatsKeyAndMovementThenPauses) {
  struct Case {
    const PollUse* use;
    bool left, right;
    std::string key;
    float pause_s;
  };
  for (const Case& c : {Case{&kMainMenuUse, true, false, "\r", 0.17f},
                        Case{&kMainMenuUse, false, true, "\x1b", 0.17f},
                        Case{&kMainMenuUse, true, true, "\x1b", 0.17f},
                        Case{&kSquareCursorUse, true, false, "\r", 0.25f},
                        Case{&kAnyKeyUse, false, true, "\r", 0.15f},
                        Case{&kSearchBarUse, false, true, "\x1b", 0.15f}}) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.pause_s));
    PushKeys({"a"});
    SetPointer(100, 130);
    SetMouseButtons(c.left, c.right);
    const float before = SecondsSinceMidnight();
    EXPECT_EQ(PollKey(*c.use), c.key);
    EXPECT_GE(SecondsSinceMidnight() - before, c.pause_s - 0.001f);
    SetMouseButtons(false, false);
    ClearKeys();
  }
}

// Buttons as the window feeds them, polled in the main menu: a press counts
// once even when it is released before the poll, and again only while it is
// still held after the pause.
TEST_F(PollKeyTest, FedPressCountsOnceEvenWhenReleasedBeforeThePoll) {
  struct Case {
    const char* events;  // L/l left down/up, R/r right down/up, '.' one poll
    std::vector<std::string> keys;  // what the polls give
  };
  const Case cases[] = {
      {"Ll..", {"\r", ""}},
      {"L.l.", {"\r", ""}},
      {"L..l.", {"\r", "\r", ""}},
      {"L.lLl..", {"\r", "\r", ""}},  // a second click during the pause
      {"Rr..", {"\x1b", ""}},
      {"LlRr..", {"\x1b", ""}},  // both in one poll: the right button wins
  };
  SetPointer(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    bool left = false, right = false;
    std::vector<std::string> keys;
    for (const char* e = c.events; *e != '\0'; ++e) {
      if (*e == '.') {
        keys.push_back(PollKey(kMainMenuUse));
        continue;
      }
      if (*e == 'L' || *e == 'l') left = *e == 'L';
      if (*e == 'R' || *e == 'r') right = *e == 'R';
      FeedMouseButtons(left, right);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST_F(PollKeyTest, UsesTakeOnlyTheirOwnPointerEvents) {
  // The right button is not used by the announcement choice and the replay.
  SetMouseButtons(false, true);
  EXPECT_EQ(PollKey(kAnnouncementUse), "");
  EXPECT_EQ(PollKey(kReplayBarUse), "");
  SetMouseButtons(false, false);

  // Horizontal-only uses ignore vertical movement; the wait for any key
  // ignores movement altogether.
  SetPointer(100, 130);
  EXPECT_EQ(PollKey(kAnnouncementUse), "");
  EXPECT_EQ(PollKey(kAnyKeyUse), "");
  EXPECT_EQ(PointerY(), 130);

  // The opponent-search bar has the wider bounds 61 and 139.
  SetPointer(130, 100);
  EXPECT_EQ(PollKey(kSearchBarUse), "");
  SetPointer(140, 100);
  EXPECT_EQ(ScanCode(PollKey(kSearchBarUse)), 77);
  SetPointer(60, 100);
  EXPECT_EQ(ScanCode(PollKey(kSearchBarUse)), 75);
}

TEST_F(PollKeyTest, WithoutMouseOnlyTheKeyboardCounts) {
  SetMousePosition(300, 300);
  SetMouseButtons(true, true);
  Machine::Get().state().mouse_present = 0;
  SetPointer(10, 10);
  EXPECT_EQ(PointerX(), 100);
  EXPECT_EQ(PointerY(), 100);
  EXPECT_FALSE(LeftButton());
  EXPECT_FALSE(RightButton());
  PushKeys({"k"});
  EXPECT_EQ(PollKey(kMainMenuUse), "k");
  EXPECT_EQ(PollKey(kMainMenuUse), "");
}

TEST(ScanCodeTest, SecondCharacterOfTwoCharacterKeys) {
  EXPECT_EQ(ScanCode(std::string(1, '\0') + "K"), 75);
  EXPECT_EQ(ScanCode(" M"), 77);
  EXPECT_EQ(ScanCode("\r"), -1);
  EXPECT_EQ(ScanCode(""), -1);
}

}  // namespace
}  // namespace qx::testing
