// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/icon.h"

#include <algorithm>
#include <cmath>

namespace qx {
namespace {

// The drawing is laid out on a 64 x 64 grid, as in quorax.svg.
constexpr double kGrid = 64;
constexpr int kSamples = 4;  // per pixel and axis

struct Colour {
  double r, g, b;
};

constexpr Colour kTileEdge{0x0E, 0x1C, 0x40};
constexpr Colour kTile{0x1F, 0x3A, 0x7A};
constexpr Colour kLight{0xE9, 0xD9, 0xB4};
constexpr Colour kDark{0x9A, 0x5B, 0x2E};
constexpr Colour kPaper{0xFF, 0xFF, 0xFF};
constexpr Colour kInk{0x2B, 0x2B, 0x2B};

// Inside the rectangle [x0, x1] x [y0, y1] with corners rounded by r.
bool InRoundedRect(double x, double y, double x0, double y0, double x1,
                   double y1, double r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  const double cx = std::clamp(x, x0 + r, x1 - r);
  const double cy = std::clamp(y, y0 + r, y1 - r);
  return std::hypot(x - cx, y - cy) <= r;
}

double DistanceToSegment(double x, double y, double ax, double ay, double bx,
                         double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(
      ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The colour at a point of the grid, or false where the icon is clear.
bool ColourAt(double x, double y, Colour& colour) {
  // The envelope: 32 x 22 at (26, 32), its flap meeting at (42, 45), drawn
  // with a stroke of 1.6.
  constexpr double kHalfStroke = 0.8;
  const bool on_envelope_edge =
      InRoundedRect(x, y, 26 - kHalfStroke, 32 - kHalfStroke, 58 + kHalfStroke,
                    54 + kHalfStroke, kHalfStroke) &&
      !InRoundedRect(x, y, 26 + kHalfStroke, 32 + kHalfStroke, 58 - kHalfStroke,
                     54 - kHalfStroke, 0);
  const bool on_flap =
      (DistanceToSegment(x, y, 26, 32, 42, 45) <= kHalfStroke ||
       DistanceToSegment(x, y, 42, 45, 58, 32) <= kHalfStroke) &&
      y >= 32 - kHalfStroke;
  if (on_envelope_edge || on_flap) {
    colour = kInk;
    return true;
  }
  if (x >= 26 && x <= 58 && y >= 32 && y <= 54) {
    colour = kPaper;
    return true;
  }
  // The board: 4 x 4 squares of 10, from (10, 10), light square top-left.
  if (x >= 10 && x < 50 && y >= 10 && y < 50) {
    const int column = static_cast<int>((x - 10) / 10);
    const int row = static_cast<int>((y - 10) / 10);
    colour = (row + column) % 2 == 0 ? kLight : kDark;
    return true;
  }
  // The tile: 56 x 56 at (4, 4), corners of 10, an edge of 1.
  if (InRoundedRect(x, y, 4.5, 4.5, 59.5, 59.5, 9.5)) {
    colour = kTile;
    return true;
  }
  if (InRoundedRect(x, y, 3.5, 3.5, 60.5, 60.5, 10.5)) {
    colour = kTileEdge;
    return true;
  }
  return false;
}

}  // namespace

std::vector<uint32_t> DrawIcon(int size) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
  const double step = kGrid / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) * step;
          const double y = (py + (sy + 0.5) / kSamples) * step;
          Colour colour;
          if (!ColourAt(x, y, colour)) continue;
          r += colour.r;
          g += colour.g;
          b += colour.b;
          ++covered;
        }
      }
      if (covered == 0) continue;
      auto channel = [covered](double sum) {
        return static_cast<uint32_t>(std::lround(sum / covered));
      };
      const uint32_t alpha = static_cast<uint32_t>(
          std::lround(255.0 * covered / (kSamples * kSamples)));
      pixels[static_cast<size_t>(py) * size + px] =
          alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return pixels;
}

}  // namespace qx
