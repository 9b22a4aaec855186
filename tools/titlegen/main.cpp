// SPDX-License-Identifier: GPL-3.0-or-later
// Generates the title picture files quorax.pal and quorax.pic: a night-blue
// sky over a chessboard floor in perspective, and the lettering "QUORAX",
// whose body, highlight and core use palette entries 124, 123 and 125 (the
// ones the start-up program's glow pulses) with black outlines in entry 122.
//
// Usage: qxtitlegen OUTPUT_DIR

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "platform/run_error.h"
#include "platform/video.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Palette layout.
constexpr int kSkyFirst = 16;  // 64 shades, top to horizon
constexpr int kSkyShades = 64;
constexpr int kLightFirst = 80;  // 16 shades of the light squares, near to far
constexpr int kDarkFirst = 96;   // 16 shades of the dark squares
constexpr int kFloorShades = 16;
constexpr int kFloorEdge = 112;  // the board's rim
constexpr int kOutline = 122;    // black outline of the lettering
constexpr int kHighlight = 123;  // upper edge of the strokes
constexpr int kBody = 124;       // stroke body
constexpr int kCore = 125;       // centre line of the strokes
constexpr int kHaloFirst = 126;  // 16 steps of a static red halo, inner first
constexpr int kHaloShades = 16;
constexpr int kStarFirst = 142;  // 8 star brightnesses
constexpr int kSubtitle = 150;   // the line under the lettering
constexpr int kSubtitleShadow = 151;

struct Rgb {
  int r, g, b;
};

int Clamp6(double v) {
  return std::clamp(static_cast<int>(std::lround(v)), 0, 63);
}

std::array<Rgb, 256> MakePalette() {
  std::array<Rgb, 256> pal{};
  // Entries 0..15: the usual 16 colours in 6-bit form.
  for (int i = 0; i < 16; ++i) {
    const qx::Rgb& c = qx::kEgaPalette[i];
    pal[i] = {c.r >> 2, c.g >> 2, c.b >> 2};
  }
  for (int i = 0; i < kSkyShades; ++i) {
    const double t = i / double(kSkyShades - 1);  // 0 top, 1 horizon
    pal[kSkyFirst + i] = {Clamp6(2 + 10 * t * t), Clamp6(1 + 12 * t),
                          Clamp6(10 + 26 * t)};
  }
  for (int i = 0; i < kFloorShades; ++i) {
    const double fade = 1.0 - i / double(kFloorShades);  // near squares bright
    pal[kLightFirst + i] = {Clamp6(8 + 38 * fade), Clamp6(10 + 40 * fade),
                            Clamp6(24 + 36 * fade)};
    pal[kDarkFirst + i] = {Clamp6(3 + 9 * fade), Clamp6(4 + 12 * fade),
                           Clamp6(14 + 20 * fade)};
  }
  pal[kFloorEdge] = {30, 24, 8};
  pal[kOutline] = {0, 0, 0};
  pal[kHighlight] = {40, 0, 0};
  pal[kBody] = {30, 0, 0};
  pal[kCore] = {20, 0, 0};  // shown before the glow starts
  for (int i = 0; i < kHaloShades; ++i) {
    const double t = 1.0 - i / double(kHaloShades);
    pal[kHaloFirst + i] = {Clamp6(4 + 26 * t), Clamp6(2 + 4 * t * t),
                           Clamp6(14 * (1 - t) + 4)};
  }
  for (int i = 0; i < 8; ++i) {
    const int v = 24 + 5 * i;
    pal[kStarFirst + i] = {v, v, Clamp6(v + 6)};
  }
  pal[kSubtitle] = {63, 52, 20};
  pal[kSubtitleShadow] = {6, 4, 2};
  return pal;
}

// --- the lettering: letters as polylines, coloured by distance to them

struct Vec {
  double x, y;
};

struct Segment {
  Vec a, b;
};

using Strokes = std::vector<Segment>;

void AddLine(Strokes& s, double x1, double y1, double x2, double y2) {
  s.push_back({{x1, y1}, {x2, y2}});
}

// An elliptic arc from angle a0 to a1 (degrees, 0 right, 90 down).
void AddArc(Strokes& s, double cx, double cy, double rx, double ry, double a0,
            double a1) {
  const int n = 48;
  Vec prev{};
  for (int i = 0; i <= n; ++i) {
    const double t = (a0 + (a1 - a0) * i / n) * std::numbers::pi / 180.0;
    const Vec p{cx + rx * std::cos(t), cy + ry * std::sin(t)};
    if (i > 0) s.push_back({prev, p});
    prev = p;
  }
}

