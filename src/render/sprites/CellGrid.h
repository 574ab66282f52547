// A rectangle of values indexed [x][y] (column by column), as sprite pages keep their glyphs
// and colours. Access outside the rectangle throws instead of reading past the end.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Errors.h"

namespace glyphrun {

template <class T>
class CellGrid {
 public:
  CellGrid() = default;
  // Negative sizes count as 0.
  CellGrid(int width, int height, const T& fill)
      : width_(width > 0 ? width : 0),
        height_(height > 0 ? height : 0),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  [[nodiscard]] const T& At(int x, int y) const { return cells_[Index(x, y)]; }
  [[nodiscard]] T& At(int x, int y) { return cells_[Index(x, y)]; }

  friend bool operator==(const CellGrid& a, const CellGrid& b) = default;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    if (!Contains(x, y)) throw engine::IndexOutOfRangeError();
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<T> cells_;
};

}  // namespace glyphrun
