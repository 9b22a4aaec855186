// SPDX-License-Identifier: GPL-3.0-or-later
// The replay on an arbitrary move list and an arbitrary walk through it, its
// keys typed ahead (so they also stop ">>" runs between turns): never
// crashes, never indexes outside the tables, and ends, after "<<" and an
// uninterrupted ">>", in the position the mail reader built from the list.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/text_reader.h"
#include "controller/board_model.h"
#include "controller/companions.h"
#include "controller/controller.h"
#include "controller/game_record.h"
#include "controller/replay.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace {

const std::string& Scratch() {
  static const std::string dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qx_replay_fuzz.XXXXXX")
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) abort();
    ::setenv("QUORAX_DRIVE_C", pattern.c_str(), 1);
    qx::CreateTestMachine();
    qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
    return pattern;
  }();
  return dir;
}

// Moves the bar's selection (1..5, wrapping) to the button and presses it.
void Press(int& selection, int button) {
  while (selection != button) {
    qx::PushExtendedKey(77);
    selection = selection % 5 + 1;
  }
  qx::PushKey('\r');
}

// The end of the walk, fed once every key typed ahead has been taken: ">>"
// (a key waiting would stop it between turns), then Esc after its closing
// beep.
class FinalRun : public qx::FrontEnd {
 public:
  explicit FinalRun(int& selection) : selection_(selection) {}
  void Pump() override {
    if (qx::KeyWaiting()) return;
    if (!started_) {
      started_ = true;
      beeps_ = qx::BeepCount();
      Press(selection_, 5);
    } else if (!left_ && qx::BeepCount() > beeps_) {
      left_ = true;
      qx::PushKey(27);
    }
  }
  void Beep() override {}

 private:
  int& selection_;
  bool started_ = false;
  bool left_ = false;
  unsigned beeps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch();
  if (size < 2) return 0;
  const int side = data[0] % 4;      // 0 and 3: a side the block may name
  const size_t walk = data[1] % 20;  // the key ring holds 256 bytes
  if (size < 2 + walk) return 0;
  qx::RecordingCompanions companions;
  qx::Controller run;
  run.companions = &companions;
  run.config.install_dir = "C:\\QX\\";
  qx::GameState& game = run.game;
  game.PlayerSide = side;
  qx::SetUpStartPosition(game);
  try {
    qx::TextReader reader = qx::TextReader::FromBytes(std::string_view(
        reinterpret_cast<const char*>(data + 2 + walk), size - 2 - walk));
    qx::ReadMoveList(reader, game);
  } catch (const qx::RunError&) {
    return 0;
  }
  const qx::PieceTable own = game.OwnPieces;
  const qx::PieceTable opponent = game.OpponentPieces;

  qx::ClearKeys();
  int selection = 3;
  // "<<", "<", ">", ">>"; never "Zurück", which would end the walk.
  constexpr int kButtons[4] = {1, 2, 4, 5};
  for (size_t i = 0; i < walk; ++i) Press(selection, kButtons[data[2 + i] % 4]);
  Press(selection, 1);
  FinalRun final_run(selection);
  qx::Machine::Get().SetFrontEnd(&final_run);
  qx::ReplayGame(run);
  qx::Machine::Get().SetFrontEnd(nullptr);

  for (int slot = 0; slot <= 65; ++slot) {
    if (game.OwnPieces[slot] < 0 || game.OwnPieces[slot] > 6) abort();
    if (game.OpponentPieces[slot] < 0 || game.OpponentPieces[slot] > 6) abort();
  }
  if (game.OwnPieces[0] != 0 || game.OpponentPieces[0] != 0) abort();
  for (int s = 1; s <= 64; ++s) {
    if (game.OwnPieces[s] != own[s] || game.OpponentPieces[s] != opponent[s])
      abort();
  }
  return 0;
}
