// The item row's second drawing pass and its new-item flag.
#include "ui/screens/items/ItemRow.h"

#include "items/Item.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

void ItemRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  MultiSlotRow::Draw(r, offsetX, offsetY);
  // The row hands its own offsets to its slots unchanged.
  const int x = offsetX;
  const int y = offsetY;
  for (const engine::Handle<AsciiObject>& s : slots) {
    auto* slot = dynamic_cast<ItemSlot*>(s.get());
    Item* item = slot ? slot->item() : nullptr;
    // Each slot's badge sits on the border column the next slot draws over.
    if (slot && item) slot->DrawBadge(r, x, y);
    AsciiSprite* icon = slot ? slot->icon() : nullptr;
    if (!item || !icon) continue;
    if (icon->width <= slot->Width - 2 && !item->isLost) continue;
    const int ix = x + slot->PositionX + slot->iconPosX;
    const int iy = y + slot->PositionY + slot->Height / 2;
    if (item->isLost) {
      IconLoader* loader = IconLoader::Singleton();
      if (AsciiSprite* laurels = loader ? loader->lostItemLaurels.get() : nullptr) laurels->Draw(r, ix, iy);
    }
    icon->Draw(r, ix, iy);
    if (item->isLost) slot->DrawCountLabel(r, x, y);
    slot->DrawGemIndicators(r, x, y);
  }
}

bool ItemRow::IsNewIndicating() const {
  for (const engine::Handle<AsciiObject>& s : slots) {
    const auto* provider = dynamic_cast<const INewIndicatorProvider*>(s.get());
    if (provider && provider->IsNewIndicating()) {
      indicatorColor = provider->GetNewIndicatorColor();
      return true;
    }
  }
  return false;
}

}  // namespace glyphrun
