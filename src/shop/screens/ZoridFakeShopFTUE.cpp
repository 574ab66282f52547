#include "shop/screens/ZoridFakeShopFTUE.h"

#include "shop/screens/GateShopSlot.h"
#include "ui/UiFields.h"

namespace glyphrun {

void ZoridFakeShopFTUE::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  crystalSlotPath_ = ReadPathField(f, "crystalSlot");
}

void ZoridFakeShopFTUE::Awake() {
  (void)Slot();
}

GateShopSlot* ZoridFakeShopFTUE::Slot() {
  if (!crystalSlot && !crystalSlotPath_.empty()) {
    crystalSlot = ResolveChild<GateShopSlot>(*this, "crystalSlot", crystalSlotPath_);
    // One report of a missing slot is enough.
    if (!crystalSlot) crystalSlotPath_.clear();
  }
  return crystalSlot.get();
}

void ZoridFakeShopFTUE::UpdateTic() {
  isActive = true;
  if (GateShopSlot* slot = Slot()) slot->UpdateTic();
}

void ZoridFakeShopFTUE::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (GateShopSlot* slot = Slot()) slot->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
