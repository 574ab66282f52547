// The seasonal slot's name fitting, crystal price and laurels.
#include "shop/screens/HalloweenShopSlot.h"

#include <algorithm>
#include <memory>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "items/Item.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "shop/ShopController.h"

namespace glyphrun {

void HalloweenShopSlot::ReadFields(const engine::TemplateFields& f) {
  GateShopSlot::ReadFields(f);
  preferredNameWidth = f.Int("preferredNameWidth", preferredNameWidth);
}

void HalloweenShopSlot::Awake() {
  GateShopSlot::Awake();
  nameInitialX = nameLabel0.PositionX;
  iconInitialX = iconPosX;
}

void HalloweenShopSlot::SetupTitle(const ShopData::Entry& e, const Item* prototype) {
  GateShopSlot::SetupTitle(e, prototype);
  AsciiString* labels[] = {&nameLabel0, &nameLabel1, &nameLabel2, &nameLabel3, &costLabel};
  for (AsciiString* l : labels) l->PositionX = nameInitialX;
  iconPosX = iconInitialX;
  const int longest = static_cast<int>(std::max({nameLabel0.Value().size(), nameLabel1.Value().size(), nameLabel2.Value().size()}));
  int shift = 0;
  if (longest >= preferredNameWidth + 2) {
    shift = 2;
    iconPosX -= 1;
  } else if (longest >= preferredNameWidth + 1) {
    shift = 1;
  }
  for (AsciiString* l : labels) l->PositionX -= shift;
}

void HalloweenShopSlot::SetupIcon(const ShopData::Entry& e, const Item* prototype) {
  GateShopSlot::SetupIcon(e, prototype);
  isLost = prototype && prototype->isLost;
}

void HalloweenShopSlot::SetupCost(const ShopData::Entry& e) {
  const int32_t cost = ShopController::ComputeCost(e);
  if (cost < 1) {
    costLabel.SetValue(Te::xt(u"tid_shop_5_free"));
    costLabel.ClearColorMask();
    return;
  }
  costLabel.SetValue(u"\u2666 " + Utils::FormatNumber(cost));
  costLabel.SetColorMask(std::make_shared<AsciiString::ColorList>(1, engine::Color{1, 0, 1, 1}), 0);
}

void HalloweenShopSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GateShopSlot::Draw(r, offsetX, offsetY);
  AsciiSprite* sprite = icon.get();
  if (!sprite || mode == Mode::Sold) return;
  const int x = sprite->lastDrawX() + sprite->pivotX;
  const int y = sprite->lastDrawY() + sprite->pivotY;
  if (isLost) {
    const IconLoader* loader = IconLoader::Singleton();
    if (AsciiSprite* laurels = loader ? loader->lostItemLaurels.get() : nullptr) laurels->Draw(r, x, y);
    sprite->Draw(r, x, y);
  }
  const int lx = offsetX + PositionX;
  const int ly = offsetY + PositionY;
  nameLabel0.Draw(r, lx, ly);
  nameLabel1.Draw(r, lx, ly);
  nameLabel2.Draw(r, lx, ly);
}

}  // namespace glyphrun
