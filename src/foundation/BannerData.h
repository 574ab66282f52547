// The texts of the banner that opens a location run, and the news raised while it is set up so
// that the model (the seasonal events) may change them without knowing the banner's screen.
#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Event.h"

namespace glyphrun {

struct BannerData {
  std::u16string message1;
  std::optional<std::u16string> message2;
  engine::Color message2Color{1, 1, 1, 1};

  // Raised while a banner is set up, before its texts are taken; handlers may change them.
  static inline engine::Event<BannerData&> OnPreSetup;
};

}  // namespace glyphrun
