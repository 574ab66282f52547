// The in-run HUD: its parts can be switched off one by one (flags) and are all switched on
// again on the menu tabs. The parts themselves come with the HUD.
#pragma once

#include <cstdint>
#include <set>

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class Hud : public AsciiObject {
 public:
  enum class Flag : int32_t { HITPOINTS = 0, POTION = 1, ABILITIES = 2, PAUSE = 3, XP = 4, MONEY = 5 };

  void EnableAll() { disabled_.clear(); }
  void Disable(Flag flag) { disabled_.insert(flag); }
  [[nodiscard]] bool IsEnabled(Flag flag) const { return disabled_.count(flag) == 0; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}

 private:
  std::set<Flag> disabled_;
};

}  // namespace glyphrun
