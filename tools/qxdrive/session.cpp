// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qxdrive/session.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/fonts.h"
#include "platform/host_install.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/tied_process.h"
#include "platform/video.h"
#include "platform/window/frame.h"
#include "tools/qxdrive/key_names.h"
#include "tools/qxdrive/png_file.h"

namespace qx {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Empty keyboard polls, with nothing else happening, that make a program
// count as idle.
constexpr uint64_t kIdlePolls = 3;

// The machine is shared with the programs; read its fields as they change.
template <typename T>
T Load(const T& field) {
  // atomic_ref needs a non-const object, hence the cast; the field is loaded and not written. A
  // plain read could be kept in a register, and a polling loop would then miss changes made by the
  // program.
  return std::atomic_ref<T>(const_cast<T&>(field))
      .load(std::memory_order_acquire);
}

MachineState& State() { return Machine::Get().state(); }

uint32_t KeysWaiting() {
  const MachineState& s = State();
  // Both indexes only grow; their difference is the number of bytes.
  return Load(s.key_tail) - Load(s.key_head);
}

// The pause between two samples in the waiting loops. TimeKey spins without it, because up to 200
// microseconds of sleep would falsify its measurement.
void SleepBriefly() {
  std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The check for a regular file is needed because directories usually pass the X_OK test as well.
// stat follows symbolic links, so a link to a program is accepted.
bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A name with a slash is returned unchecked, so a wrong path shows up when the program is started.
// Other names are tried beside the driver, in the companion folder and then along PATH; an empty
// result means not found.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  std::string beside = ProgramDirectory() + "/" + name;
  if (IsFile(beside)) return beside;
  // Installed, qxboard and qxstart are out of PATH in their own folder.
  std::string companion = CompanionDirectory(ProgramDirectory()) + "/" + name;
  if (IsFile(companion)) return companion;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(pos, end - pos) + "/" + name;
    // An empty PATH entry, as in "/a::/b", has end == pos and is skipped, so it does not stand for
    // the current directory here.
    if (end > pos && IsFile(candidate)) return candidate;
    pos = end + 1;
  }
  return "";
}

// Characters whose 8x14 glyph is one colour all over: a cell of one colour
// reads back as any of them in the graphics mode.
bool UniformGlyph(int ch) {
  // An unreadable cell comes in as a negative code and must be turned away before it indexes the
  // font table.
  if (ch < 0 || ch > 255) return false;
  // The OR stays 0 when no pixel is set, the AND stays 0xFF when every pixel is. Rows 0x00 and
  // 0x18 give OR 0x18 and AND 0x00, so that glyph is not uniform.
  uint8_t all_or = 0, all_and = 0xFF;
  for (uint8_t row : kFont8x14[ch]) {
    all_or |= row;
    all_and &= row;
  }
  return all_or == 0 || all_and == 0xFF;
}

// Outside the graphics mode the codes must be equal. An unreadable cell matches nothing: expected
// comes from an unsigned char, and UniformGlyph refuses negative codes.
bool SameCell(int expected, int read, bool graphics) {
  if (expected == read) return true;
  return graphics && UniformGlyph(expected) && UniformGlyph(read);
}

// Gives the row as UTF-8 for an error message. Trailing blanks are cut, but one byte stays, so an
// empty row shows as a single blank.
std::string ShowRow(int row) {
  std::string out;
  for (int col = 1; col <= kTextColumns; ++col) {
    const int ch = ReadCellCharacter(row, col);
    // These three bytes are U+FFFD, the replacement character, put in for a cell whose character
    // cannot be read.
    out += ch < 0 ? std::string("\xEF\xBF\xBD")
                  : Cp437ToUtf8(std::string(1, static_cast<char>(ch)));
  }
  while (out.size() > 1 && out.back() == ' ') out.pop_back();
  return out;
}

// These names are what the argument of expect-mode is compared with, so changing one breaks
// scripts that use it.
std::string ModeName(VideoMode mode) {
  switch (mode) {
    case VideoMode::kText80x25:
      return "text";
    case VideoMode::kEga640x350:
      return "ega";
    case VideoMode::kVga320x200:
      return "vga";
  }
  return "unknown";
}

