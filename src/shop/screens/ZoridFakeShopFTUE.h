// The crystal merchant's first-visit mock shop: one slot with the merchant's gift beside three
// covered frames, the four a two by two block that slides in once the mock is first ticked.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogNineSlice;
class ZoridShopSlot;

class ZoridFakeShopFTUE : public AsciiObject {
 public:
  engine::Handle<ZoridShopSlot> crystalSlot;
  engine::Handle<DialogNineSlice> hiddenSlot;
  bool isActive = false;
  float slideX = 90;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The slot, found on first use too: the merchant that owns the mock wakes before it.
  [[nodiscard]] ZoridShopSlot* Slot();
  // Ticking the slot lets it take presses.
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string crystalSlotPath_, hiddenSlotPath_;
};

}  // namespace glyphrun
