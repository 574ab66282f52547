// --trace-items: one line when a chest is put down, an item or resource is collected, or an
// item is added to the inventory. Silent while no sink is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Text.h"
#include "foundation/core/Format.h"

namespace glyphrun {

class ItemTrace {
 public:
  static inline std::function<void(const std::string&)> sink;

  // The treasure id asked for and the kind rolled.
  static void Drop(std::u16string_view treasureId, std::u16string_view kind) {
    Write(u"item drop: " + std::u16string(treasureId) + u" " + std::u16string(kind));
  }
  static void Pickup(std::u16string_view id, int32_t amount) {
    Write(u"item pickup: " + std::u16string(id) + u" " + ToText(amount));
  }
  static void Added(std::u16string_view id, int32_t count) {
    Write(u"item added: " + std::u16string(id) + u" " + ToText(count));
  }

 private:
  static void Write(const std::u16string& line) {
    if (sink) sink(engine::Utf16ToUtf8(line));
  }
};

}  // namespace glyphrun