std::string Describe(int status) {
  if (WIFEXITED(status))
    return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Process groups of the programs started, for the signal handler.
constexpr int kMaxGroups = 256;
// The handler can interrupt the driver at any point, so the count has the type that may be shared
// with a signal handler.
volatile sig_atomic_t g_group_count = 0;
pid_t g_groups[kMaxGroups];
// A fixed array rather than a std::string, so that the handler can use it without touching the
// heap. An empty path means there is no file to remove.
char g_machine_path[4096];

// Limited to kill, unlink, signal and raise, which POSIX allows in a handler. Restoring the
// default action and raising the signal again makes the driver's own parent see a death by that
// signal, not a normal exit.
void EndOnSignal(int signal_number) {
  // A negative pid addresses the whole process group, which reaches the companions of each program
  // too.
  for (int i = 0; i < g_group_count; ++i) ::kill(-g_groups[i], SIGTERM);
  if (g_machine_path[0] != '\0') ::unlink(g_machine_path);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Decides from a series of samples when the program has settled: nothing
// busy, the screen unchanged, and the keyboard polled `needed` times since.
class SettleWatch {
 public:
  explicit SettleWatch(uint64_t needed) : needed_(needed) {}
  // Call once per sample. The first quiet sample sets the base, and so does each change of
  // activity. With needed_ 3 and a base of 100 polls, 102 is not enough and 103 settles; if
  // activity changes at 102, the base moves there and 105 is needed.
  bool Settled(bool busy, uint64_t polls, uint64_t activity) {
    if (busy) {
      // Dropping the base means that polls counted before or during a busy spell do not count
      // towards settling.
      have_base_ = false;
    } else if (!have_base_ || activity != base_activity_) {
      have_base_ = true;
      base_polls_ = polls;
      base_activity_ = activity;
    } else if (polls - base_polls_ >= needed_) {
      return true;
    }
    return false;
  }

 private:
  uint64_t needed_;
  // While this is false, the two base values below are stale and must not be compared.
  bool have_base_ = false;
  uint64_t base_polls_ = 0;
  uint64_t base_activity_ = 0;
};

}  // namespace

void EndProgramsOnSignals(const std::string& machine_path) {
  // The path is copied before the handlers are installed, so a signal arriving right afterwards
  // finds it in place.
  std::snprintf(g_machine_path, sizeof g_machine_path, "%s",
                machine_path.c_str());
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
    ::signal(signal_number, EndOnSignal);
}

Session::Session(SessionOptions options) : options_(std::move(options)) {
  if (!options_.out_dir.empty()) {
    // A failure shows when the first shot is written.
    try {
      MakeHostDirectories(options_.out_dir);
    } catch (const RunError&) {
    }
  }
}

Session::~Session() { EndPrograms(); }

bool Session::Start(const std::vector<std::string>& argv) {
  // at() throws std::out_of_range for an empty argv, so callers must pass at least the program
  // name.
  const std::string path = FindProgram(argv.at(0));
  if (path.empty()) {
    std::fprintf(stderr, "qxdrive: program not found: %s\n", argv[0].c_str());
    return false;
  }
  std::vector<char*> args;
  // The pointers refer to the strings in argv, which must stay unchanged until the program is
  // started. args[0] keeps the name as the script wrote it, while path says where it was found.
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // A group of its own, so that ending it also ends its companions; tied
  // to the driver, so that a driver killed outright takes it along.
  const pid_t pid = StartTiedProcess(path, args.data(), ProcessGroup::kOwn);
  if (pid < 0) {
    std::fprintf(stderr, "qxdrive: cannot start %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return false;
  }
  // The newest program is last, and programs_.back() is the one that waits and expect-exit refer
  // to. Adding one may move the others in memory, so keep no reference to a Program across this
  // call.
  programs_.push_back(Program{pid, argv[0], false, 0});
  if (g_group_count < kMaxGroups) {
    // The pid goes in before the count is raised, so that a signal between the two steps does not
    // make the handler use an unfilled slot.
    g_groups[g_group_count] = pid;
    g_group_count = g_group_count + 1;
  }
  return true;
}

// Endings are judged before each line and once more after the last, so a program that crashes
// during the final line still fails the script.
int Session::Run(const std::vector<ScriptLine>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!CheckEndings(lines, i) || !Execute(lines[i])) return 1;
  }
  return CheckEndings(lines, lines.size()) ? 0 : 1;
}