// Letter cells are 36 by 48 units with the origin at the top-left.
Strokes Letter(char c, double ox, double oy) {
  Strokes s;
  auto line = [&](double x1, double y1, double x2, double y2) {
    AddLine(s, ox + x1, oy + y1, ox + x2, oy + y2);
  };
  auto arc = [&](double cx, double cy, double rx, double ry, double a0,
                 double a1) { AddArc(s, ox + cx, oy + cy, rx, ry, a0, a1); };
  switch (c) {
    case 'Q':
      arc(18, 24, 16, 22, 0, 360);
      line(22, 34, 36, 50);
      break;
    case 'U':
      line(2, 0, 2, 30);
      line(34, 0, 34, 30);
      arc(18, 30, 16, 18, 0, 180);
      break;
    case 'O':
      arc(18, 24, 16, 22, 0, 360);
      break;
    case 'R':
      line(2, 0, 2, 48);
      line(2, 0, 20, 0);
      line(2, 24, 20, 24);
      arc(20, 12, 13, 12, -90, 90);
      line(18, 24, 34, 48);
      break;
    case 'A':
      line(1, 48, 18, 0);
      line(18, 0, 35, 48);
      line(8, 32, 28, 32);
      break;
    case 'X':
      line(2, 0, 34, 48);
      line(34, 0, 2, 48);
      break;
  }
  return s;
}

// The point of the segment closest to p.
Vec ClosestPoint(Vec p, const Segment& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return {s.a.x + t * dx, s.a.y + t * dy};
}

// The nearest stroke: its distance and the signed offset across it (negative
// above the stroke's centre line), for the highlight.
struct Nearest {
  double distance = 1e9;
  double above = 0;
};

Nearest NearestStroke(Vec p, const Strokes& strokes) {
  Nearest n;
  for (const Segment& s : strokes) {
    const Vec c = ClosestPoint(p, s);
    const double ex = c.x - p.x, ey = c.y - p.y;
    const double d = std::sqrt(ex * ex + ey * ey);
    if (d < n.distance) {
      n.distance = d;
      n.above = p.y - c.y;
    }
  }
  return n;
}

// --- the subtitle: a small 5x7 font for the letters it needs

struct Glyph5x7 {
  char c;
  uint8_t rows[7];  // bit 4 leftmost
};

constexpr Glyph5x7 kSmallFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
};

