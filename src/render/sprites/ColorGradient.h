// A colour ramp of keys at positions 0-1, blended linearly between neighbours; positions
// outside the keys take the end colours.
#pragma once

#include <utility>
#include <vector>

#include "engine/Math.h"

namespace glyphrun {

class ColorGradient {
 public:
  struct Key {
    float position = 0;
    engine::Color color;
  };

  ColorGradient() = default;
  // Keys in rising position order.
  explicit ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // Transparent black without keys.
  [[nodiscard]] engine::Color Evaluate(float t) const {
    if (keys_.empty()) return {};
    if (!(t > keys_.front().position)) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
      const Key& b = keys_[i];
      if (t > b.position) continue;
      const Key& a = keys_[i - 1];
      const float span = b.position - a.position;
      const float f = span > 0 ? (t - a.position) / span : 1.0f;
      return engine::Color::LerpUnclamped(a.color, b.color, f);
    }
    return keys_.back().color;
  }

  [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace glyphrun