bool Session::CheckEndings(const std::vector<ScriptLine>& lines, size_t next) {
  // Called for its side effect of collecting ended programs; the answer does not matter here.
  CurrentEnded();
  for (Program& program : programs_) {
    if (!program.ended || program.judged) continue;
    // A clean exit needs no expect-exit. If one follows all the same, ExpectExit still compares
    // the stored status, so expecting 3 after an exit with 0 fails.
    if (WIFEXITED(program.status) && WEXITSTATUS(program.status) == 0) {
      program.judged = true;
      continue;
    }
    // Only the latest program is checked by an expect-exit, the first one
    // before the next run line.
    if (&program == &programs_.back() && WIFEXITED(program.status)) {
      bool accepted = false;
      // Looks ahead for the first expect-exit that belongs to this program; a run line ends the
      // search because later checks concern the next program. After an exit with 3, the lines
      // "shot", "expect-exit 3" accept it, while "run", "expect-exit 3" do not.
      for (size_t i = next; i < lines.size() && lines[i].command != "run";
           ++i) {
        if (lines[i].command != "expect-exit") continue;
        accepted = IntArgument(lines[i], 0) == WEXITSTATUS(program.status);
        break;
      }
      // judged stays false, so the ending is examined again before each line until ExpectExit
      // settles it.
      if (accepted) continue;
    }
    program.judged = true;
    const std::string message =
        program.name + " ended with " + Describe(program.status);
    if (next < lines.size()) return Fail(lines[next], message);
    // Ended during the last line: that line is where the script fails.
    if (!lines.empty()) return Fail(lines.back(), message);
    // Reached with an empty script, when a program was started through Start() directly; the
    // message then carries line number 0.
    ScriptLine none;
    none.command = "the script";
    return Fail(none, message);
  }
  return true;
}

// Returns false in every case, so that callers can write "return Fail(...)". A screenshot that
// cannot be written adds a message but does not replace the first one.
bool Session::Fail(const ScriptLine& line, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s failed: %s\n", options_.script_name.c_str(),
               line.number, line.command.c_str(), message.c_str());
  Frame frame;
  RenderFrame(State(), frame);
  const std::string shot =
      OutPath("FAIL-" + std::to_string(line.number) + ".png");
  std::string error;
  if (WritePng(shot, frame, error)) {
    std::fprintf(stderr, "%s:%d: screen saved in %s\n",
                 options_.script_name.c_str(), line.number, shot.c_str());
  } else {
    std::fprintf(stderr, "qxdrive: %s\n", error.c_str());
  }
  return false;
}

// With out_dir "out", "a.png" becomes "out/a.png", while "/tmp/a.png" is left alone.
std::string Session::OutPath(const std::string& file) const {
  if (!file.empty() && file[0] == '/') return file;
  if (options_.out_dir.empty()) return file;
  return options_.out_dir + "/" + file;
}

bool Session::CurrentEnded() {
  for (Program& program : programs_) {
    // A collected child must not be waited for again: its pid is released and waitpid would fail.
    if (program.ended) continue;
    int status = 0;
    if (::waitpid(program.pid, &status, WNOHANG) == program.pid) {
      program.ended = true;
      program.status = status;
    }
  }
  // With no program started this is true as well, so the waiting loops return at once instead of
  // running into their timeout.
  return programs_.empty() || programs_.back().ended;
}

