// The mock's slide, its slot's presses and the block of one gift and three covered frames.
#include "shop/screens/ZoridFakeShopFTUE.h"

#include <cmath>

#include "foundation/Utils.h"
#include "shop/screens/MerchantShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "ui/DialogNineSlice.h"
#include "ui/UiFields.h"

namespace glyphrun {

void ZoridFakeShopFTUE::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  crystalSlotPath_ = ReadPathField(f, "crystalSlot");
  hiddenSlotPath_ = ReadPathField(f, "hiddenSlot");
}

void ZoridFakeShopFTUE::Awake() {
  (void)Slot();
  if (!hiddenSlot) hiddenSlot = ResolveChild<DialogNineSlice>(*this, "hiddenSlot", hiddenSlotPath_);
}

ZoridShopSlot* ZoridFakeShopFTUE::Slot() {
  if (!crystalSlot && !crystalSlotPath_.empty()) {
    crystalSlot = ResolveChild<ZoridShopSlot>(*this, "crystalSlot", crystalSlotPath_);
    // One report of a missing slot is enough.
    if (!crystalSlot) crystalSlotPath_.clear();
  }
  return crystalSlot.get();
}

void ZoridFakeShopFTUE::UpdateTic() {
  isActive = true;
  if (ZoridShopSlot* slot = Slot()) slot->UpdateTic();
}

void ZoridFakeShopFTUE::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (isActive) slideX = MerchantShopScreen::Slide(slideX, 0, Utils::deltaTime());
  ZoridShopSlot* slot = Slot();
  if (!slot) return;
  const int x = offsetX + static_cast<int>(std::nearbyint(slideX));
  // Three covered frames share their borders with the gift's slot at the top left.
  if (DialogNineSlice* frame = hiddenSlot.get()) {
    const int w = slot->Width - 1;
    const int h = slot->Height - 1;
    frame->Draw(r, x + w + slot->PositionX, offsetY + slot->PositionY);
    frame->Draw(r, x + slot->PositionX, offsetY + h + slot->PositionY);
    frame->Draw(r, x + w + slot->PositionX, offsetY + h + slot->PositionY);
  }
  slot->Draw(r, x, offsetY);
}

}  // namespace glyphrun
