// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <time.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/screen_wake.h"

namespace qx {

const Rgb kEgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
};

namespace {

MachineState& State() { return Machine::Get().state(); }

void Touch(MachineState& state) { NoteScreenChange(state); }

// Set by every store to the 640x350 plane; a drawing operation counts as
// activity only when it stored something, so that redrawing what is there
// writes nothing at all to the machine file.
bool g_stored = false;

void TouchIfStored(MachineState& state) {
  if (g_stored) {
    Touch(state);
    g_stored = false;
  }
}

void CheckColour(int colour) {
  if (colour < 0 || colour > 15) throw RunError(ErrorNo::kIllegalCall);
}

bool OnScreen(long long x, long long y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// A page of the machine file that is only read costs no write fault, so
// pixels that have their colour already are left unwritten.
void Plot(MachineState& state, long long x, long long y, int colour) {
  if (!OnScreen(x, y)) return;
  uint8_t& pixel = state.ega[y][x];
  if (pixel != colour) {
    pixel = static_cast<uint8_t>(colour);
    g_stored = true;
  }
}

constexpr int kBlock = 16;

// memset(pixels, colour, n), storing only the 16-byte blocks that change.
void FillChanged(uint8_t* pixels, int colour, int n) {
  const auto value = static_cast<uint8_t>(colour);
  uint8_t block[kBlock];
  std::memset(block, value, kBlock);
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    if (std::memcmp(pixels + i, block, kBlock) != 0) {
      std::memcpy(pixels + i, block, kBlock);
      g_stored = true;
    }
  }
  for (; i < n; ++i) {
    if (pixels[i] != value) {
      pixels[i] = value;
      g_stored = true;
    }
  }
}

// True when every byte is a colour 0..15; eight at a time.
bool AllColours(std::span<const uint8_t> colours) {
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= colours.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, colours.data() + i, 8);
    bits |= word;
  }
  for (; i < colours.size(); ++i) bits |= colours[i];
  return (bits & 0xF0F0F0F0F0F0F0F0u) == 0;
}

// memcpy(pixels, colours, n), storing only the 16-byte blocks that change.
void CopyChanged(uint8_t* pixels, const uint8_t* colours, int n) {
  if (std::memcmp(pixels, colours, n) == 0) return;  // the common case
  int i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    if (std::memcmp(pixels + i, colours + i, kBlock) != 0) {
      std::memcpy(pixels + i, colours + i, kBlock);
      g_stored = true;
    }
  }
  for (; i < n; ++i) {
    if (pixels[i] != colours[i]) {
      pixels[i] = colours[i];
      g_stored = true;
    }
  }
}

bool PatternBit(uint16_t pattern, long long step) {
  return (pattern >> (15 - step % 16)) & 1;
}

// Bresenham line in closed form: on the major axis step i, the minor axis has
// moved round(i * minor / major) (halves away from the start), which is the
// sequence the incremental form produces. Only the steps whose major
// coordinate is on the screen are visited, so far-off ends cost nothing.
void Line(MachineState& state, long long x1, long long y1, long long x2,
          long long y2, int colour, uint16_t pattern) {
  long long dx = x2 - x1, dy = y2 - y1;
  long long adx = std::llabs(dx), ady = std::llabs(dy);
  long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool x_major = adx >= ady;
  long long major = x_major ? adx : ady;
  long long minor = x_major ? ady : adx;
  long long start = x_major ? x1 : y1;
  long long step_sign = x_major ? sx : sy;
  long long limit = x_major ? kScreenWidth : kScreenHeight;
  // Steps i in [0, major] with 0 <= start + step_sign * i < limit.
  long long lo = 0, hi = major;
  if (step_sign > 0) {
    lo = std::max(lo, -start);
    hi = std::min(hi, limit - 1 - start);
  } else {
    lo = std::max(lo, start - (limit - 1));
    hi = std::min(hi, start);
  }
  for (long long i = lo; i <= hi; ++i) {
    if (!PatternBit(pattern, i)) continue;
    long long offset = minor == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    if (x_major) {
      Plot(state, x1 + sx * i, y1 + sy * offset, colour);
    } else {
      Plot(state, x1 + sx * offset, y1 + sy * i, colour);
    }
  }
}

// The flood fill works on bit masks of 64 pixels: which pixels of a word
// of a row are not of the border colour, read from the screen, and which
// of them the fill has visited. A row's visited bits belong to the current
// fill when the row's stamp is the fill's number, so nothing needs clearing
// between fills.
constexpr int kFillWords = kScreenWidth / 64;
static_assert(kScreenWidth % 64 == 0);

