// The in-run HUD: an enable mask of eight parts that every in-run overlay consults, which
// scripts, scenes and screens switch, and the menu tabs switch all on again. The status row
// itself comes with the HUD.
#pragma once

#include <cstdint>

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class Hud : public AsciiObject {
 public:
  // One bit each.
  enum class Flag : uint32_t {
    PAUSE = 1,
    PLAYER = 2,
    FOE = 4,
    ABILITIES = 8,
    RESOURCES = 16,
    BANNER = 32,
    UTIL_BELT = 64,
    TOASTS = 128,
  };
  // Shared by every caller.
  static inline uint32_t enabledFlags = 0xFFFF;

  static void Enable(Flag flag) { enabledFlags |= static_cast<uint32_t>(flag); }
  static void Disable(Flag flag) { enabledFlags &= ~static_cast<uint32_t>(flag); }
  [[nodiscard]] static bool IsEnabled(Flag flag) { return (enabledFlags & static_cast<uint32_t>(flag)) != 0; }
  static void EnableAll() { enabledFlags = 0xFFFF; }
  static void DisableAll() { enabledFlags = 0; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
