// The resource bar: the player's Xi and resources along the top row, drawn for the current
// application state, and the display names of resources.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class MoneyUI : public AsciiObject, public engine::Singleton<MoneyUI> {
 public:
  [[nodiscard]] static MoneyUI* singleton() { return instance(); }

  // The top part (the counters) is hidden during some scenes.
  bool hideTopHUD = false;

  // The translated name of a resource, singular or plural where the sheets have both.
  [[nodiscard]] static std::u16string GetResourceName(Data::Resource type, bool plural);
  [[nodiscard]] static std::u16string GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount);

  // Drops what the bar animates (counts flying up); it animates nothing yet.
  void Clear() {}
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The state decides nothing in this bar yet; it is passed as the screens pass it.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int32_t gameState) {
    (void)gameState;
    Draw(r, offsetX, offsetY);
  }
};

}  // namespace glyphrun