uint64_t g_fill_visited[kScreenHeight][kFillWords];
uint32_t g_fill_stamp[kScreenHeight];
uint32_t g_fill_number = 0;

struct Seed {
  int16_t x, y;
};

// The bits of the pixels from..to (0..63, both included).
uint64_t BitRange(int from, int to) {
  const uint64_t up_to =
      to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
  return up_to & ~((uint64_t{1} << from) - 1);
}

// Bit i set for each of the 64 pixels that is not of the border colour.
uint64_t NotBorder(const uint8_t* pixels, uint8_t border) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(border));
  uint64_t equal = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i chunk =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16 * i));
    const auto bits =
        static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted)));
    equal |= static_cast<uint64_t>(bits) << (16 * i);
  }
  return ~equal;
#else
  uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) bits |= uint64_t{pixels[i] != border} << i;
  return bits;
#endif
}

// The pixels of word w of row y that the fill may still enter. Only this
// fill changes the screen while it runs, and the pixels it painted are
// visited, so the screen's current colours say what is not border.
uint64_t OpenBits(const MachineState& state, int y, int w, uint8_t border) {
  uint64_t* visited = g_fill_visited[y];
  if (g_fill_stamp[y] != g_fill_number) {
    g_fill_stamp[y] = g_fill_number;
    std::fill(visited, visited + kFillWords, 0);
  }
  return NotBorder(&state.ega[y][64 * w], border) & ~visited[w];
}

}  // namespace

void LoadStandardDac(MachineState& state) {
  std::memset(state.dac, 0, sizeof state.dac);
  for (int i = 0; i < 16; ++i) {
    state.dac[i][0] = kEgaPalette[i].r >> 2;
    state.dac[i][1] = kEgaPalette[i].g >> 2;
    state.dac[i][2] = kEgaPalette[i].b >> 2;
  }
  for (int i = 16; i < 32; ++i) {
    uint8_t grey = static_cast<uint8_t>((i - 16) * 63 / 15);
    state.dac[i][0] = state.dac[i][1] = state.dac[i][2] = grey;
  }
}

void SetVideoMode(VideoMode mode, Picture picture) {
  MachineState& state = State();
  // Selecting the mode that is set and keeping the picture changes nothing
  // to be seen (the companions do that at every start).
  if (state.mode == mode && picture == Picture::kKeep) return;
  state.mode = mode;
  if (picture == Picture::kClear) {
    switch (mode) {
      case VideoMode::kText80x25:
        for (auto& row : state.text) {
          for (TextCell& cell : row) cell = TextCell{' ', 7, 0, 0};
        }
        break;
      case VideoMode::kEga640x350:
        std::memset(state.ega, 0, sizeof state.ega);
        break;
      case VideoMode::kVga320x200:
        std::memset(state.vga, 0, sizeof state.vga);
        LoadStandardDac(state);
        break;
    }
    // A fresh screen starts with the cursor home and the full text window.
    // Keeping the picture keeps the cursor too: the companions select the
    // mode that way, and the cursor they share is their parent's.
    state.cursor_row = 1;
    state.cursor_col = 1;
    state.pending_wrap = 0;
    state.window_top = 1;
    state.window_bottom = kTextRows;
  }
  Touch(state);
}

VideoMode CurrentVideoMode() { return State().mode; }

void PutPixel(int x, int y, int colour) {
  CheckColour(colour);
  MachineState& state = State();
  Plot(state, x, y, colour);
  TouchIfStored(state);
}

void PutPixels(int x, int y, std::span<const PixelOffset> offsets, int colour) {
  CheckColour(colour);
  MachineState& state = State();
  for (const PixelOffset& offset : offsets) {
    Plot(state, static_cast<long long>(x) + offset.dx,
         static_cast<long long>(y) + offset.dy, colour);
  }
  TouchIfStored(state);
}

int GetPixel(int x, int y) {
  if (!OnScreen(x, y)) return 0;
  return State().ega[y][x];
}

void DrawLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  CheckColour(colour);
  MachineState& state = State();
  Line(state, x1, y1, x2, y2, colour, pattern);
  TouchIfStored(state);
}

