// --trace-abilities: one line per activation, per long activation that ends, per potion drunk,
// per summon that appears, per elite encounter made and per tracked elite group wiped out.
// Silent while no sink is set.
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
  // The section made elite and its modifier's id.
  static void Elite(int32_t section, std::u16string_view modifierId) {
    Write("elite " + std::to_string(section) + " " + engine::Utf16ToUtf8(modifierId));
  }
  static void EliteCleared() { Write("elite cleared"); }

 private:
  static void Write(const std::string& line) {
    if (sink) sink(line);
  }
};

}  // namespace glyphrun
