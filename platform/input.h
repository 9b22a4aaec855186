// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard, mouse driver, timer and speaker of the machine.
#pragma once

#include <string>

namespace qx {

// --- keyboard
// A read without waiting: "" when no key waits, one character, or two
// characters ("\0" + scan code) for an extended key. An empty read counts as
// an idle poll for the session driver and pumps the window; after a few
// empty polls in a row it sleeps about a millisecond.
std::string ReadKeyNoWait();
// Waits for one key (same forms as above). On a machine set to
// UnfedKeyWait::kFail with no driver and no window, an empty buffer throws
// std::logic_error instead of hanging (ReadKeyNoWait after many empty polls).
std::string WaitKey();
// Puts keys into the ring (front-end, driver, tests). A full ring drops.
void PushKey(unsigned char ch);
void PushExtendedKey(unsigned char scan_code);
void ClearKeys();
bool KeyWaiting();

// --- mouse driver (interrupt 33h functions 3 and 4)
bool MousePresent();
int MouseX();
int MouseY();
bool MouseLeft();
bool MouseRight();
void SetMousePosition(int x, int y);  // clamped to 0..639, 0..349
void MoveMouse(int dx, int dy);       // relative, clamped
// The held buttons alone (tests, the session driver's press and release).
void SetMouseButtons(bool left, bool right);
// The buttons as the pointer hardware reports them (the window). A button
// that goes down is also latched, so that a press released before the
// program next reads the button still counts once; a latched press that no
// program reads within a second of its release is dropped. A press is
// latched only for a wait that reads the buttons: while the program waits
// in a read that takes keys only (WaitKey, or keyboard polls with no button
// read between them), none is, and one latched before is dropped.
void FeedMouseButtons(bool left, bool right);

// --- timer
// Seconds since midnight, in steps of the 18.2 Hz timer tick (as single
// precision: hours, minutes, seconds, hundredths). Virtual: the machine clock.
float SecondsSinceMidnight();
// Sleeps (real time) or advances the virtual clock by the given seconds,
// pumping the window meanwhile.
void WaitSeconds(double seconds);
// Marks that the program is idle and waiting (for the driver), pumps, and
// sleeps up to 0.1 s in real time: for a loop that has seen no input for a
// while, so that waiting costs next to nothing.
void IdleWait(double seconds);

// --- speaker
// The bell: character 7 sent to the console. Counts in the machine and
// sounds a short tone in the window.
void Beep();
unsigned BeepCount();

}  // namespace qx
