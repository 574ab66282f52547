// The crystal merchant's first-visit mock shop: one slot the merchant fills with a gift of its
// own. Until the shops land it is the slot alone, without the covered frames beside it.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class GateShopSlot;

class ZoridFakeShopFTUE : public AsciiObject {
 public:
  engine::Handle<GateShopSlot> crystalSlot;
  bool isActive = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The slot, found on first use too: the merchant that owns the mock wakes before it.
  [[nodiscard]] GateShopSlot* Slot();
  // Ticking the slot lets it take presses.
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string crystalSlotPath_;
};

}  // namespace glyphrun