void FillRect(int x1, int y1, int x2, int y2, int colour) {
  CheckColour(colour);
  MachineState& state = State();
  int left = std::max(std::min(x1, x2), 0);
  int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  int top = std::max(std::min(y1, y2), 0);
  int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom && left <= right; ++y) {
    FillChanged(&state.ega[y][left], colour, right - left + 1);
  }
  TouchIfStored(state);
}

void PutPixelRow(int x, int y, std::span<const uint8_t> colours) {
  if (!AllColours(colours)) throw RunError(ErrorNo::kIllegalCall);
  MachineState& state = State();
  if (y >= 0 && y < kScreenHeight) {
    const long long left = std::max<long long>(x, 0);
    const long long right = std::min<long long>(
        static_cast<long long>(x) + static_cast<long long>(colours.size()),
        kScreenWidth);
    if (left < right) {
      CopyChanged(&state.ega[y][left], colours.data() + (left - x),
                  static_cast<int>(right - left));
    }
  }
  TouchIfStored(state);
}

void DrawRect(int x1, int y1, int x2, int y2, int colour) {
  CheckColour(colour);
  MachineState& state = State();
  Line(state, x1, y1, x2, y1, colour, 0xFFFF);
  Line(state, x1, y2, x2, y2, colour, 0xFFFF);
  Line(state, x1, y1, x1, y2, colour, 0xFFFF);
  Line(state, x2, y1, x2, y2, colour, 0xFFFF);
  TouchIfStored(state);
}

void FloodFill(int x, int y, int fill_colour, int border_colour) {
  CheckColour(fill_colour);
  CheckColour(border_colour);
  MachineState& state = State();
  if (!OnScreen(x, y) || state.ega[y][x] == border_colour) return;

  if (++g_fill_number == 0) {
    std::fill(std::begin(g_fill_stamp), std::end(g_fill_stamp), 0);
    g_fill_number = 1;
  }
  const auto border = static_cast<uint8_t>(border_colour);
  auto open = [&](int py, int w) { return OpenBits(state, py, w, border); };

  // Every pixel that is not of the border colour is visited once, whatever
  // colour it has, so a fill colour different from the border still reaches
  // the whole area. A seed is taken as the run of open pixels around it;
  // the runs of the rows above and below within it become seeds.
  static std::vector<Seed> seeds;
  seeds.clear();
  seeds.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    const int sy = seed.y;
    const int sw = seed.x / 64, sb = seed.x % 64;
    const uint64_t here = open(sy, sw);
    if (((here >> sb) & 1) == 0) continue;

    // The run's left end: the pixel after the nearest closed one below.
    int left = 0;
    for (int w = sw;; --w) {
      const uint64_t bits = w == sw ? here : open(sy, w);
      const uint64_t closed =
          ~bits & (w == sw ? BitRange(0, sb) : ~uint64_t{0});
      if (closed != 0) {
        left = 64 * w + (63 - std::countl_zero(closed)) + 1;
        break;
      }
      if (w == 0) break;
    }
    int right = kScreenWidth - 1;
    for (int w = sw; w < kFillWords; ++w) {
      const uint64_t bits = w == sw ? here : open(sy, w);
      const uint64_t closed =
          ~bits & (w == sw ? BitRange(sb, 63) : ~uint64_t{0});
      if (closed != 0) {
        right = 64 * w + std::countr_zero(closed) - 1;
        break;
      }
    }

    FillChanged(&state.ega[sy][left], fill_colour, right - left + 1);
    const int lw = left / 64, rw = right / 64;
    for (int w = lw; w <= rw; ++w) {
      g_fill_visited[sy][w] |=
          BitRange(w == lw ? left % 64 : 0, w == rw ? right % 64 : 63);
    }

    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      uint64_t carry = 0;  // the last pixel of the word before was open
      for (int w = lw; w <= rw; ++w) {
        const uint64_t bits = open(ny, w) & BitRange(w == lw ? left % 64 : 0,
                                                     w == rw ? right % 64 : 63);
        uint64_t starts = bits & ~((bits << 1) | carry);
        carry = bits >> 63;
        while (starts != 0) {
          const int b = std::countr_zero(starts);
          starts &= starts - 1;
          seeds.push_back(
              {static_cast<int16_t>(64 * w + b), static_cast<int16_t>(ny)});
        }
      }
    }
  }
  TouchIfStored(state);
}

