// A small integer position of the level grid: column, height and depth row.
#pragma once

#include <cstdint>

namespace glyphrun {

struct IntPosition {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  IntPosition() = default;
  IntPosition(int32_t xValue, int32_t yValue, int32_t zValue) : x(xValue), y(yValue), z(zValue) {}
  friend bool operator==(const IntPosition&, const IntPosition&) = default;
};

}  // namespace glyphrun