bool Session::WaitIdle(IdleKind kind) {
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  SettleWatch watch(kIdlePolls);
  const MachineState& s = State();
  while (true) {
    // An ended program counts as idle here. Whether its exit code is acceptable is left to
    // CheckEndings.
    if (CurrentEnded()) return true;
    const bool busy = KeysWaiting() != 0 || (kind == IdleKind::kIdle &&
                                             Load(s.children_running) != 0);
    // For kPoll a constant stands in for the activity count, so a changing screen does not restart
    // the watch; keyboard polls alone decide.
    const uint64_t activity = kind == IdleKind::kIdle ? Load(s.activity) : 0;
    if (watch.Settled(busy, Load(s.idle_polls), activity)) return true;
    if (SteadyClock::now() > deadline) {
      failure_ =
          "not idle after " +
          std::to_string(static_cast<int>(options_.timeout_s)) +
          " s (keys waiting: " + std::to_string(KeysWaiting()) +
          ", children running: " + std::to_string(Load(s.children_running)) +
          ")";
      return false;
    }
    SleepBriefly();
  }
}

// Returns at once when CurrentEnded has already collected the program; its status is then in
// place.
bool Session::WaitExit(Program& program) {
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  while (!program.ended) {
    int status = 0;
    const pid_t got = ::waitpid(program.pid, &status, WNOHANG);
    if (got == program.pid) {
      program.ended = true;
      program.status = status;
      break;
    }
    if (got < 0) {
      failure_ = "lost track of " + program.name;
      return false;
    }
    if (SteadyClock::now() > deadline) {
      failure_ = program.name + " still running after " +
                 std::to_string(static_cast<int>(options_.timeout_s)) + " s";
      return false;
    }
    SleepBriefly();
  }
  return true;
}

bool Session::PushBytes(const std::string& bytes) {
  // Wait for room rather than let a full ring drop keys.
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  // For one byte and a ring of N, this goes on once at most N - 3 bytes are waiting: N - 3 + 1 + 1
  // is below N.
  while (KeysWaiting() + bytes.size() + 1 >=
         static_cast<size_t>(kKeyRingSize)) {
    // Once the program has ended nothing is left to empty the buffer, so waiting out the timeout
    // would be pointless.
    if (CurrentEnded() || SteadyClock::now() > deadline) {
      failure_ = "the key buffer stays full";
      return false;
    }
    SleepBriefly();
  }
  // A NUL followed by a second byte is an extended key, as DOS delivers arrow and function keys.
  // It goes in through one call as a pair. Type lines push single characters and so do not come
  // this way.
  if (bytes.size() == 2 && bytes[0] == '\0') {
    PushExtendedKey(static_cast<unsigned char>(bytes[1]));
  } else {
    for (char ch : bytes) PushKey(static_cast<unsigned char>(ch));
  }
  return true;
}

void Session::SetButton(bool left, bool down) {
  // The held buttons themselves, not a click in progress.
  const int held = Load(State().mouse_buttons);
  // SetMouseButtons takes both buttons at once, so the other one is passed as it is now held: bit
  // 1 is left, bit 2 right. Pressing left while right is held gives (true, true).
  const bool l = left ? down : (held & 1) != 0;
  const bool r = left ? (held & 2) != 0 : down;
  SetMouseButtons(l, r);
}

void Session::FeedClick(bool left) {
  // The machine decides whether the program takes it, as for the window's.
  const int held = Load(State().mouse_buttons);
  // The first call presses the button, the second lets it go, and the other button keeps its held
  // state in both. A left click with right held feeds (true, true) and then (false, true).
  FeedMouseButtons(left || (held & 1) != 0, !left || (held & 2) != 0);
  FeedMouseButtons(!left && (held & 1) != 0, left && (held & 2) != 0);
}

