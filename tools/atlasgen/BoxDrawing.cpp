// Lines of box-drawing characters: each arm (up, right, down, left) is none, single or
// double; doubles run as two lines that stop where the crossing lines are.
#include "atlasgen/BoxDrawing.h"

#include <algorithm>

namespace atlasgen {

void Cell::Fill(int x0, int y0, int x1, int y1, uint8_t value) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint8_t& v = coverage[static_cast<size_t>(y) * width + x];
      v = std::max(v, value);
    }
  }
}

namespace {

struct Arms {
  char16_t c;
  uint8_t up, right, down, left;
};

constexpr Arms BOXES[] = {
    {0x2500, 0, 1, 0, 1}, {0x2502, 1, 0, 1, 0}, {0x250C, 0, 1, 1, 0}, {0x2510, 0, 0, 1, 1},
    {0x2514, 1, 1, 0, 0}, {0x2518, 1, 0, 0, 1}, {0x251C, 1, 1, 1, 0}, {0x2524, 1, 0, 1, 1},
    {0x252C, 0, 1, 1, 1}, {0x2534, 1, 1, 0, 1}, {0x253C, 1, 1, 1, 1}, {0x2550, 0, 2, 0, 2},
    {0x2551, 2, 0, 2, 0}, {0x2552, 0, 2, 1, 0}, {0x2553, 0, 1, 2, 0}, {0x2554, 0, 2, 2, 0},
    {0x2555, 0, 0, 1, 2}, {0x2556, 0, 0, 2, 1}, {0x2557, 0, 0, 2, 2}, {0x2558, 1, 2, 0, 0},
    {0x2559, 2, 1, 0, 0}, {0x255A, 2, 2, 0, 0}, {0x255B, 1, 0, 0, 2}, {0x255C, 2, 0, 0, 1},
    {0x255D, 2, 0, 0, 2}, {0x255E, 1, 2, 1, 0}, {0x255F, 2, 1, 2, 0}, {0x2560, 2, 2, 2, 0},
    {0x2561, 1, 0, 1, 2}, {0x2562, 2, 0, 2, 1}, {0x2563, 2, 0, 2, 2}, {0x2564, 0, 2, 1, 2},
    {0x2565, 0, 1, 2, 1}, {0x2566, 0, 2, 2, 2}, {0x2567, 1, 2, 0, 2}, {0x2568, 2, 1, 0, 1},
    {0x2569, 2, 2, 0, 2}, {0x256A, 1, 2, 1, 2}, {0x256B, 2, 1, 2, 1}, {0x256C, 2, 2, 2, 2},
};

// Where an arm's line starts, as an offset from the centre toward the arm (negative: it
// reaches back past the centre). `nearArm` and `farArm` are the crossing arms on the
// line's own side and on the other side; `opposite` is the arm straight across.
int SingleStart(uint8_t nearArm, uint8_t farArm, uint8_t opposite, int gap) {
  if (nearArm == 2 && farArm == 2) return opposite ? -gap : gap;  // through a double, or stop at it
  if (nearArm == 2 || farArm == 2) return -gap;                   // corner of a double
  return 0;
}

int DoubleStart(uint8_t nearArm, uint8_t farArm, int gap) {
  if (nearArm == 2) return gap;
  if (nearArm == 1) return 0;
  return farArm == 2 ? -gap : 0;
}

void DrawArms(const Arms& a, Cell& cell, bool bold) {
  const int w = cell.width, h = cell.height;
  const int t = std::max(1, w / 12) + (bold ? std::max(1, w / 12) : 0);
  const int cx = (w - t) / 2;  // left column of the vertical centre line
  const int cy = (h - t) / 2;  // top row of the horizontal centre line
  const int gap = std::max(2, w / 6);

  auto horizontal = [&](uint8_t weight, bool right) {
    const uint8_t opposite = right ? a.left : a.right;
    auto span = [&](int start, int y) {
      if (right)
        cell.Fill(cx + start, y, w, y + t, 255);
      else
        cell.Fill(0, y, cx + t - start, y + t, 255);
    };
    if (weight == 1) span(SingleStart(a.up, a.down, opposite, gap), cy);
    if (weight == 2) {
      span(DoubleStart(a.up, a.down, gap), cy - gap);
      span(DoubleStart(a.down, a.up, gap), cy + gap);
    }
  };
  auto vertical = [&](uint8_t weight, bool down) {
    const uint8_t opposite = down ? a.up : a.down;
    auto span = [&](int start, int x) {
      if (down)
        cell.Fill(x, cy + start, x + t, h, 255);
      else
        cell.Fill(x, 0, x + t, cy + t - start, 255);
    };
    if (weight == 1) span(SingleStart(a.left, a.right, opposite, gap), cx);
    if (weight == 2) {
      span(DoubleStart(a.left, a.right, gap), cx - gap);
      span(DoubleStart(a.right, a.left, gap), cx + gap);
    }
  };
  horizontal(a.right, true);
  horizontal(a.left, false);
  vertical(a.down, true);
  vertical(a.up, false);
}

}  // namespace

bool DrawBoxCharacter(char16_t c, Cell& cell, bool bold) {
  for (const Arms& a : BOXES) {
    if (a.c == c) {
      DrawArms(a, cell, bold);
      return true;
    }
  }
  const int w = cell.width, h = cell.height;
  switch (c) {
    case 0x2588:
      cell.Fill(0, 0, w, h, 255);
      return true;  // full block
    case 0x2584:
      cell.Fill(0, h / 2, w, h, 255);
      return true;  // lower half
    case 0x2580:
      cell.Fill(0, 0, w, h / 2, 255);
      return true;  // upper half
    case 0x258C:
      cell.Fill(0, 0, w / 2, h, 255);
      return true;  // left half
    case 0x2590:
      cell.Fill(w / 2, 0, w, h, 255);
      return true;  // right half
    case 0x2591:
      cell.Fill(0, 0, w, h, 64);
      return true;  // light shade
    case 0x2592:
      cell.Fill(0, 0, w, h, 128);
      return true;  // medium shade
    case 0x2593:
      cell.Fill(0, 0, w, h, 192);
      return true;  // dark shade
    case 0x250A: {  // quadruple dash vertical
      const int t = std::max(1, w / 12) + (bold ? std::max(1, w / 12) : 0);
      const int x = (w - t) / 2;
      for (int k = 0; k < 4; ++k) cell.Fill(x, k * h / 4 + h / 16, x + t, (k + 1) * h / 4 - h / 16, 255);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace atlasgen
