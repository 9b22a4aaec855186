// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/starter.h"

#include <string>

#include "common/command_tail.h"
#include "common/config.h"
#include "common/settings.h"
#include "common/start_hint.h"
#include "platform/video.h"
#include "starter/empty_board.h"
#include "starter/glow.h"
#include "starter/logo_box.h"
#include "starter/title_picture.h"
#include "starter/wipe.h"

namespace qx {

// Chooses between a hint, a bare board and the full start from the command tail, then runs the
// drawing functions in screen order. The configuration is read before the settings because it
// names their directory.
StartForm ClassifyTail(std::string_view tail) {
  const std::string normal = NormaliseTail(tail);
  if (normal.empty()) return StartForm::kHint;
  if (normal == "/NEWGAME") return StartForm::kNewGame;
  return StartForm::kStart;
}

int RunStarter(std::string_view tail) {
  const StartForm form = ClassifyTail(tail);
  // Returns before any file is read, so the hint needs no configuration.
  if (form == StartForm::kHint) {
    PrintStartHint();
    return 0;
  }
  const Config config = ReadConfig(ConfigReader::kQxstart);
  const Settings settings = ReadSettings(config.install_dir);
  if (form == StartForm::kNewGame) {
    SetVideoMode(VideoMode::kEga640x350, Picture::kKeep);
    DrawEmptyBoard(settings);
    return 0;
  }
  // Only style 1 skips the title; every other value takes the picture path.
  if (settings.title_style != 1) {
    ShowTitlePicture(config.install_dir);
    Glow();
    Wipe();
  }
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  // Has to come before the box and the board, because it fills the entire screen.
  DrawScreenBackground();
  DrawLogoBox();
  DrawEmptyBoard(settings);
  return 0;
}

}  // namespace qx
