// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the renderer's command tail: the form and the single-piece numbers.
#include <gtest/gtest.h>

#include <string>

#include "renderer/command.h"

namespace qx {
namespace {

TEST(RendererCommand, SwitchesAreTheWholeTail) {
  const struct {
    const char* tail;
    RendererForm form;
  } cases[] = {
      {"", RendererForm::kStartHint},
      {"/KOMPLETT", RendererForm::kKomplett},
      {"/TEMP", RendererForm::kTemp},
      {"/TEMPCLEAR", RendererForm::kTempClear},
      {"/TEMP ", RendererForm::kSinglePiece},
      {"/TEMPCLEARX", RendererForm::kSinglePiece},
      {"/KOMPLET", RendererForm::kSinglePiece},
      {"2, 57, 3", RendererForm::kSinglePiece},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormOf(c.tail), c.form) << '"' << c.tail << '"';
  }
}

TEST(RendererCommand, SinglePieceCountsCommas) {
  const struct {
    std::string tail;
    SinglePiece piece;
  } cases[] = {
      {"2, 57, 3", {2, 57, 3}},
      {"2,57,3", {2, 57, 3}},
      {"2, 57,3", {2, 57, 3}},
      {" 1, 37,3", {1, 37, 3}},
      {"1,37", {1, 0, 0}},      // one comma: no square
      {"1,37,", {1, 37, 0}},    // colour from the final comma
      {"1,5,3,2", {1, 3, 2}},   // later commas replace the square
      {"1,5,3,2X", {1, 3, 0}},  // colour is the tail's last character
      {"/TEMP ", {0, 0, 0}},
      {"X,Y,Z", {0, 0, 0}},
      {"2.5,10.5,2", {0, 10, 2}},  // square: halves to the even number
      {"2.0, 57, 2", {2, 57, 2}},  // a whole piece code in decimal form
      {"1.4, 37, 2", {0, 37, 2}},  // only whole piece codes name a piece
      {"5.99,4,1", {0, 4, 1}},
      {"-3,-7,1", {-3, -7, 1}},
      {"99999999999999999999,1e9,2", {1000000, 1, 2}},  // no overflow
      {std::string("1,2\0,3", 6), {1, 2, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSinglePiece(c.tail), c.piece) << '"' << c.tail << '"';
  }
}

}  // namespace
}  // namespace qx