bool Session::Click(bool left) {
  MachineState& s = State();
  const int bit = left ? 1 : 2;
  // Clears both marks for this button. Doing so again after the machine has ended the click
  // changes nothing. The atomic AND leaves the other button's bit alone even if a program changes
  // the word at the same moment.
  auto release = [&s, bit] {
    __atomic_fetch_and(&s.mouse_click, ~bit, __ATOMIC_ACQ_REL);
    __atomic_fetch_and(&s.mouse_click_seen, ~bit, __ATOMIC_ACQ_REL);
  };
  // The seen mark goes first, so that one left by an earlier click is not taken to belong to the
  // new one.
  __atomic_fetch_and(&s.mouse_click_seen, ~bit, __ATOMIC_ACQ_REL);
  __atomic_fetch_or(&s.mouse_click, bit, __ATOMIC_ACQ_REL);
  // The machine ends the click when the program has read the button and
  // paused, as it does after every button it takes. A program that only
  // looks at the button, or ignores it, becomes idle with it held; then the
  // driver lets go.
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  // Twice the usual number of empty polls, 6 instead of 3, gives the program more time to take the
  // button before the driver lets go.
  SettleWatch watch(2 * kIdlePolls);
  while ((Load(s.mouse_click) & bit) != 0 && !CurrentEnded()) {
    const bool busy = KeysWaiting() != 0 || Load(s.children_running) != 0;
    if (watch.Settled(busy, Load(s.idle_polls), Load(s.activity))) break;
    if (SteadyClock::now() > deadline) {
      // The button must be let go on this path too, or it would stay pressed after the failure.
      release();
      failure_ = "the button was not taken within the timeout";
      return false;
    }
    SleepBriefly();
  }
  release();
  return WaitIdle(IdleKind::kIdle);
}

// Times one key: from the moment the program takes it out of the buffer to
// its next empty keyboard poll with no child running, watched without
// sleeping, and prints the time on standard output. Then waits until idle.
bool Session::TimeKey(const ScriptLine& line) {
  const MachineState& s = State();
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  // Sets failure_ as it reports the timeout, so the loops below can simply return false.
  auto expired = [&] {
    if (SteadyClock::now() <= deadline) return false;
    failure_ = "no answer within the timeout";
    return true;
  };
  // The result of KeyBytes is used unchecked; this relies on ParseScript having refused bad key
  // names.
  if (!PushBytes(*KeyBytes(line.args[0]))) return false;
  // Waits for an empty buffer, so keys left from earlier lines are taken first and do not count in
  // the measured time.
  while (KeysWaiting() != 0) {
    // A key that ends the program passes without a printed time, since WaitIdle accepts an ended
    // program.
    if (CurrentEnded()) return WaitIdle(IdleKind::kIdle);
    if (expired()) return false;
  }
  const auto taken = SteadyClock::now();
  const uint64_t polls = Load(s.idle_polls);
  while (Load(s.idle_polls) == polls || Load(s.children_running) != 0) {
    if (CurrentEnded() || expired()) return false;
  }
  const std::chrono::duration<double, std::milli> answer =
      SteadyClock::now() - taken;
  std::printf("%s:%d: time-key %s: %.3f ms\n", options_.script_name.c_str(),
              line.number, line.args[0].c_str(), answer.count());
  // Standard output is buffered when it goes to a file or pipe; flushing keeps the time in step
  // with messages on standard error.
  std::fflush(stdout);
  return WaitIdle(IdleKind::kIdle);
}

std::string Session::TextMismatch(const ScriptLine& line) {
  const auto& a = line.args;
  const int row = IntArgument(line, 0);
  const int col = IntArgument(line, 1);
  // In CP437 each character is one byte and fills one cell, so text.size() is also the width in
  // columns. At column 78 three characters end at 78 + 3 - 1 = 80 and still fit; at 79 they do
  // not.
  const std::string text = ScriptTextToCp437(TextArgument(line, 2));
  if (row < 1 || row > kTextRows || col < 1 ||
      col + static_cast<int>(text.size()) - 1 > kTextColumns) {
    return "the text does not fit the 80x25 grid at that place";
  }
  const bool graphics = CurrentVideoMode() == VideoMode::kEga640x350;
  if (CurrentVideoMode() == VideoMode::kVga320x200) {
    return "no text grid in the 320x200 mode";
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const int read = ReadCellCharacter(row, col + static_cast<int>(i));
    if (!SameCell(static_cast<unsigned char>(text[i]), read, graphics)) {
      return "expected \"" + Cp437ToUtf8(text) + "\" at row " + a[0] +
             ", column " + a[1] + "; row " + a[0] + " reads \"" + ShowRow(row) +
             "\"";
    }
  }
  return "";
}