const Glyph5x7* SmallGlyph(char c) {
  for (const Glyph5x7& g : kSmallFont) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

class Picture {
 public:
  Picture() : pixels_(kWidth * kHeight, 0) {}
  void Set(int x, int y, uint8_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
      pixels_[y * kWidth + x] = colour;
  }
  uint8_t Get(int x, int y) const { return pixels_[y * kWidth + x]; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> pixels_;
};

constexpr int kHorizon = 128;

void DrawSky(Picture& pic) {
  for (int y = 0; y < kHorizon; ++y) {
    const int shade = y * (kSkyShades - 1) / (kHorizon - 1);
    for (int x = 0; x < kWidth; ++x) pic.Set(x, y, kSkyFirst + shade);
  }
  uint32_t seed = 0x2545F491u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 90; ++i) {
    const int x = static_cast<int>(next() % kWidth);
    const int y = static_cast<int>(next() % (kHorizon - 20));
    pic.Set(x, y, kStarFirst + next() % 8);
  }
}

// A chessboard floor in perspective: eight squares across with a golden
// rim, the near edge at the bottom, seen from above so the far side rises
// towards the horizon.
void DrawFloor(Picture& pic) {
  const double eye = 60.0;  // height of the eye above the floor
  const double focal = 150.0;
  const double square = 40.0;
  const double near = 170.0;  // distance of the board's near edge
  for (int y = kHorizon; y < kHeight; ++y) {
    const double dy = y - kHorizon + 0.5;
    const double z = eye * focal / dy;  // distance into the scene
    const int shade =
        std::clamp(static_cast<int>((z - near) / 20), 0, kFloorShades - 1);
    for (int x = 0; x < kWidth; ++x) {
      const double u =
          (x - kWidth / 2.0 + 0.5) * z / focal / square + 4;  // files
      const double v = (z - near) / square;                   // ranks
      uint8_t colour;
      if (u >= 0 && u < 8 && v >= 0 && v < 8) {
        const bool light = (static_cast<int>(u) + static_cast<int>(v)) % 2 == 0;
        colour = (light ? kLightFirst : kDarkFirst) + shade;
      } else if (u >= -0.15 && u < 8.15 && v >= -0.15 && v < 8.15) {
        colour = kFloorEdge;
      } else {
        colour = kSkyFirst + kSkyShades - 1 -
                 std::min(kSkyShades - 1, (y - kHorizon) / 2);
      }
      pic.Set(x, y, colour);
    }
  }
}

void DrawLettering(Picture& pic) {
  const char* word = "QUORAX";
  const double cell = 36, gap = 14, height = 48;
  const double total = 6 * cell + 5 * gap;
  const double ox = (kWidth - total) / 2, oy = 28;
  Strokes strokes;
  for (int i = 0; word[i]; ++i) {
    Strokes letter = Letter(word[i], ox + i * (cell + gap), oy);
    strokes.insert(strokes.end(), letter.begin(), letter.end());
  }
  const double body = 4.2, outline = 5.6, halo = 12.0;
  for (int y = 0; y < kHeight; ++y) {
    if (y < oy - halo - 2 || y > oy + height + halo + 4) continue;
    for (int x = 0; x < kWidth; ++x) {
      const Nearest n = NearestStroke({x + 0.5, y + 0.5}, strokes);
      if (n.distance < 1.3) {
        pic.Set(x, y, kCore);
      } else if (n.distance < body) {
        pic.Set(x, y, n.above < -1.5 ? kHighlight : kBody);
      } else if (n.distance < outline) {
        pic.Set(x, y, kOutline);
      } else if (n.distance < halo) {
        // Only over the sky and its stars: the halo fades with the distance.
        const uint8_t under = pic.Get(x, y);
        if ((under >= kSkyFirst && under < kSkyFirst + kSkyShades) ||
            (under >= kStarFirst && under < kStarFirst + 8)) {
          const double t = (n.distance - outline) / (halo - outline);
          pic.Set(x, y,
                  kHaloFirst + std::min(kHaloShades - 1,
                                        static_cast<int>(t * kHaloShades)));
        }
      }
    }
  }
}

// One pixel of the small font, doubled: the 2x2 block from (x, y).
void SetBlock2x2(Picture& pic, int x, int y, uint8_t colour) {
  for (int k = 0; k < 4; ++k) pic.Set(x + (k & 1), y + (k >> 1), colour);
}

void DrawSubtitle(Picture& pic, const std::string& text, int y) {
  const int advance = 12;  // 5 doubled columns and 2 blank ones
  const int width = static_cast<int>(text.size()) * advance - 2;
  const int x0 = (kWidth - width) / 2;
  for (int pass = 0; pass < 2; ++pass) {  // the shadow first, then the letters
    for (size_t i = 0; i < text.size(); ++i) {
      const Glyph5x7* g = SmallGlyph(text[i]);
      if (!g) continue;
      for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
          if (!(g->rows[r] & (0x10 >> c))) continue;
          const int px = x0 + static_cast<int>(i) * advance + 2 * c;
          const int py = y + 2 * r;
          if (pass == 0) {
            SetBlock2x2(pic, px + 1, py + 1, kSubtitleShadow);
          } else {
            SetBlock2x2(pic, px, py, kSubtitle);
          }
        }
      }
    }
  }
}

bool WritePalette(const std::string& path, const std::array<Rgb, 256>& pal) {
  std::ofstream out(path, std::ios::binary);
  for (const Rgb& c : pal) {
    out << qx::NumberLine(c.r + 256.0 * c.g + 65536.0 * c.b) << "\r\n";
  }
  return static_cast<bool>(out.flush());
}

// The header names A000:0000 and 64000 bytes; byte 0 is the usual 0xFD.
bool WritePicture(const std::string& path, const Picture& pic) {
  std::ofstream out(path, std::ios::binary);
  const uint8_t header[7] = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0xFA};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(pic.pixels().data()),
            static_cast<std::streamsize>(pic.pixels().size()));
  return static_cast<bool>(out.flush());
}

int Main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qxtitlegen OUTPUT_DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  Picture pic;
  DrawSky(pic);
  DrawFloor(pic);
  DrawLettering(pic);
  DrawSubtitle(pic, "FERNSCHACH PER POST", 92);
  if (!WritePalette(dir + "/quorax.pal", MakePalette()) ||
      !WritePicture(dir + "/quorax.pic", pic)) {
    std::cerr << "qxtitlegen: cannot write the title files in " << dir << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
