// The texts of a resource that any floor shows: its translated name and an amount of it as a
// cost or a gain ("5 Stones", "@ 120"). The resource bar (ui/MoneyUI.h) forwards to them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/records/Resource.h"

namespace glyphrun {

struct ResourceTexts {
  // The translated name of a resource, singular or plural where the sheets have both.
  [[nodiscard]] static std::u16string GetResourceName(Data::Resource type, bool plural);
  [[nodiscard]] static std::u16string GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount);
};

}  // namespace glyphrun