// Looks at the screen once, without waiting, so a script normally puts a wait line before it.
bool Session::ExpectText(const ScriptLine& line) {
  const std::string mismatch = TextMismatch(line);
  return mismatch.empty() || Fail(line, mismatch);
}

bool Session::WaitText(const ScriptLine& line) {
  const auto deadline =
      SteadyClock::now() + std::chrono::duration<double>(options_.timeout_s);
  for (;;) {
    // The screen is compared before the ending is checked, so text left by a program that has
    // already ended still passes.
    const std::string mismatch = TextMismatch(line);
    if (mismatch.empty()) break;
    if (CurrentEnded()) {
      return Fail(line, programs_.empty() ? mismatch
                                          : programs_.back().name +
                                                " ended first: " + mismatch);
    }
    if (SteadyClock::now() > deadline) {
      return Fail(line,
                  "not within " +
                      std::to_string(static_cast<int>(options_.timeout_s)) +
                      " s: " + mismatch);
    }
    SleepBriefly();
  }
  // The text may appear while the program is still drawing; waiting for idle lets the next line
  // start from a settled screen.
  if (!WaitIdle(IdleKind::kIdle)) return Fail(line, failure_);
  return true;
}

bool Session::ExpectPixel(const ScriptLine& line) {
  const auto& a = line.args;
  const int x = IntArgument(line, 0);
  const int y = IntArgument(line, 1);
  const int expected = IntArgument(line, 2);
  int actual;
  const VideoMode mode = CurrentVideoMode();
  if (mode == VideoMode::kEga640x350) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
      return Fail(line, "outside the 640x350 screen");
    }
    actual = GetPixel(x, y);
  } else if (mode == VideoMode::kVga320x200) {
    // ParseScript allows any pixel of the 640x350 screen, so the smaller bounds of this mode have
    // to be checked here.
    if (x < 0 || x >= kVgaWidth || y < 0 || y >= kVgaHeight) {
      return Fail(line, "outside the 320x200 screen");
    }
    // One byte per pixel, row after row: with 320 columns, pixel (5, 2) is at 2 * 320 + 5 = 645.
    actual = VgaMemory()[y * kVgaWidth + x];
  } else {
    return Fail(line, "no pixels in text mode");
  }
  if (actual != expected) {
    return Fail(line, "pixel (" + a[0] + ", " + a[1] + ") is " +
                          std::to_string(actual) + ", expected " + a[2]);
  }
  return true;
}

bool Session::ExpectExit(const ScriptLine& line) {
  const auto& a = line.args;
  if (programs_.empty()) return Fail(line, "no program was started");
  Program& program = programs_.back();
  if (!WaitExit(program)) return Fail(line, failure_);
  // Set before the comparison, so that a wrong exit code is reported here and not a second time by
  // CheckEndings.
  program.judged = true;
  const int expected = IntArgument(line, 0);
  if (!WIFEXITED(program.status) || WEXITSTATUS(program.status) != expected) {
    return Fail(line, program.name + " ended with " + Describe(program.status) +
                          ", expected exit code " + a[0]);
  }
  return true;
}

bool Session::ExpectSameAs(const ScriptLine& line) {
  const std::string& name = line.args[0];
  Frame expected;
  std::string error;
  // The name goes through OutPath just as for shot, so a script can compare the screen with a
  // picture it saved earlier.
  if (!ReadPng(OutPath(name), expected, error)) return Fail(line, error);
  Frame frame;
  RenderFrame(State(), frame);
  const std::string difference = FrameDifference(expected, frame);
  if (!difference.empty()) return Fail(line, difference + " from " + name);
  return true;
}

bool Session::Pointer(const ScriptLine& line) {
  const std::string& c = line.command;
  // Handled first because its arguments are coordinates, whereas the other commands name a button
  // in args[0].
  if (c == "mouse") {
    MoveMouse(IntArgument(line, 0), IntArgument(line, 1));
    return true;
  }
  const bool left = line.args[0] == "left";
  if (c == "press" || c == "release") {
    SetButton(left, c == "press");
  } else if (c == "feed-click") {
    FeedClick(left);
  } else if (!Click(left)) {
    return Fail(line, failure_);
  }
  return true;
}

