// The in-run HUD: the static enable mask of the in-run display parts, which every overlay reads
// before it ticks or draws, and is all switched on again on the menu tabs. The status row
// itself comes with the HUD.
#pragma once

#include <cstdint>

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class Hud : public AsciiObject {
 public:
  // One bit per part; a query with several bits asks whether any of them is on.
  struct Flag {
    static constexpr uint32_t PAUSE = 1;
    static constexpr uint32_t PLAYER = 2;
    static constexpr uint32_t FOE = 4;
    static constexpr uint32_t ABILITIES = 8;
    static constexpr uint32_t RESOURCES = 16;
    static constexpr uint32_t BANNER = 32;
    static constexpr uint32_t UTIL_BELT = 64;
    static constexpr uint32_t TOASTS = 128;
  };

  // All sixteen low bits, not only the eight named ones.
  static inline uint32_t enabledFlags = 0xFFFF;

  static void EnableAll() { enabledFlags = 0xFFFF; }
  static void DisableAll() { enabledFlags = 0; }
  static void Enable(uint32_t flag) { enabledFlags |= flag; }
  static void Disable(uint32_t flag) { enabledFlags &= ~flag; }
  [[nodiscard]] static bool IsEnabled(uint32_t flag) { return (enabledFlags & flag) != 0; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
