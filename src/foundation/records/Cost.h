// One cost to pay or reward to grant: a resource amount or an item, with optional flags.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/records/Resource.h"

namespace glyphrun::Data {

struct Cost {
  Resource resource = Resource::None;
  int32_t amount = 0;
  std::optional<std::u16string> itemId;
  int32_t level = 0;  // the reader's default is 1
  std::optional<std::u16string> requiresFlag;
  std::optional<std::u16string> blockedByFlag;

  [[nodiscard]] static Cost FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const Cost&, const Cost&) = default;
};

}  // namespace glyphrun::Data