namespace {

// One quadrant of the ellipse outline from (r, 0) to (0, ry) as a
// 4-connected path, in drawing order; mirrored into the other three it is a
// closed ring a fill cannot leave.
std::vector<PixelOffset> QuadrantPath(int radius) {
  const double rx = radius;
  const double ry = radius * 187.0 / 256.0;
  // Distance from the centre in units of the radii, to keep corners outside.
  auto reach = [&](int dx, int dy) {
    double nx = rx > 0 ? dx / rx : 0, ny = ry > 0 ? dy / ry : 0;
    return nx * nx + ny * ny;
  };
  std::vector<PixelOffset> path;
  int px = radius, py = 0;
  path.push_back({px, py});
  const int samples = 8 * (radius + 1);
  for (int k = 1; k <= samples; ++k) {
    double angle = (M_PI / 2) * k / samples;
    int tx = static_cast<int>(std::lround(rx * std::cos(angle)));
    int ty = static_cast<int>(std::lround(ry * std::sin(angle)));
    while (px != tx || py != ty) {
      if (px != tx && py != ty) {
        // Of the two 4-connected steps take the one further out.
        if (reach(tx, py) >= reach(px, ty)) {
          px = tx > px ? px + 1 : px - 1;
        } else {
          py = ty > py ? py + 1 : py - 1;
        }
      } else if (px != tx) {
        px = tx > px ? px + 1 : px - 1;
      } else {
        py = ty > py ? py + 1 : py - 1;
      }
      path.push_back({px, py});
    }
  }
  return path;
}

}  // namespace

void DrawEllipse(int cx, int cy, int radius, int colour) {
  CheckColour(colour);
  MachineState& state = State();
  // Radii are bounded so that the walk round the outline stays short; no
  // picture comes near the bound.
  constexpr int kLargestRadius = 1 << 16;
  radius = radius < 0 ? (radius < -kLargestRadius ? kLargestRadius : -radius)
                      : std::min(radius, kLargestRadius);
  auto plot4 = [&](int dx, int dy) {
    Plot(state, static_cast<long long>(cx) + dx,
         static_cast<long long>(cy) + dy, colour);
    Plot(state, static_cast<long long>(cx) - dx,
         static_cast<long long>(cy) + dy, colour);
    Plot(state, static_cast<long long>(cx) + dx,
         static_cast<long long>(cy) - dy, colour);
    Plot(state, static_cast<long long>(cx) - dx,
         static_cast<long long>(cy) - dy, colour);
  };
  // The outline depends on the radius alone; a board of pieces draws the
  // same one again and again, so the last radius's is kept.
  static int kept_radius = -1;
  static std::vector<PixelOffset> quadrant;
  if (radius != kept_radius) {
    quadrant = QuadrantPath(radius);
    kept_radius = radius;
  }
  for (const PixelOffset& step : quadrant) plot4(step.dx, step.dy);
  TouchIfStored(state);
}

uint8_t* VgaMemory() { return State().vga; }

void VgaMemoryWritten() { Touch(State()); }

void SetDacRegister(int index, int red, int green, int blue) {
  MachineState& state = State();
  uint8_t* entry = state.dac[index & 0xFF];
  entry[0] = static_cast<uint8_t>(red & 0x3F);
  entry[1] = static_cast<uint8_t>(green & 0x3F);
  entry[2] = static_cast<uint8_t>(blue & 0x3F);
  Touch(state);
}

void GetDacRegister(int index, int& red, int& green, int& blue) {
  const uint8_t* entry = State().dac[index & 0xFF];
  red = entry[0];
  green = entry[1];
  blue = entry[2];
}

void VgaVerticalLine(int x, int y1, int y2, int colour) {
  if (x < 0 || x >= kVgaWidth) return;
  MachineState& state = State();
  int top = std::max(std::min(y1, y2), 0);
  int bottom = std::min(std::max(y1, y2), kVgaHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    state.vga[y * kVgaWidth + x] = static_cast<uint8_t>(colour);
  }
  Touch(state);
}

void WaitRetrace() {
  Machine& machine = Machine::Get();
  MachineState& state = machine.state();
  constexpr long long kFrameNs = 1000000000LL / 70;
  if (state.virtual_time) {
    state.virtual_seconds += 1.0 / 70;
    if (state.virtual_seconds >= 86400) state.virtual_seconds -= 86400;
  } else {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
    long long next = (ns / kFrameNs + 1) * kFrameNs;
    timespec until{static_cast<time_t>(next / 1000000000LL),
                   static_cast<long>(next % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) ==
           EINTR) {
    }
  }
  __atomic_add_fetch(&state.retrace_count, 1, __ATOMIC_RELAXED);
  machine.Pump();
}

}  // namespace qx
