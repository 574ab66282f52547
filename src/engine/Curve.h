// A curve of keys set on a template: straight between keys, flat beyond the first and the
// last. Colour blends and the timed loot chances both read one.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

class TemplateFields;

struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
  };

  std::vector<Key> keys;

  // An empty curve reads 0 everywhere.
  [[nodiscard]] float Evaluate(float t) const;
  // Replaces the keys with the record array under key (each {time, value}), sorted by time;
  // an absent key leaves the curve as it was.
  void Read(const TemplateFields& fields, std::string_view key);
};

}  // namespace engine
