// In-place shuffling of a list with a generator of its own (Fisher-Yates from the end).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace glyphrun {

class ListExtensions {
 public:
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    engine::IRandom& generator = rng();
    for (size_t n = list.size(); n > 1; --n) {
      const auto k = static_cast<size_t>(generator.Next(static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }
  // Seeded from the engine's process-wide source on first use.
  [[nodiscard]] static engine::IRandom& rng();
  // Tests: a known generator.
  static void SetRng(std::unique_ptr<engine::IRandom> generator);
};

}  // namespace glyphrun
