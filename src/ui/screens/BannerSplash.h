// The banner that announces a location (or its completion): two lines across the grid for
// DURATION_TICS after Play.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class BannerSplash : public AsciiObject {
 public:
  static constexpr int32_t DURATION_TICS = 60;

  std::u16string message1;
  std::u16string message2;
  engine::Color color2{1, 1, 1, 1};

  void Setup(std::u16string_view m1, std::u16string_view m2) { Setup(m1, m2, engine::Color{1, 1, 1, 1}); }
  void Setup(std::u16string_view m1, std::u16string_view m2, const engine::Color& colour) {
    message1 = std::u16string(m1);
    message2 = std::u16string(m2);
    color2 = colour;
  }
  void Play() { remainingTics_ = DURATION_TICS; }
  [[nodiscard]] bool IsPlaying() const { return remainingTics_ > 0; }

  void UpdateTic() override {
    if (remainingTics_ > 0) --remainingTics_;
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  int32_t remainingTics_ = 0;
};

}  // namespace glyphrun
