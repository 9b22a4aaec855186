// SPDX-License-Identifier: GPL-3.0-or-later
// The whole dispatch of QUORAX on an arbitrary mail: invitation, DatFile
// block or no game, with the received announcement and message shown, and
// the renderer run in-process on the board-state file the dispatch wrote.
// Never crashes; a loaded game's reply block carries its move list.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "controller/companions.h"
#include "controller/controller.h"
#include "controller/game_record.h"
#include "controller/startup.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "renderer/qxboard.h"
#include "tests/support/test_machine.h"

namespace {

const char* const kInstallDir = "C:\\QX\\";

// QXBOARD runs in this process on the same machine; QXSTART is only noted.
class InProcessCompanions : public qx::Companions {
 public:
  void Run(const std::string& command_line) override {
    const std::string board = std::string(kInstallDir) + "QXBOARD.EXE";
    if (command_line.rfind(board, 0) != 0) return;
    try {
      qx::RunQxboard(command_line.substr(board.size() + 1));
    } catch (const qx::RunError&) {
      // A companion's failure does not stop QUORAX.
    }
  }
};

struct Drive {
  std::filesystem::path root;
  Drive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qx-dispatch-fuzz-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
    setenv("QUORAX_DRIVE_C", root.c_str(), 1);
    std::filesystem::create_directories(root / "QX");
    std::ofstream(root / "Quorax.cfg", std::ios::binary)
        << "C:\\XP\\\r\nich@beispiel.de\r\nIch\r\nC:\\QX\\\r\n\r\n";
    std::ofstream(root / "QX" / "QRXSETUP.SET", std::ios::binary)
        << "1,7,6,15,0\r\n";
    qx::CreateTestMachine();
    qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
  }
  ~Drive() { std::filesystem::remove_all(root); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  std::ofstream(drive.root / "MAIL.TXT", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data),
             static_cast<std::streamsize>(size));
  InProcessCompanions companions;
  qx::Controller run;
  run.companions = &companions;
  run.config.install_dir = kInstallDir;
  run.config.own_address = "ich@beispiel.de";
  run.mail_path = "C:\\MAIL.TXT";
  // The banner and the message each take one key.
  qx::ClearKeys();
  for (int i = 0; i < 4; ++i) qx::PushKey('\r');
  try {
    qx::DispatchMail(run);
  } catch (const qx::RunError&) {
    return 0;
  } catch (const std::logic_error&) {
    abort();  // waited for more keys than a received game asks for
  }
  const qx::GameState& game = run.game;
  for (int slot = 0; slot <= 65; ++slot) {
    if (game.OwnPieces[slot] < 0 || game.OwnPieces[slot] > 6) abort();
    if (game.OpponentPieces[slot] < 0 || game.OpponentPieces[slot] > 6) abort();
  }
  if (game.SendMode == qx::SendMode::kContinuing) {
    const auto reply = qx::ContinuingRecordLines(game, run.config.own_address);
    if (reply.size() < game.MoveLines.size() + 7) abort();
  }
  return 0;
}
