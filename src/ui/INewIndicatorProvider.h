// Rows that can flag something new; a scroll container marks its bar when such a row lies
// above or below what it shows.
#pragma once

#include <string>

#include "engine/Math.h"

namespace glyphrun {

class INewIndicatorProvider {
 public:
  virtual ~INewIndicatorProvider() = default;
  [[nodiscard]] virtual bool IsNewIndicating() const = 0;
  [[nodiscard]] virtual engine::Color GetNewIndicatorColor() const = 0;
  [[nodiscard]] virtual std::u16string GetNewIndicatorString() const = 0;
};

}  // namespace glyphrun
