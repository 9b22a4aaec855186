// SPDX-License-Identifier: GPL-3.0-or-later
// Micro-benchmarks of the machine's drawing: the fills of the piece images,
// the text rows of the menus and the empty board.
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "starter/empty_board.h"

namespace {

void SetUpScreen() {
  qx::Machine::CreateNew(qx::Clock::kVirtual);
  qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
  qx::FillRect(0, 0, 639, 349, 3);
}

// One board square (60x32) outlined and filled, alternating the fill colour
// so that every round repaints the whole square.
void BM_FloodFillSquare(benchmark::State& state) {
  SetUpScreen();
  qx::DrawRect(99, 99, 160, 132, 15);
  int colour = 1;
  for (auto _ : state) {
    qx::FloodFill(130, 115, colour, 15);
    colour = colour == 1 ? 2 : 1;
    benchmark::DoNotOptimize(qx::GetPixel(130, 115));
  }
  state.SetItemsProcessed(state.iterations() * 60 * 32);
}
BENCHMARK(BM_FloodFillSquare);

// A full row of 80 characters in the message row, as the menus print it.
void BM_PrintFullRow(benchmark::State& state) {
  SetUpScreen();
  qx::SetTextColour(15, 3);
  const std::string row(80, 'M');
  for (auto _ : state) {
    qx::Locate(24, 1);
    qx::Print(row, qx::LineEnd::kNone);
    benchmark::DoNotOptimize(qx::GetPixel(0, 23 * 14));
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_PrintFullRow);

// The whole screen filled from one seed: the worst case of a fill.
void BM_FloodFillScreen(benchmark::State& state) {
  SetUpScreen();
  int colour = 1;
  for (auto _ : state) {
    qx::FloodFill(320, 175, colour, 15);
    colour = colour == 1 ? 2 : 1;
  }
  state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(BM_FloodFillScreen);

}  // namespace

// The empty board (qxstart /NEWGAME) in other colours each round, so that
// every pixel inside the squares changes; and drawn again unchanged, as over
// a board whose pieces are gone, which writes only the squares they were on.
template <void (*Draw)(const qx::Settings&)>
void EmptyBoard(benchmark::State& state, bool recolour) {
  SetUpScreen();
  qx::Settings settings;
  settings.light_square_colour = 7;
  settings.dark_square_colour = 6;
  for (auto _ : state) {
    Draw(settings);
    if (recolour)
      std::swap(settings.light_square_colour, settings.dark_square_colour);
    benchmark::DoNotOptimize(qx::GetPixel(100, 76));
  }
  state.SetItemsProcessed(state.iterations() * 481 * 257);
}
void BM_EmptyBoardRecoloured(benchmark::State& state) {
  EmptyBoard<qx::DrawEmptyBoard>(state, true);
}
BENCHMARK(BM_EmptyBoardRecoloured);
void BM_EmptyBoardStepByStep(benchmark::State& state) {
  EmptyBoard<qx::DrawEmptyBoardStepByStep>(state, true);
}
BENCHMARK(BM_EmptyBoardStepByStep);
void BM_EmptyBoardUnchanged(benchmark::State& state) {
  EmptyBoard<qx::DrawEmptyBoard>(state, false);
}
BENCHMARK(BM_EmptyBoardUnchanged);