bool Session::Execute(const ScriptLine& line) {
  const std::string& c = line.command;
  const auto& a = line.args;
  // Clears the reason left by an earlier line, so that a failure here is not explained with an old
  // message.
  failure_.clear();
  if (c == "run") {
    if (!Start(a)) return Fail(line, "cannot start " + a[0]);
    return true;
  }
  if (c == "key") {
    for (const std::string& name : a) {
      if (!PushBytes(*KeyBytes(name))) return Fail(line, failure_);
    }
    return true;
  }
  if (c == "type") {
    // Pushed one character at a time, so text longer than the key buffer goes through as the
    // program empties it.
    for (char ch : ScriptTextToCp437(TextArgument(line, 0))) {
      if (!PushBytes(std::string(1, ch))) return Fail(line, failure_);
    }
    return true;
  }
  if (c == "mouse" || c == "press" || c == "release" || c == "click" ||
      c == "feed-click") {
    return Pointer(line);
  }
  if (c == "time-key") {
    if (!TimeKey(line)) return Fail(line, failure_);
    return true;
  }
  if (c == "wait" || c == "wait-poll") {
    if (!WaitIdle(c == "wait" ? IdleKind::kIdle : IdleKind::kPoll)) {
      return Fail(line, failure_);
    }
    return true;
  }
  if (c == "expect-text") return ExpectText(line);
  if (c == "wait-text") return WaitText(line);
  if (c == "expect-pixel") return ExpectPixel(line);
  if (c == "expect-beeps") {
    const unsigned count = BeepCount();
    if (count != static_cast<unsigned>(IntArgument(line, 0))) {
      return Fail(line, std::to_string(count) + " beeps, expected " + a[0]);
    }
    return true;
  }
  if (c == "expect-mode") {
    const std::string mode = ModeName(CurrentVideoMode());
    if (mode != a[0])
      return Fail(line, "the mode is " + mode + ", expected " + a[0]);
    return true;
  }
  if (c == "shot") {
    Frame frame;
    RenderFrame(State(), frame);
    std::string error;
    if (!WritePng(OutPath(a[0]), frame, error)) return Fail(line, error);
    return true;
  }
  if (c == "expect-same-as") return ExpectSameAs(line);
  if (c == "expect-exit") return ExpectExit(line);
  if (c == "expect-file" || c == "expect-no-file") {
    const bool exists = DosFileExists(a[0]);
    // For expect-no-file the right side is false, so an existing file gives true != false and
    // fails.
    if (exists != (c == "expect-file")) {
      return Fail(line, a[0] + (exists ? " exists" : " does not exist"));
    }
    return true;
  }
  if (c == "sleep-virtual") {
    WaitSeconds(NumberArgument(line, 0));
    return true;
  }
  // ParseScript refuses unknown commands, so this catches one that it accepts but that has no
  // branch above.
  return Fail(line, "unknown command");
}

void Session::EndPrograms() {
  // Collects programs that have already ended, so that they are neither reported nor signalled.
  CurrentEnded();
  bool any = false;
  for (Program& program : programs_) {
    if (program.ended) continue;
    std::fprintf(stderr,
                 "qxdrive: ending %s, still running at the end of the script\n",
                 program.name.c_str());
    ::kill(-program.pid, SIGTERM);
    any = true;
  }
  if (!any) return;
  // One deadline of two seconds is shared by all programs, not given to each in turn.
  const auto deadline = SteadyClock::now() + std::chrono::seconds(2);
  for (Program& program : programs_) {
    while (!program.ended) {
      int status = 0;
      // Nonzero covers both a collected program and an error such as a child already gone; either
      // way there is nothing more to wait for. After SIGKILL the loop comes back here until the
      // program is collected.
      if (::waitpid(program.pid, &status, WNOHANG) != 0) {
        program.ended = true;
        program.status = status;
      } else if (SteadyClock::now() > deadline) {
        ::kill(-program.pid, SIGKILL);
      } else {
        SleepBriefly();
      }
    }
  }
}

}  // namespace qx
