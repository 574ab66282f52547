// The equipment belt beside the play view. For now it is empty and takes no columns.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AsciiRenderProcedural;

class UtilityBeltUI : public engine::Component, public engine::Singleton<UtilityBeltUI> {
 public:
  [[nodiscard]] static UtilityBeltUI* singleton() { return instance(); }
  int32_t displayedWidth = 0;
  // The panel opens and closes with the belt itself; until then it stays closed.
  void Show() {}
  void Hide() {}
  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
};

}  // namespace glyphrun
