// The resource bar. For now only the display names of resources; the bar comes with the UI.
#pragma once

#include <string>

#include "foundation/records/Resource.h"

namespace glyphrun {

class MoneyUI {
 public:
  // The translated name of a resource, singular or plural where the sheets have both.
  [[nodiscard]] static std::u16string GetResourceName(Data::Resource type, bool plural);
};

}  // namespace glyphrun
