#include "shop/screens/ZoridFakeShopFTUE.h"

#include "shop/screens/GateShopSlot.h"
#include "ui/UiFields.h"

namespace glyphrun {

void ZoridFakeShopFTUE::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  crystalSlotPath_ = ReadPathField(f, "crystalSlot");
}

void ZoridFakeShopFTUE::Awake() {
  if (!crystalSlot) crystalSlot = ResolveChild<GateShopSlot>(*this, "crystalSlot", crystalSlotPath_);
}

void ZoridFakeShopFTUE::UpdateTic() {
  isActive = true;
  if (GateShopSlot* slot = crystalSlot.get()) slot->UpdateTic();
}

void ZoridFakeShopFTUE::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (GateShopSlot* slot = crystalSlot.get()) slot->Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
