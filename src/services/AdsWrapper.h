// Rewarded video ads. There are none on this desktop: no ad is ever ready.
#pragma once

namespace glyphrun {

class AdsWrapper {
 public:
  [[nodiscard]] static AdsWrapper& singleton() {
    static AdsWrapper ads;
    return ads;
  }
  [[nodiscard]] bool IsReady() const { return false; }
};

}  // namespace glyphrun
