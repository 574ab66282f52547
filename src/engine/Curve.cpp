// Evaluating and reading key curves.
#include "engine/Curve.h"

#include <algorithm>

#include "engine/TemplateFields.h"

namespace engine {

// Evaluates a piecewise linear curve by finding the first key at or after the given time and
// blending from the key before it. This relies on ascending times, which Read establishes by
// sorting.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  // Also a NaN time reads the first key.
  if (!(t > keys.front().time)) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      // Keys (0, 10) and (4, 30) at t = 1 give 10 + 20 * 1 / 4 = 15.
      return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
  }
  return keys.back().value;
}

void Curve::Read(const TemplateFields& fields, std::string_view key) {
  if (!fields.Has(key)) return;
  keys.clear();
  for (const TemplateFields& k : fields.Records(key)) keys.push_back({k.Float("time"), k.Float("value")});
  // Stable, so keys sharing a time keep their record order and form a step.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace engine
