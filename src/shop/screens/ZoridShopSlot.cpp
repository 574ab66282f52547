// The merchant slot's name fitting, its price or "free", and the laurels.
#include "shop/screens/ZoridShopSlot.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "items/Item.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "shop/ShopController.h"

namespace glyphrun {

// Fits the base slot's texts and icon to long item names and marks lost items. Each override runs
// the GateShopSlot step first, except SetupCost, which replaces it. Awake records the starting
// columns, and SetupTitle measures its shifts from them. SetupIcon leaves isLost for Draw, which
// paints the laurels, the icon and three name lines over what the base has drawn.
void ZoridShopSlot::ReadFields(const engine::TemplateFields& f) {
  GateShopSlot::ReadFields(f);
  preferredNameWidth = f.Int("preferredNameWidth", preferredNameWidth);
}

void ZoridShopSlot::Awake() {
  GateShopSlot::Awake();
  nameInitialX = nameLabel0.PositionX;
  iconInitialX = iconPosX;
}

void ZoridShopSlot::SetupTitle(const ShopData::Entry& e, const Item* prototype) {
  GateShopSlot::SetupTitle(e, prototype);
  AsciiString* labels[] = {&nameLabel0, &nameLabel1, &nameLabel2, &nameLabel3, &costLabel};
  // Every label returns to the recorded column first, so a slot that is filled again does not add
  // a new shift to the old one.
  for (AsciiString* l : labels) l->PositionX = nameInitialX;
  iconPosX = iconInitialX;
  // The fourth line is never the widest that matters: it stands below the icon.
  const int longest = static_cast<int>(
      std::max({nameLabel0.Value().size(), nameLabel1.Value().size(), nameLabel2.Value().size()}));
  int shift = 0;
  // With a preferred width of 10, a longest line of 11 moves the texts one cell left; 12 or more
  // moves them two cells and the icon one.
  if (longest >= preferredNameWidth + 2) {
    shift = 2;
    iconPosX -= 1;
  } else if (longest >= preferredNameWidth + 1) {
    shift = 1;
  }
  for (AsciiString* l : labels) l->PositionX -= shift;
}

void ZoridShopSlot::SetupIcon(const ShopData::Entry& e, const Item* prototype) {
  GateShopSlot::SetupIcon(e, prototype);
  isLost = prototype && prototype->isLost;
}

void ZoridShopSlot::SetupCost(const ShopData::Entry& e) {
  const int32_t cost = ShopController::ComputeCost(e);
  // A cost of 0 or less falls through to the free text.
  if (cost > 0) {
    (void)ShopController::SetCostLabel(costLabel, e, false);
    return;
  }
  costLabel.SetValue(Te::xt(u"tid_shop_5_free"));
  costLabel.ClearColorMask();
}

void ZoridShopSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GateShopSlot::Draw(r, offsetX, offsetY);
  AsciiSprite* sprite = icon.get();
  if (!sprite || mode == Mode::Sold) return;
  // The position comes from the icon's latest draw, so this has to follow the base Draw.
  const int x = sprite->lastDrawX() + sprite->pivotX;
  const int y = sprite->lastDrawY() + sprite->pivotY;
  if (isLost) {
    const IconLoader* loader = IconLoader::Singleton();
    if (AsciiSprite* laurels = loader ? loader->lostItemLaurels.get() : nullptr) laurels->Draw(r, x, y);
  }
  sprite->Draw(r, x, y);
  const int lx = offsetX + PositionX;
  const int ly = offsetY + PositionY;
  nameLabel0.Draw(r, lx, ly);
  nameLabel1.Draw(r, lx, ly);
  nameLabel2.Draw(r, lx, ly);
}

}  // namespace glyphrun
