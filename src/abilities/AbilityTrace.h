// --trace-abilities: one line per activation, per long activation that ends, per potion drunk
// and per summon that appears. Silent while no sink is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Text.h"

namespace glyphrun {

class AbilityTrace {
 public:
  static inline std::function<void(const std::string&)> sink;

  // The provider's id and the type of the state it handed over, "none" without one.
  static void Activated(std::u16string_view id, std::string_view kind) {
    Write("ability " + engine::Utf16ToUtf8(id) + " " + std::string(kind.empty() ? "none" : kind));
  }
  // A long activation ended after that many tics of its own.
  static void Done(int32_t tics) { Write("ability done " + std::to_string(tics)); }
  static void Potion(std::string_view kind) { Write("potion " + std::string(kind)); }
  static void Summoned(std::u16string_view id) { Write("summon " + engine::Utf16ToUtf8(id)); }

 private:
  static void Write(const std::string& line) {
    if (sink) sink(line);
  }
};

}  // namespace glyphrun
