// Integer helpers of the run: column arithmetic that wraps instead of overflowing, and the
// truncation of smooth positions that saturates instead of being undefined.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace glyphrun::RunMath {

[[nodiscard]] inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
[[nodiscard]] inline int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
[[nodiscard]] inline int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// One cell from `from` toward `to` (none when equal), as a walk steps.
[[nodiscard]] inline int32_t StepToward(int32_t from, int32_t to) {
  if (from == to) return from;
  return Add(from, to > from ? 1 : -1);
}
// Towards zero; out-of-range values keep to the int limits.
[[nodiscard]] inline int32_t Truncate(float v) {
  return v >= 0 ? engine::Mathf::FloorToInt(v) : engine::Mathf::CeilToInt(v);
}

}  // namespace glyphrun::RunMath
