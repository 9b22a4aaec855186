// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer/qxboard.h"

#include <string>

#include "common/command_tail.h"
#include "common/config.h"
#include "common/settings.h"
#include "common/start_hint.h"
#include "platform/video.h"
#include "renderer/board_state.h"
#include "renderer/command.h"
#include "renderer/draw_piece.h"
#include "renderer/piece_lists.h"

namespace qx {

// Turns one command tail into one drawing action: the tail is normalised, FormOf classifies it,
// and the switch hands whole piece lists or a single piece to the drawing calls. The configuration
// is read before the settings because it supplies their directory, and the video mode is set
// before anything is drawn.
int RunQxboard(std::string_view raw_tail) {
  const std::string tail = NormaliseTail(raw_tail);
  const RendererForm form = FormOf(tail);
  if (form == RendererForm::kStartHint) {
    PrintStartHint();
    return 0;
  }

  const Config config = ReadConfig(ConfigReader::kQxboard);
  const Settings settings = ReadSettings(config.install_dir);
  // Keeping the picture lets this run add to, or erase from, what is already on the screen.
  SetVideoMode(VideoMode::kEga640x350, Picture::kKeep);

  switch (form) {
    case RendererForm::kKomplett:
      DrawAllPieces(StartingPosition(), settings);
      break;
    case RendererForm::kTemp:
      DrawAllPieces(ReadBoardState(), settings);
      break;
    case RendererForm::kTempClear:
      EraseAllPieces(ReadBoardState(), settings);
      break;
    case RendererForm::kSinglePiece: {
      const SinglePiece piece = ParseSinglePiece(tail);
      DrawPiece(piece.piece_code, piece.square, piece.colour_code, settings);
      break;
    }
    case RendererForm::kStartHint:
      break;
  }
  return 0;
}

}  // namespace qx
