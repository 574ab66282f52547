// Grid fitting. Pixel ratios are single-precision, as the fitting has always computed them.
#include "render/grid/AsciiSizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quorwell {

namespace {

// Picks a cell size and grid for a screen, either from a list of fonts or by working out an ideal
// cell. FindBestSizes runs FitFont on each listed size, which calls FitDimension once per axis,
// and keeps the best Result. FindIdealSizes settles rows and cell height first, then derives the
// width from that height and tries it with ChooseAxis. On each axis, cutting off part of an extra
// cell competes with leaving empty pixels, both scored in fractions of a cell.
std::u16string Num(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// One axis of FindIdealSizes: clip one more cell or pad, for a given cell size.
struct AxisChoice {
  int cells;
  float error;
};
AxisChoice ChooseAxis(int cellSize, int screenSize, float maxClip) {
  const float q = static_cast<float>(screenSize) / static_cast<float>(cellSize);
  const int clipCells = static_cast<int>(std::ceil(q));
  const float cut = static_cast<float>(cellSize * clipCells - screenSize) / static_cast<float>(cellSize);
  const float clipError = cut * 0.5f / maxClip;
  const int padCells = static_cast<int>(std::floor(q));
  const float padError = static_cast<float>(screenSize - cellSize * padCells) / static_cast<float>(cellSize);
  // A tie goes to padding: cells of 16 on 1000 pixels with maxClip 0.5 give 0.5 for 63 clipped
  // cells and 0.5 for 62 padded ones, so 62 is returned. An exact fit also ends up here as padding
  // 0.
  if (cut <= maxClip && clipError < padError) return {clipCells, clipError};
  return {padCells, padError};
}

}  // namespace

int AsciiSizer::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

AsciiSizer::Attempt AsciiSizer::FitDimension(int fontSize, int screenSize, int maxGrid,
                                             float maxClipPixelPercent) {
  const float q = static_cast<float>(screenSize) / static_cast<float>(fontSize);
  const int lo = Clamp(static_cast<int>(std::floor(q)), 1, maxGrid);
  const int hi = Clamp(static_cast<int>(std::ceil(q)), 1, maxGrid);

  const int padding = screenSize - lo * fontSize;
  const float padError = static_cast<float>(padding) / static_cast<float>(fontSize);

  const int overflow = hi * fontSize - screenSize;
  const float cut = static_cast<float>(overflow) / static_cast<float>(fontSize);
  // Scaled so that a clip at the allowed limit costs 0.5, the same as half a cell of padding. Size
  // 10 on 97 pixels with limit 0.5 scores 0.3 for 10 cells against 0.7 for 9, so 10 cells win with
  // padding -3.
  const float clipError = cut * 0.5f / maxClipPixelPercent;

  // A negative padError means not even one cell fits, so the single cell is cut whatever the
  // limit. The cut >= 0 test matters when maxGrid caps both counts: the overflow is then negative,
  // and its negative error would otherwise beat the padding.
  if (padError < 0 || (cut >= 0 && cut <= maxClipPixelPercent && clipError < padError)) {
    return {fontSize, hi, -overflow, clipError};
  }
  return {fontSize, lo, padding, padError};
}

AsciiSizer::Result AsciiSizer::FitFont(Size fontSize, int screenWidth, int screenHeight, int maxColumnCount,
                                       int maxRowCount, float maxClipPixelPercentX,
                                       float maxClipPixelPercentY) {
  const Attempt x = FitDimension(fontSize.width, screenWidth, maxColumnCount, maxClipPixelPercentX);
  const Attempt y = FitDimension(fontSize.height, screenHeight, maxRowCount, maxClipPixelPercentY);
  Result r;
  r.fontIndex = -1;
  r.fontSize = fontSize;
  r.idealFontSize = fontSize;
  r.gridSize = Size(x.gridSize, y.gridSize);
  r.padding = Size(x.padding, y.padding);
  r.errorX = x.error;
  r.errorY = y.error;
  return r;
}

AsciiSizer::Result AsciiSizer::FindBestSizes(const std::vector<Size>& availableFontSizes, int screenWidth,
                                             int screenHeight, int minColumnCount, int maxColumnCount,
                                             int minRowCount, int maxRowCount, float maxClipPixelPercentX,
                                             float maxClipPixelPercentY) {
  if (availableFontSizes.empty()) {
    throw ArgumentError("AsciiSizer::FindBestSizes() requires a list of available font sizes.");
  }
  Result best;
  best.fontIndex = 0;
  best.errorX = 999;
  best.errorY = 999;
  for (size_t i = 0; i < availableFontSizes.size(); ++i) {
    Result r = FitFont(availableFontSizes[i], screenWidth, screenHeight, maxColumnCount, maxRowCount,
                       maxClipPixelPercentX, maxClipPixelPercentY);
    const bool meetsMinimums = r.gridSize.height >= minRowCount && r.gridSize.width >= minColumnCount;
    const bool better = meetsMinimums && r.errorX + r.errorY < best.errorX + best.errorY;
    // While the best so far is short of a minimum, a larger count on that axis wins regardless of
    // error. A font meeting both minimums therefore replaces one that does not, and after that
    // only a strictly lower error sum can win, so ties keep the earlier font.
    const bool moreColumns = best.gridSize.width < minColumnCount && r.gridSize.width > best.gridSize.width;
    const bool moreRows = best.gridSize.height < minRowCount && r.gridSize.height > best.gridSize.height;
    if (better || moreColumns || moreRows) {
      r.fontIndex = static_cast<int>(i);
      best = r;
    }
  }
  // Without a cap, padding or clipping stays within one cell, so more than that means a maximum
  // count stopped the grid early.
  best.warning = std::abs(best.padding.width) > best.fontSize.width ||
                 std::abs(best.padding.height) > best.fontSize.height;
  best.message = u"Selecting font " + Num(best.fontSize.width) + u"x" + Num(best.fontSize.height) +
                 u". Grid size = " + Num(best.gridSize.width) + u"x" + Num(best.gridSize.height) +
                 u". Padding = " + Num(best.padding.width) + u"," + Num(best.padding.height);
  return best;
}

AsciiSizer::Result AsciiSizer::FindIdealSizes(int screenWidth, int screenHeight, int preferredRowCount,
                                              int minRowCount, int maxRowCount, int maxColumnCount,
                                              float idealFontWidthDividedByHeight, float maxClipPixelPercentX,
                                              float maxClipPixelPercentY) {
  if (!(1 <= minRowCount && minRowCount <= preferredRowCount && preferredRowCount <= maxRowCount)) {
    throw ArgumentError("invalid preferredRowCount, minRowCount and maxRowCount arguments.");
  }

  // Row counts outward from the preferred one, the larger side first.
  std::vector<int> order{preferredRowCount};
  // For preferred 30 in the range 28 to 31 the order is 30, 31, 29, 28. The strict comparison
  // below keeps the earlier entry on a tie, so this order decides between equal errors.
  for (int step = 1; static_cast<int>(order.size()) < maxRowCount - minRowCount + 1; ++step) {
    if (preferredRowCount + step <= maxRowCount) order.push_back(preferredRowCount + step);
    if (preferredRowCount - step >= minRowCount) order.push_back(preferredRowCount - step);
  }

  int bestRows = 0;
  int bestHeight = 0;
  float bestErrorY = 999;
  for (int rows : order) {
    // Here the row count is fixed and the cell height is rounded. For 1080 pixels and 32 rows,
    // height 34 cuts 8 pixels (0.235 of a cell) and height 33 leaves 24 (0.727), so with limit 0.5
    // clipping wins.
    const float b = static_cast<float>(screenHeight) / static_cast<float>(rows);
    const int clipHeight = static_cast<int>(std::ceil(b));
    const float cut = static_cast<float>(rows * clipHeight - screenHeight) / static_cast<float>(clipHeight);
    const float clipError = cut * 0.5f / maxClipPixelPercentY;
    const int padHeight = static_cast<int>(std::floor(b));
    const float padError =
        static_cast<float>(screenHeight - rows * padHeight) / static_cast<float>(padHeight);
    const bool clip = cut <= maxClipPixelPercentY && clipError < padError;
    const float error = clip ? clipError : padError;
    if (error < bestErrorY) {
      bestErrorY = error;
      bestRows = rows;
      bestHeight = clip ? clipHeight : padHeight;
    }
  }

  const float w = static_cast<float>(bestHeight) * idealFontWidthDividedByHeight;
  const int base = static_cast<int>(std::floor(w));
  const int nearest = static_cast<int>(std::nearbyint(w));
  int bestWidth = 0;
  int bestColumns = 0;
  float bestErrorX = 999;
  bool found = false;
  for (int candidate : {base, base + 1}) {
    // The second width is tried only when w lies well between two integers: 16.4 tries 16 and 17,
    // while 16.2 tries 16 alone.
    if (candidate != nearest && !(std::fabs(static_cast<float>(candidate) - w) < 0.65f)) continue;
    // ChooseAxis divides by the width. If no candidate passes, the result has width 0, no columns
    // and errorX 999.
    if (candidate <= 0) continue;
    const AxisChoice c = ChooseAxis(candidate, screenWidth, maxClipPixelPercentX);
    if (!found || c.error < bestErrorX) {
      found = true;
      bestErrorX = c.error;
      bestWidth = candidate;
      bestColumns = c.cells;
    }
  }

  Result r;
  r.fontIndex = -1;
  r.fontSize = Size(bestWidth, bestHeight);
  r.idealFontSize = r.fontSize;
  // The cap is applied after the width is chosen: the padding uses the capped count, while errorX
  // still belongs to the uncapped one.
  const int columns = std::min(maxColumnCount, bestColumns);
  r.gridSize = Size(columns, bestRows);
  r.padding = Size(screenWidth - columns * bestWidth, screenHeight - bestRows * bestHeight);
  r.errorX = bestErrorX;
  r.errorY = bestErrorY;
  r.message = u". Grid size = " + Num(columns) + u"x" + Num(bestRows) + u". Padding = " +
              Num(r.padding.width) + u"," + Num(r.padding.height);
  r.warning = false;
  return r;
}

}  // namespace quorwell
